/*
 * Derives heat per sink and the structure's tons and slots from the technology choices, with zero
 * for each until technology_chosen is set.
 */
#include "foundry/rules/technology_rules.hpp"

namespace foundry {

std::int16_t sink_dissipation(const Choices& c) {
    if (!c.technology_chosen) return 0;
    return c.heat_sink_type == HeatSinkType::Double ? 2 : 1;
}

float structure_tons(const Choices& c) {
    if (!c.technology_chosen) return 0;
    // The result is not rounded: 75 tons gives 7.5 for standard structure and 3.75 otherwise.
    return c.structure_type == StructureType::Standard ? static_cast<float>(c.tonnage) / 10.0f
                                                       : static_cast<float>(c.tonnage) / 20.0f;
}

std::int16_t structure_crits(const Choices& c) {
    if (!c.technology_chosen || c.structure_type == StructureType::Standard) return 0;
    return c.tech_base == TechBase::Clan ? 7 : 14;
}

}  // namespace foundry
