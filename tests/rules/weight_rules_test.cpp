#include "foundry/rules/weight_rules.hpp"

#include <gtest/gtest.h>

namespace foundry {
namespace {

TEST(WeightRules, SnapGoesUpToTheNextMultipleOfFive) {
    const std::pair<int, int> cases[] = {{20, 20}, {21, 25}, {24, 25},  {25, 25},  {26, 30},
                                         {63, 65}, {95, 95}, {96, 100}, {99, 100}, {100, 100}};
    for (const auto& [scroll, tons] : cases) {
        SCOPED_TRACE(scroll);
        EXPECT_EQ(snap_tonnage(scroll), tons);
    }
}

TEST(WeightRules, CommitOpensTheWholeWeightAsBudget) {
    DesignState design;
    reset_design(design);
    design.tonnage_remaining = 7;  // a previous budget is discarded
    commit_weight(design);         // the scroll bar was never moved
    EXPECT_EQ(design.tonnage, 20);
    EXPECT_EQ(design.tonnage_remaining, 20.0f);

    design.tonnage = 65;
    commit_weight(design);
    EXPECT_EQ(design.tonnage, 65);
    EXPECT_EQ(design.tonnage_remaining, 65.0f);
}

}  // namespace
}  // namespace foundry
