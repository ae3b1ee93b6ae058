/*
 * Checks when the LAM conversion may be switched on and that switching it changes the tons and
 * nothing else. The tests write the tonnage and jump MP straight into the choices, then let
 * leave_budgets mount ballast until the wanted tons are left. The conversion weighs a tenth of the
 * mech, and the same call that puts it on takes it off again.
 */
#include <gtest/gtest.h>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

TEST(LamConversion, FitsOrRefusesByWeightJumpJetsAndTonsLeft) {
    struct Case {
        std::int16_t tonnage;
        std::int16_t jump_mp;
        float remaining;
        bool changed;
        float lam_after;
        float remaining_after;
    };
    // The rows need jump MP above 0, a tonnage under 60 and a tenth of the tonnage left: 35 tons
    // with 3.5 left passes, 55 tons with 5 left does not.
    const Case cases[] = {
        {50, 4, 10.0f, true, 5.0f, 5.0f},
        {55, 4, 5.0f, false, 0.0f, 5.0f},  // 5.5 tons do not fit
        {35, 3, 3.5f, true, 3.5f, 0.0f},   // exactly enough
        {60, 4, 20.0f, false, 0.0f, 20.0f},
        {55, 1, 20.0f, true, 5.5f, 14.5f},
        {50, 0, 20.0f, false, 0.0f, 20.0f},
        {50, -1, 20.0f, false, 0.0f, 20.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + " tons, jump " + std::to_string(c.jump_mp) +
                     ", left " + std::to_string(c.remaining));
        DesignState design;
        reset_design(design);
        design.chosen.tonnage = c.tonnage;
        design.chosen.jump_mp = c.jump_mp;
        // The jump MP must be set before this, because the ballast is worked out from the design's
        // figures, jets included. Passing the present slots_left gives the ballast no slots of its
        // own.
        test_support::leave_budgets(design, c.remaining, design_figures(design).slots_left);
        const std::int16_t crits = design_figures(design).slots_left;
        EXPECT_EQ(toggle_lam_conversion(design).taken(), c.changed);
        EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, c.lam_after);
        EXPECT_EQ(design_figures(design).tons_left, c.remaining_after);
        // The conversion takes no critical slots, whether it was taken or refused.
        EXPECT_EQ(design_figures(design).slots_left, crits);
    }
}

TEST(LamConversion, SecondToggleGivesTheTonsBackExactly) {
    DesignState design;
    reset_design(design);
    design.chosen.tonnage = 45;
    design.chosen.jump_mp = 4;
    test_support::leave_budgets(design, 7.25f, design_figures(design).slots_left);
    ASSERT_TRUE(toggle_lam_conversion(design));
    // These sums are exact in binary (7.25 - 4.5 = 2.75), so plain equality holds and would show
    // any drift after the second toggle.
    EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 4.5f);
    EXPECT_EQ(design_figures(design).tons_left, 2.75f);
    ASSERT_TRUE(toggle_lam_conversion(design));
    EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 0.0f);
    EXPECT_EQ(design_figures(design).tons_left, 7.25f);
}

TEST(LamConversion, RefusedConversionStaysOffOnTheNextClick) {
    DesignState design;
    reset_design(design);
    design.chosen.tonnage = 55;
    design.chosen.jump_mp = 2;
    test_support::leave_budgets(design, 5.0f, design_figures(design).slots_left);
    EXPECT_FALSE(toggle_lam_conversion(design));
    // Had the refused first call left the conversion marked as on, this one would switch it off
    // and count as taken.
    EXPECT_FALSE(toggle_lam_conversion(design));
    EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 0.0f);
    EXPECT_EQ(design_figures(design).tons_left, 5.0f);
}

}  // namespace
}  // namespace foundry
