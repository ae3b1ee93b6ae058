#pragma once
// Where a design's figures come from, as the breakdown form and --explain show it: the
// sections in order, each with the figure the main screen shows and the parts or terms the
// figures pass made it of, every number as the main screen writes it (without the blank
// before a number that is not negative). Nothing here computes a figure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundry/rules/design_figures.hpp"

namespace foundry {

struct BreakdownRow {
    std::string name;
    std::string amount;
};

// A figure and what it is made of: the rows add up to the total, less what is left where
// something is (tons and critical slots).
struct BreakdownSum {
    std::string_view key;         // the section's JSON key: "tons"
    std::string_view title;       // its heading: "TONS"
    std::string_view row_key;     // what a row is: "part" or "term"
    std::string_view amount_key;  // what its amount is: "tons", "slots" or "amount"
    std::string total;
    std::optional<std::string> left;
    std::vector<BreakdownRow> rows;
};

struct Breakdown {
    // Tons, critical slots, construction cost, combat value.
    std::vector<BreakdownSum> sums;
    // The armor points bought, the most this tonnage takes, those placed and where they went.
    std::int16_t tonnage = 0;
    std::string armor_bought, armor_maximum, armor_placed;
    std::vector<BreakdownRow> armor_locations;
    // The weapons' heat against what the heat sinks carry off.
    std::string weapon_heat, heat_dissipation;
};

// The breakdown of the figures of a design of `tonnage` tons.
Breakdown breakdown_of(const DesignFigures& figures, std::int16_t tonnage);

// The breakdown as lines of text of at most breakdown_width characters, section after
// section with a blank line between them.
std::vector<std::string> breakdown_lines(const Breakdown& breakdown);
inline constexpr int breakdown_width = 60;

}  // namespace foundry
