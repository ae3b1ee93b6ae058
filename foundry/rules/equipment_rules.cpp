#include "foundry/rules/equipment_rules.hpp"

#include <cmath>

#include "foundry/rules/number_text.hpp"
#include "foundry/rules/rounding.hpp"

namespace foundry {

namespace {

void charge(DesignState& design, float tons, float crits) {
    design.tonnage_remaining -= tons;
    design.crits_remaining = to_int16(design.crits_remaining - crits);
}

// Whether the tons and slots are left, and the reason when not.
Verdict fits(const DesignState& design, int item, float tons, float crits) {
    if (tons <= design.tonnage_remaining && design.crits_remaining >= crits) return {};
    return refusal::does_not_fit(item_name(design.catalog_names[item].str()), tons, crits,
                                 design.tonnage_remaining, design.crits_remaining);
}

int mounted_count(const DesignState& design) {
    int count = 0;
    while (count < mounted_slots && !design.mounted_names[count + 1].empty()) ++count;
    return count;
}

}  // namespace

std::string catalog_line(const DesignState& design, int item) {
    const ItemValues& values = design.catalog_values[item];
    std::string line = design.catalog_names[item].str();
    for (const Attribute a : {Attribute::Heat, Attribute::Damage, Attribute::MinimumRange,
                              Attribute::ShortRange, Attribute::MediumRange, Attribute::LongRange})
        line += "   " + pattern_text(values[a], "00");
    line += "  " + pattern_text(values[Attribute::Tons], "00.00");
    for (const Attribute a : {Attribute::Crits, Attribute::Ammo})
        line += "   " + pattern_text(values[a], "00");
    return line;
}

std::vector<std::string> mounted_list_lines(const DesignState& design) {
    std::vector<std::string> lines;
    for (int slot = 1; slot <= mounted_slots && !design.mounted_names[slot].empty(); ++slot) {
        const ItemValues& values = design.mounted_values[slot];
        lines.push_back(FixedText<15>(design.mounted_names[slot]).str() + "  " +
                        pattern_text(values[Attribute::Tons], "00") + "  " +
                        pattern_text(values[Attribute::Crits], "00") + "  " +
                        pattern_text(values[Attribute::Heat], "00") + "  " +
                        pattern_text(values[Attribute::Damage], "00"));
    }
    return lines;
}

int first_free_slot(const DesignState& design) {
    for (int slot = 1; slot <= mounted_slots; ++slot)
        if (design.mounted_names[slot].empty()) return slot;
    return 0;
}

void place_in_free_slot(DesignState& design, int item) {
    const int slot = first_free_slot(design);
    if (slot == 0) return;
    design.mounted_names[slot] = design.catalog_names[item].str();
    ItemValues& values = design.mounted_values[slot];
    values = design.catalog_values[item];
    if (values[Attribute::Damage] > 0) values[Attribute::Ammo] = 0;
}

Verdict add_catalog_item(DesignState& design, int item) {
    const float tons = design.catalog_values[item][Attribute::Tons];
    const float crits = design.catalog_values[item][Attribute::Crits];
    if (first_free_slot(design) == 0) return refusal::mounted_list_full();
    if (Verdict fit = fits(design, item, tons, crits); !fit) return fit;
    charge(design, tons, crits);
    place_in_free_slot(design, item);
    return {};
}

Verdict add_masc(DesignState& design, int item) {
    const float per_ton = design.tech_base == TechBase::Clan ? 25.0f : 20.0f;
    const auto w =
        static_cast<float>(numbers::nearest_even(static_cast<float>(design.tonnage) / per_ton));
    // One MASC at most: its removal clears masc_fitted.
    if (design.masc_fitted) return refusal::masc_fitted_already();
    const int slot = first_free_slot(design);
    if (slot == 0) return refusal::mounted_list_full();
    if (Verdict fit = fits(design, item, w, w); !fit) return fit;
    charge(design, w, w);
    design.mounted_names[slot] = design.catalog_names[item].str();
    ItemValues& values = design.mounted_values[slot];
    values[Attribute::Tons] = w;
    values[Attribute::Crits] = w;
    values[Attribute::CombatValue] = design.tonnage;
    design.masc_fitted = true;
    return {};
}

Verdict add_targeting_computer(DesignState& design, int item, float tons) {
    if (Verdict fit = fits(design, item, tons, tons); !fit) return fit;
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        ItemValues& values = design.mounted_values[slot];
        if (design.mounted_names[slot].empty()) {
            design.mounted_names[slot] = design.catalog_names[item].str();
            values[Attribute::Tons] = tons;
            values[Attribute::Crits] = tons;
        } else if (item_name(design.mounted_names[slot]) == targeting_computer_name) {
            values[Attribute::Tons] += tons;
            values[Attribute::Crits] += tons;
        } else {
            continue;
        }
        charge(design, tons, tons);
        return {};
    }
    return refusal::mounted_list_full();
}

Verdict remove_mounted_item(DesignState& design, int slot) {
    if (slot < 1 || slot > mounted_slots || design.mounted_names[slot].empty())
        return refusal::no_such_entry(mounted_count(design));
    const ItemValues& removed = design.mounted_values[slot];
    design.tonnage_remaining += removed[Attribute::Tons];
    design.crits_remaining = to_int16(design.crits_remaining + removed[Attribute::Crits]);
    if (item_name(design.mounted_names[slot]) == masc_name) design.masc_fitted = false;
    for (int a = slot; a < mounted_slots; ++a) {
        design.mounted_names[a] = design.mounted_names[a + 1];
        design.mounted_values[a] = design.mounted_values[a + 1];
    }
    design.mounted_names[mounted_slots].clear();
    design.mounted_values[mounted_slots].clear();
    return {};
}

}  // namespace foundry
