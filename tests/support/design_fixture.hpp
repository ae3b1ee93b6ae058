#pragma once
// A design as the weight and technology dialogs and the data loading leave it, built by
// the rule routines without the screens. The data files must be in the current directory.

#include <cstdint>
#include <string>

#include "foundry/rules/technology_rules.hpp"
#include "foundry/rules/weight_rules.hpp"
#include "foundry/state/design_data.hpp"

namespace test_support {

inline void set_up_chassis(foundry::DesignState& design, std::int16_t tonnage,
                           const char* tech_base, const char* engine_type,
                           const char* structure_type, const char* heat_sink_type = " DOUBLE") {
    foundry::reset_design(design);
    design.tonnage = tonnage;
    design.tech_base = tech_base;
    design.engine_type = engine_type;
    design.structure_type = structure_type;
    design.heat_sink_type = heat_sink_type;
    foundry::commit_weight(design);
    foundry::set_sink_dissipation(design);
    foundry::charge_structure(design);
    foundry::load_design_data(design);
}

// What the heat-sink rules read: the engine's heat-sink places and the budgets left.
struct HeatSinkSetting {
    std::string tech_base;
    std::string heat_sink_type;
    float engine_sink_case;
    float engine_sink_difference;
    std::int16_t crits_remaining;
    float tonnage_remaining;
};

inline foundry::DesignState design_with(const HeatSinkSetting& s) {
    foundry::DesignState design;
    foundry::reset_design(design);
    design.tech_base = s.tech_base;
    design.heat_sink_type = s.heat_sink_type;
    design.engine_sink_case = s.engine_sink_case;
    design.engine_sink_difference = s.engine_sink_difference;
    design.crits_remaining = s.crits_remaining;
    design.tonnage_remaining = s.tonnage_remaining;
    return design;
}

}  // namespace test_support
