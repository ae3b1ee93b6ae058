#include "foundry/flow/design_listing.hpp"

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <utility>

#include "foundry/flow/json_text.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/forms/screen_text.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

constexpr std::pair<std::string_view, ListFormat> format_names[] = {
    {"table", ListFormat::Table}, {"csv", ListFormat::Csv}, {"json", ListFormat::Json}};
constexpr std::pair<std::string_view, ListOrder> order_names[] = {{"design", ListOrder::Design},
                                                                  {"tons", ListOrder::Tons},
                                                                  {"value", ListOrder::Value},
                                                                  {"cost", ListOrder::Cost}};

template <typename Named, std::size_t count>
std::optional<Named> named(const std::pair<std::string_view, Named> (&names)[count],
                           std::string_view name) {
    for (const auto& [word, meaning] : names)
        if (word == name) return meaning;
    return std::nullopt;
}

// Each figure of a row as the main screen writes it, without the blanks around it: the
// screen's number_text less the blank before a number that is not negative is
// exchange_text.
struct FigureTexts {
    std::string design, tons, tech, engine_rating, engine_type, walk, run, jump, heat_dissipation,
        weapon_heat, armor_tons, armor_type, armor_factor, tons_left, slots_left, value, cost;
};

// A selection's text without the blanks some of them carry (" STANDARD").
template <typename Choice>
std::string selection_text(Choice choice) {
    std::string_view text = text_of(choice);
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return std::string(text);
}

FigureTexts figure_texts(const ListedDesign& d) {
    return {d.design,
            pattern_text(d.tons, "#00"),
            selection_text(d.tech_base),
            exchange_text(d.engine_rating),
            selection_text(d.engine_type),
            exchange_text(d.walk_mp),
            exchange_text(d.run_mp),
            exchange_text(d.jump_mp),
            exchange_text(d.heat_dissipation),
            exchange_text(d.weapon_heat),
            exchange_text(d.armor_tons),
            selection_text(d.armor_type),
            exchange_text(d.armor_factor),
            exchange_text(d.tons_left),
            exchange_text(d.slots_left),
            exchange_text(d.combat_value),
            exchange_text(d.construction_cost)};
}

// The fields of CSV and JSON, in their order, one figure each.
struct Field {
    std::string_view key;
    std::string FigureTexts::*text;
    bool number;
};
using T = FigureTexts;
constexpr Field fields[] = {
    {"design", &T::design, false},
    {"tons", &T::tons, true},
    {"tech", &T::tech, false},
    {"engine_rating", &T::engine_rating, true},
    {"engine_type", &T::engine_type, false},
    {"walk", &T::walk, true},
    {"run", &T::run, true},
    {"jump", &T::jump, true},
    {"heat_dissipation", &T::heat_dissipation, true},
    {"weapon_heat", &T::weapon_heat, true},
    {"armor_tons", &T::armor_tons, true},
    {"armor_type", &T::armor_type, false},
    {"armor_factor", &T::armor_factor, true},
    {"tons_left", &T::tons_left, true},
    {"slots_left", &T::slots_left, true},
    {"value", &T::value, true},
    {"cost", &T::cost, true},
};

// A CSV field, quoted where it holds a comma, a quote or a line end. One that begins as a
// spreadsheet formula does (=, +, - or @) gets a leading apostrophe inside quotes, so that a
// spreadsheet shows it as text and never runs it.
std::string csv_field(const std::string& text) {
    const bool formula_like =
        !text.empty() && std::string_view("=+-@").find(text[0]) != std::string_view::npos;
    if (!formula_like && text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = formula_like ? "\"'" : "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string csv_header() {
    std::string csv;
    for (const Field& field : fields) csv += (csv.empty() ? "" : ",") + std::string(field.key);
    return csv + "\r\n";
}

std::string csv_row(const ListedDesign& row) {
    FigureTexts texts = figure_texts(row);
    // CSV has no escapes of its own: a name is shown as the messages show it.
    texts.design = platform::shown_text(texts.design);
    std::string line;
    for (const Field& field : fields) {
        if (&field != fields) line += ',';
        const std::string& text = texts.*field.text;
        line += field.number ? plain_number(text).value_or("") : csv_field(text);
    }
    return line + "\r\n";
}

// One object of the array; the comma and line end between objects go with the next.
std::string json_row(const ListedDesign& row, std::size_t index) {
    const FigureTexts texts = figure_texts(row);
    std::string json = index == 0 ? "[\n  {" : ",\n  {";
    for (const Field& field : fields) {
        if (field.key != fields[0].key) json += ", ";
        json += json_string(field.key) + ": ";
        const std::string& text = texts.*field.text;
        json += field.number ? json_number(text) : json_string(text);
    }
    return json + "}";
}

// The table's columns: some figures stand together, as a player reads them.
constexpr std::size_t column_count = 10;
using TableRow = std::array<std::string, column_count>;
constexpr std::array<std::string_view, column_count> headings = {
    "design", "tons", "tech", "engine", "move", "heat", "armor", "left", "value", "cost"};
// Numbers stand right-aligned.
constexpr std::array<bool, column_count> right_aligned = {false, true,  false, false, false,
                                                          false, false, false, true,  true};

TableRow table_row(const ListedDesign& row) {
    const FigureTexts t = figure_texts(row);
    std::string armor = t.armor_tons;
    if (!t.armor_type.empty()) armor += " " + t.armor_type;
    armor += " (" + t.armor_factor + ")";
    return {platform::shown_text(t.design),
            t.tons,
            t.tech,
            t.engine_rating + " " + t.engine_type,
            t.walk + "/" + t.run + "/" + t.jump,
            t.heat_dissipation + "/" + t.weapon_heat,
            armor,
            t.tons_left + "/" + t.slots_left,
            t.value,
            t.cost};
}

// The sums of the tons, the combat values and the costs. The sums are held wider than the
// figures: a force's combat value passes what one design's can hold.
TableRow total_row(const std::vector<ListedDesign>& rows) {
    long long tons = 0;
    long long value = 0;
    double cost = 0;
    for (const ListedDesign& row : rows) {
        tons += row.tons;
        value += row.combat_value;
        cost += row.construction_cost;
    }
    return {"total",
            std::to_string(tons),
            "",
            "",
            "",
            "",
            "",
            "",
            std::to_string(value),
            exchange_text(cost)};
}

std::string table_listing(const std::vector<ListedDesign>& rows) {
    std::vector<TableRow> table(1);
    std::copy(headings.begin(), headings.end(), table[0].begin());
    for (const ListedDesign& row : rows) table.push_back(table_row(row));
    table.push_back(total_row(rows));
    // Each text takes a cell for each character, as on the screen.
    const auto cells = [](const std::string& text) {
        return static_cast<std::size_t>(forms::cell_count(text));
    };
    std::array<std::size_t, column_count> widths{};
    for (const TableRow& row : table)
        for (std::size_t c = 0; c < column_count; ++c)
            widths[c] = std::max(widths[c], cells(row[c]));

    const auto line_of = [&](const TableRow& row) {
        std::string line;
        for (std::size_t c = 0; c < column_count; ++c) {
            const std::size_t blanks = widths[c] - cells(row[c]);
            if (c > 0) line += "  ";
            if (right_aligned[c]) line.append(blanks, ' ');
            line += row[c];
            if (!right_aligned[c]) line.append(blanks, ' ');
        }
        line.erase(line.find_last_not_of(' ') + 1);
        return line + "\n";
    };
    std::string text;
    for (std::size_t at = 0; at + 1 < table.size(); ++at) text += line_of(table[at]);
    // A rule sets the total apart from the designs, whatever their files are called.
    std::size_t rule = 2 * (column_count - 1);
    for (const std::size_t width : widths) rule += width;
    text += std::string(rule, '-') + "\n";
    return text + line_of(table.back());
}

}  // namespace

std::optional<ListFormat> list_format_named(std::string_view name) {
    return named(format_names, name);
}

std::optional<ListOrder> list_order_named(std::string_view name) {
    return named(order_names, name);
}

ListedDesign listed_design(const std::string& file, const DesignState& design) {
    const Choices& c = design.chosen;
    const DesignFigures f = design_figures(design);
    return {file,           c.tonnage,          c.tech_base,    f.engine_rating,    c.engine_type,
            c.walk_mp,      f.run_mp,           c.jump_mp,      f.heat_dissipation, f.weapon_heat,
            f.armor_tons,   c.armor_type,       f.armor_factor, f.tons_left,        f.slots_left,
            f.combat_value, f.construction_cost};
}

void sort_listing(std::vector<ListedDesign>& rows, ListOrder order) {
    const auto by = [&rows](auto key) {
        std::stable_sort(rows.begin(), rows.end(),
                         [key](const ListedDesign& a, const ListedDesign& b) {
                             return std::is_lt(std::strong_order(key(a), key(b)));
                         });
    };
    switch (order) {
        case ListOrder::Given:
            return;
        case ListOrder::Design:
            return by([](const ListedDesign& d) -> const std::string& { return d.design; });
        case ListOrder::Tons:
            return by([](const ListedDesign& d) { return d.tons; });
        case ListOrder::Value:
            return by([](const ListedDesign& d) { return d.combat_value; });
        case ListOrder::Cost:
            // A total order, so that even a cost that is no number sorts.
            return by([](const ListedDesign& d) { return d.construction_cost; });
    }
}

std::string listing_head(ListFormat format) {
    return format == ListFormat::Csv ? csv_header() : "";
}

std::string listing_row(const ListedDesign& row, ListFormat format, std::size_t index) {
    return format == ListFormat::Csv ? csv_row(row) : json_row(row, index);
}

std::string listing_tail(ListFormat format, std::size_t rows) {
    if (format != ListFormat::Json) return "";
    return rows == 0 ? "[]\n" : "\n]\n";
}

std::string listing_text(const std::vector<ListedDesign>& rows, ListFormat format) {
    if (format == ListFormat::Table) return table_listing(rows);
    std::string text = listing_head(format);
    for (std::size_t at = 0; at < rows.size(); ++at) text += listing_row(rows[at], format, at);
    return text + listing_tail(format, rows.size());
}

}  // namespace foundry
