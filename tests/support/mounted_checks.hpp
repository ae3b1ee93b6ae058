#pragma once
// Checks of what a mounted item leaves in the design, shared by the rule and dialog tests.

#include <gtest/gtest.h>

#include <cstdint>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/state/design_state.hpp"

namespace test_support {

// MASC alone in slot 1: `tons` tons and as many slots, the mech's tonnage as its combat
// value, both taken from budgets that stood at `budget` tons and slots.
inline void expect_only_masc(const foundry::DesignState& design, std::int16_t tonnage, float tons,
                             float budget) {
    EXPECT_EQ(design.chosen.mounted_names[1], "MASC              ");
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[1][foundry::Attribute::Tons], tons);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[1][foundry::Attribute::Crits], tons);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[1][foundry::Attribute::CombatValue], tonnage);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, budget - tons);
    EXPECT_FLOAT_EQ(design_figures(design).slots_left, budget - tons);
    EXPECT_EQ(design.chosen.masc_fitted, 1);
}

}  // namespace test_support
