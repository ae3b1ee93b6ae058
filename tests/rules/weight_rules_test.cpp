/*
 * Checks the two steps of choosing a weight: snap_tonnage rounds a scroll position up to a
 * multiple of five, and commit_weight takes such a multiple or refuses. A taken weight becomes the
 * whole tons budget, as no part is charged yet.
 */
#include "foundry/rules/weight_rules.hpp"

#include <gtest/gtest.h>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

TEST(WeightRules, SnapGoesUpToTheNextMultipleOfFive) {
    // Rounding is upward, not to the nearest: 21 gives 25 and 96 gives 100, while multiples stay
    // as they are.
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
    ASSERT_TRUE(commit_weight(design, 65));
    EXPECT_EQ(design.chosen.tonnage, 65);
    EXPECT_EQ(design_figures(design).tons_left, 65.0f);
}

TEST(WeightRules, OnlyTheScrollBarsMultiplesOfFiveAreTaken) {
    for (const int tons : {20, 100}) {
        DesignState design;
        reset_design(design);
        EXPECT_TRUE(commit_weight(design, tons)) << tons;
    }
    // 63 lies within the range but off the steps. It is refused rather than snapped to 65, so a
    // caller has to snap first.
    for (const int tons : {0, 15, 63, 105}) {
        SCOPED_TRACE(tons);
        DesignState design;
        reset_design(design);
        const DesignState before = design;
        EXPECT_FALSE(commit_weight(design, tons));
        EXPECT_EQ(design, before);
    }
}

}  // namespace
}  // namespace foundry
