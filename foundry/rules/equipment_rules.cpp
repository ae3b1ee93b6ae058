/*
 * Mounts catalog items into the design's fixed row of slots, takes them off again, and builds the
 * text lines that list them. The add functions that return a Verdict test the room and look for a
 * free slot before they write, so a refused call leaves the design as it was. Mounted items stay
 * packed from slot 1 and the first empty name marks the end, which is where counting, listing and
 * removal stop. The room figures come from the caller and are not updated here, so they have to be
 * worked out again after an item is mounted.
 */
#include "foundry/rules/equipment_rules.hpp"

#include <cmath>
#include <utility>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

// Whether the tons and slots are left, and the reason when not.
Verdict fits(const DesignState& design, int item, float tons, float crits, const RoomFigures& f) {
    // Both limits are inclusive: an item of 5 tons and 3 slots fits when exactly 5 tons and 3
    // slots are left.
    if (tons <= f.tons_left && f.slots_left >= crits) return {};
    return refusal::does_not_fit(item_name(design.tables.catalog_names[item].str()), tons, crits,
                                 f.tons_left, f.slots_left);
}

int mounted_count(const Choices& chosen) {
    // The bound is tested before the name is read, so a full list ends the count without a look
    // past the last slot.
    int count = 0;
    while (count < mounted_slots && !chosen.mounted_names[count + 1].empty()) ++count;
    return count;
}

}  // namespace

std::string catalog_line(const LoadedTables& tables, int item) {
    const ItemValues& values = tables.catalog_values[item];
    std::string line = tables.catalog_names[item].str();
    for (const Attribute a : {Attribute::Heat, Attribute::Damage, Attribute::MinimumRange,
                              Attribute::ShortRange, Attribute::MediumRange, Attribute::LongRange})
        line += "   " + pattern_text(values[a], "00");
    // Tons can be fractional, so they get two decimals where the other columns show whole numbers:
    // 7.5 appears as 07.50.
    line += "  " + pattern_text(values[Attribute::Tons], "00.00");
    for (const Attribute a : {Attribute::Crits, Attribute::Ammo})
        line += "   " + pattern_text(values[a], "00");
    return line;
}

std::vector<std::string> mounted_list_lines(const Choices& chosen) {
    std::vector<std::string> lines;
    for (int slot = 1; slot <= mounted_slots && !chosen.mounted_names[slot].empty(); ++slot) {
        const ItemValues& values = chosen.mounted_values[slot];
        // The "00" pattern rounds the tons to a whole number in the text only; the stored value
        // keeps its fraction.
        lines.push_back(FixedText<15>(chosen.mounted_names[slot]).str() + "  " +
                        pattern_text(values[Attribute::Tons], "00") + "  " +
                        pattern_text(values[Attribute::Crits], "00") + "  " +
                        pattern_text(values[Attribute::Heat], "00") + "  " +
                        pattern_text(values[Attribute::Damage], "00"));
    }
    return lines;
}

int first_free_slot(const Choices& chosen) {
    for (int slot = 1; slot <= mounted_slots; ++slot)
        if (chosen.mounted_names[slot].empty()) return slot;
    return 0;
}

void place_in_free_slot(DesignState& design, int item) {
    const int slot = first_free_slot(design.chosen);
    // A full list makes this a silent no-op, which is why add_catalog_item looks for a free slot
    // itself before calling.
    if (slot == 0) return;
    design.chosen.mounted_names[slot] = design.tables.catalog_names[item].str();
    ItemValues& values = design.chosen.mounted_values[slot];
    values = design.tables.catalog_values[item];
    // Damage above zero is what marks a weapon here. An item without damage keeps the ammunition
    // figure copied from the catalog.
    if (values[Attribute::Damage] > 0) values[Attribute::Ammo] = 0;
}

Verdict add_catalog_item(DesignState& design, int item, const RoomFigures& room) {
    const ItemValues& values = design.tables.catalog_values[item];
    if (first_free_slot(design.chosen) == 0) return refusal::mounted_list_full();
    if (Verdict fit = fits(design, item, values[Attribute::Tons], values[Attribute::Crits], room);
        !fit)
        return fit;
    place_in_free_slot(design, item);
    return {};
}

Verdict add_masc(DesignState& design, int item, const RoomFigures& room) {
    Choices& c = design.chosen;
    const float per_ton = c.tech_base == TechBase::Clan ? 25.0f : 20.0f;
    // Rounded to whole tons with halves going to even: 50 tons gives 50 / 25 = 2 for clan and 50 /
    // 20 = 2.5, so also 2, otherwise; 70 / 20 = 3.5 gives 4.
    const auto w =
        static_cast<float>(numbers::nearest_even(static_cast<float>(c.tonnage) / per_ton));
    // One MASC at most: its removal clears masc_fitted.
    if (c.masc_fitted) return refusal::masc_fitted_already();
    const int slot = first_free_slot(c);
    if (slot == 0) return refusal::mounted_list_full();
    if (Verdict fit = fits(design, item, w, w, room); !fit) return fit;
    c.mounted_names[slot] = design.tables.catalog_names[item].str();
    ItemValues& values = c.mounted_values[slot];
    // Weight and slots depend on the mech, so they are set from w and the catalog row is not
    // copied. The combat value is the mech's tonnage.
    values[Attribute::Tons] = w;
    values[Attribute::Crits] = w;
    values[Attribute::CombatValue] = c.tonnage;
    c.masc_fitted = true;
    return {};
}

Verdict add_targeting_computer(DesignState& design, int item, float tons, const RoomFigures& room) {
    // Only the added tons are tested, since what an existing entry already takes is gone from the
    // room left.
    if (Verdict fit = fits(design, item, tons, tons, room); !fit) return fit;
    Choices& c = design.chosen;
    // One pass serves both cases: in a packed list an existing entry comes before the first free
    // slot, so it is found first and grows. Calls with 3 and then 2 tons leave one entry of 5 tons
    // and 5 slots. A full list still accepts the call if it holds that entry.
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        ItemValues& values = c.mounted_values[slot];
        if (c.mounted_names[slot].empty()) {
            c.mounted_names[slot] = design.tables.catalog_names[item].str();
            values[Attribute::Tons] = tons;
            values[Attribute::Crits] = tons;
        } else if (item_name(c.mounted_names[slot]) == targeting_computer_name) {
            values[Attribute::Tons] += tons;
            values[Attribute::Crits] += tons;
        } else {
            continue;
        }
        return {};
    }
    return refusal::mounted_list_full();
}

Verdict remove_mounted_item(Choices& c, int slot) {
    // The range test has to come first, as it keeps the name lookup inside the list.
    if (slot < 1 || slot > mounted_slots || c.mounted_names[slot].empty())
        return refusal::no_such_entry(mounted_count(c));
    // This must precede the shift, after which the slot names the next item.
    if (item_name(c.mounted_names[slot]) == masc_name) c.masc_fitted = false;
    // The list is packed from slot 1, and a free slot holds no values: only the items after
    // this one move up, the names moved rather than made again.
    const int last = mounted_count(c);
    // Removing slot 2 of 4 moves 3 to 2 and 4 to 3, leaving slot 4 to be cleared; removing the
    // last item moves nothing.
    for (int a = slot; a < last; ++a) {
        c.mounted_names[a] = std::move(c.mounted_names[a + 1]);
        c.mounted_values[a] = c.mounted_values[a + 1];
    }
    // A moved-from string has no guaranteed content, so the name is cleared explicitly to keep the
    // end of the list marked.
    c.mounted_names[last].clear();
    c.mounted_values[last].clear();
    return {};
}

}  // namespace foundry
