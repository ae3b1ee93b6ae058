/*
 * Turns a design's figures into the text of the breakdown in two steps. breakdown_of gathers
 * totals and rows, with the amounts already written as text, and breakdown_lines lays them out as
 * lines of a common width. No figure is calculated here, so the sums agree with the main screen
 * when both are given figures of the same design.
 */
#include "foundry/rules/breakdown.hpp"

#include "foundry/rules/number_text.hpp"
#include "foundry/state/design_tables.hpp"

namespace foundry {

namespace {

// The figures the main screen shows less the blank it writes before a number.
template <typename Number>
std::string figure(Number value) {
    return exchange_text(value);
}

// The total is the whole tonnage of the design, not the sum of its parts; what is unspent goes
// into `left`. slots_of does the same with critical_slots.
BreakdownSum tons_of(const DesignFigures& f, std::int16_t tonnage) {
    BreakdownSum sum{"tons", "TONS", "part", "tons", figure(tonnage), figure(f.tons_left), {}};
    // Parts that weigh nothing are listed too, unlike in the slots.
    for (const Part& part : f.parts)
        sum.rows.push_back({std::string(part.name), figure(part.tons)});
    return sum;
}

// Only the parts that take slots.
BreakdownSum slots_of(const DesignFigures& f) {
    BreakdownSum sum{"slots",
                     "CRITICAL SLOTS",
                     "part",
                     "slots",
                     figure(static_cast<std::int16_t>(critical_slots)),
                     figure(f.slots_left),
                     {}};
    for (const Part& part : f.parts)
        if (part.slots != 0) sum.rows.push_back({std::string(part.name), figure(part.slots)});
    return sum;
}

BreakdownSum terms_of(std::string_view key, std::string_view title, std::string total,
                      const std::vector<Term>& terms) {
    // A sum of terms has nothing left over, so `left` stays empty and breakdown_lines writes no
    // such row.
    BreakdownSum sum{key, title, "term", "amount", std::move(total), std::nullopt, {}};
    for (const Term& term : terms) sum.rows.push_back({term.name, figure(term.amount)});
    return sum;
}

// A row: the name from the indent, the amount ending at the right edge.
std::string row_line(std::string_view name, const std::string& amount, int indent) {
    std::string line(static_cast<std::size_t>(indent), ' ');
    line += name;
    const std::size_t used = line.size() + 1 + amount.size();
    const auto width = static_cast<std::size_t>(breakdown_width);
    // With a width of 40, indent 2, "left" and "12.5" use 6 + 1 + 4 = 11, so 30 blanks bring the
    // line to 40. A row too long for the width keeps one blank and runs over instead of being cut.
    line.append(used < width ? width - used + 1 : 1, ' ');
    return line + amount;
}

}  // namespace

Breakdown breakdown_of(const DesignFigures& f, std::int16_t tonnage) {
    Breakdown b;
    // The sections appear on the form in this order.
    b.sums = {tons_of(f, tonnage), slots_of(f),
              terms_of("cost", "CONSTRUCTION COST", figure(f.construction_cost), f.cost_terms),
              terms_of("combat_value", "COMBAT VALUE", figure(f.combat_value), f.value_terms)};
    b.tonnage = tonnage;
    b.armor_bought = figure(f.armor.bought);
    b.armor_maximum = figure(f.armor.maximum);
    b.armor_placed = figure(f.armor.placed);
    // The index serves both as location and as place in the names, so armor_location_names must
    // follow the order of ArmorLocation.
    for (int at = 0; at < armor_locations; ++at)
        b.armor_locations.push_back(
            {std::string(armor_location_names[static_cast<std::size_t>(at)]),
             figure(f.armor.by_location[static_cast<ArmorLocation>(at)])});
    b.weapon_heat = figure(f.weapon_heat);
    b.heat_dissipation = figure(f.heat_dissipation);
    return b;
}

std::vector<std::string> breakdown_lines(const Breakdown& b) {
    std::vector<std::string> lines;
    for (const BreakdownSum& sum : b.sums) {
        lines.push_back(row_line(sum.title, sum.total, 0));
        for (const BreakdownRow& row : sum.rows) lines.push_back(row_line(row.name, row.amount, 2));
        if (sum.left) lines.push_back(row_line("left", *sum.left, 2));
        // A blank line parts the sections; none follows the last one, HEAT.
        lines.emplace_back();
    }
    lines.push_back("ARMOR POINTS");
    lines.push_back(row_line("bought", b.armor_bought, 2));
    lines.push_back(
        row_line("most for " + std::to_string(b.tonnage) + " tons", b.armor_maximum, 2));
    lines.push_back(row_line("placed", b.armor_placed, 2));
    // Indented deeper than "placed", whose points they split up.
    for (const BreakdownRow& row : b.armor_locations)
        lines.push_back(row_line(row.name, row.amount, 4));
    lines.emplace_back();
    lines.push_back("HEAT");
    lines.push_back(row_line("weapons", b.weapon_heat, 2));
    lines.push_back(row_line("heat dissipation", b.heat_dissipation, 2));
    return lines;
}

}  // namespace foundry
