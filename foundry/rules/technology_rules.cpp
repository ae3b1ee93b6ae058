/*
 * Applies the chosen heat sink and structure types to the design's figures and budgets.
 */
#include "foundry/rules/technology_rules.hpp"

namespace foundry {

void set_sink_dissipation(DesignState& design) {
    design.sink_dissipation = design.heat_sink_type == HeatSinkType::Double ? 2 : 1;
}

// Only subtracts and gives back no earlier charge, so it must run once on fresh budgets.
void charge_structure(DesignState& design) {
    design.structure_crits = 0;
    if (design.structure_type == StructureType::Standard) {
        design.structure_tons = static_cast<float>(design.tonnage) / 10.0f;
        design.tonnage_remaining = design.tonnage_remaining - design.structure_tons;
    } else {
        // Half the standard weight, paid for in slots: 75 tons gives 3.75 instead of 7.5.
        design.structure_tons = static_cast<float>(design.tonnage) / 20.0f;
        design.tonnage_remaining = design.tonnage_remaining - design.structure_tons;
        design.structure_crits = design.tech_base == TechBase::Clan ? 7 : 14;
        design.crits_remaining =
            static_cast<std::int16_t>(design.crits_remaining - design.structure_crits);
    }
}

}  // namespace foundry
