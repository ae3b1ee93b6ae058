#pragma once
// A force at a glance: one row of figures per design, each figure with the main screen's
// number text, laid out as an aligned table with a total row, as CSV (RFC 4180) or as JSON
// (RFC 8259).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundry/state/design_state.hpp"

namespace foundry {

enum class ListFormat { Table, Csv, Json };
// What the rows are ordered by; Given keeps the order of the command line.
enum class ListOrder { Given, Design, Tons, Value, Cost };

// The format or order a command-line word names ("csv", "value"); none for any other word.
std::optional<ListFormat> list_format_named(std::string_view name);
std::optional<ListOrder> list_order_named(std::string_view name);

// The figures of one design, as its main screen holds them.
struct ListedDesign {
    std::string design;  // the file name as given
    std::int16_t tons = 0;
    TechBase tech_base = TechBase::Clan;
    float engine_rating = 0;
    EngineType engine_type = EngineType::XL;
    std::int16_t walk_mp = 0;
    float run_mp = 0;
    std::int16_t jump_mp = 0;
    std::int16_t heat_dissipation = 0;
    std::int16_t weapon_heat = 0;
    float armor_tons = 0;
    ArmorType armor_type = ArmorType::None;
    float armor_factor = 0;
    float tons_left = 0;
    std::int16_t slots_left = 0;
    std::int16_t combat_value = 0;
    double construction_cost = 0;
};

// The row of `design`, whose derived figures are up to date, kept in `file`.
ListedDesign listed_design(const std::string& file, const DesignState& design);

// Orders the rows, names by their bytes and figures from the smallest; rows that tie keep
// their order.
void sort_listing(std::vector<ListedDesign>& rows, ListOrder order);

// The whole listing. The table has a header and ends with the total of the tons, combat
// values and costs; CSV has a header line; JSON is one array of objects. The fields of CSV
// and JSON hold one figure each, numbers as numbers. File names reach the table and CSV
// with control bytes escaped as the program's messages show them.
std::string listing_text(const std::vector<ListedDesign>& rows, ListFormat format);

// CSV and JSON in pieces, to be written as the rows come: the head, each row (`index` from
// 0), then the tail after `rows` of them. Together they are listing_text's.
std::string listing_head(ListFormat format);
std::string listing_row(const ListedDesign& row, ListFormat format, std::size_t index);
std::string listing_tail(ListFormat format, std::size_t rows);

}  // namespace foundry
