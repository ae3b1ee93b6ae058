#pragma once
// A design as the weight and technology dialogs and the data loading leave it, built by
// the rule routines without the screens. The data files must be in the current directory.

#include <cstdint>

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

}  // namespace test_support
