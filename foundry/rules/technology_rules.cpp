#include "foundry/rules/technology_rules.hpp"

namespace foundry {

void set_sink_dissipation(DesignState& design) {
    if (design.heat_sink_type == " DOUBLE")
        design.sink_dissipation = 2;
    else if (design.heat_sink_type == " SINGLE")
        design.sink_dissipation = 1;
}

void charge_structure(DesignState& design) {
    design.structure_crits = 0;
    if (design.structure_type == " STANDARD") {
        design.structure_tons = static_cast<float>(design.tonnage) / 10.0f;
        design.tonnage_remaining = design.tonnage_remaining - design.structure_tons;
    } else if (design.structure_type == " ENDO STEEL") {
        design.structure_tons = static_cast<float>(design.tonnage) / 20.0f;
        design.tonnage_remaining = design.tonnage_remaining - design.structure_tons;
        design.structure_crits = design.tech_base == "CLAN" ? 7 : 14;
        design.crits_remaining =
            static_cast<std::int16_t>(design.crits_remaining - design.structure_crits);
    }
}

}  // namespace foundry
