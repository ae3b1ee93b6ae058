#include <gtest/gtest.h>

#include "foundry/rules/design_choices.hpp"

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
        design.tonnage = c.tonnage;
        design.jump_mp = c.jump_mp;
        design.tonnage_remaining = c.remaining;
        const std::int16_t crits = design.crits_remaining;
        EXPECT_EQ(toggle_lam_conversion(design).taken(), c.changed);
        EXPECT_EQ(design.lam_tons, c.lam_after);
        EXPECT_EQ(design.tonnage_remaining, c.remaining_after);
        EXPECT_EQ(design.crits_remaining, crits);
    }
}

TEST(LamConversion, SecondToggleGivesTheTonsBackExactly) {
    DesignState design;
    reset_design(design);
    design.tonnage = 45;
    design.jump_mp = 4;
    design.tonnage_remaining = 7.25f;
    ASSERT_TRUE(toggle_lam_conversion(design));
    EXPECT_EQ(design.lam_tons, 4.5f);
    EXPECT_EQ(design.tonnage_remaining, 2.75f);
    ASSERT_TRUE(toggle_lam_conversion(design));
    EXPECT_EQ(design.lam_tons, 0.0f);
    EXPECT_EQ(design.tonnage_remaining, 7.25f);
}

TEST(LamConversion, RefusedConversionStaysOffOnTheNextClick) {
    DesignState design;
    reset_design(design);
    design.tonnage = 55;
    design.jump_mp = 2;
    design.tonnage_remaining = 5.0f;
    EXPECT_FALSE(toggle_lam_conversion(design));
    EXPECT_FALSE(toggle_lam_conversion(design));
    EXPECT_EQ(design.lam_tons, 0.0f);
    EXPECT_EQ(design.tonnage_remaining, 5.0f);
}

}  // namespace
}  // namespace foundry
