/*
 * Checks how many heat sinks can be added to the basic ten and what they cost in tons and slots.
 * Each test builds a design from a setting that gives the technology, the sinks the engine holds
 * and the budgets left. It then commits a count through commit_extra_heat_sinks and reads the
 * result from design_figures. A commit sets the whole number of added sinks and doesn't add to the
 * earlier one, so the maximum is measured as if none were fitted yet.
 */
#include "foundry/rules/heat_sink_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

using test_support::design_with;
using SinkSetting = test_support::HeatSinkSetting;
constexpr auto Clan = TechBase::Clan;
constexpr auto Sphere = TechBase::InnerSphere;
constexpr auto Single = HeatSinkType::Single;
constexpr auto Double = HeatSinkType::Double;
constexpr auto Ten = EngineSinkCase::HoldsTen;
constexpr auto Fewer = EngineSinkCase::HoldsFewer;
constexpr auto More = EngineSinkCase::HoldsMore;

// The maximum, and the budgets left once it is committed.
TEST(HeatSinkRules, MaximumIsBoundByTheSlotsAndTheTonsLeft) {
    struct Case {
        SinkSetting setting;
        std::int16_t maximum;
        std::int16_t crits_after;
        float tons_after;
    };
    const Case cases[] = {
        {{Sphere, Double, Ten, 10, 20, 10.5f}, 6, 2, 4.5f},  // 20 slots / 3
        {{Clan, Double, Ten, 10, 9, 30}, 4, 1, 26},          // 9 / 2, remainder dropped
        {{Clan, Single, More, 2, 5, 12}, 7, 0, 5},           // 5 slots + 2 engine places
        {{Clan, Single, Ten, 10, 40, 3.5f}, 3, 37, 0.5f},    // the tons bind
        {{Sphere, Double, Fewer, 3, 8, 20}, 2, 2, 18},   // only an engine holding more has places
        {{Sphere, Double, Ten, 10, -7, 20}, 0, -7, 20},  // slots gone below nothing
        {{Sphere, Single, Ten, 10, -3, 8}, 0, -3, 8},
        {{Clan, Single, More, 2, 10, -1.5f}, 0, 10, -1.5f},  // tons gone below nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.setting.tech_base)) +
                     std::string(text_of(c.setting.heat_sink_type)) + " case " +
                     std::to_string(static_cast<int>(c.setting.engine_sink_case)) + " slots " +
                     std::to_string(c.setting.crits_remaining) + " tons " +
                     std::to_string(c.setting.tonnage_remaining));
        DesignState design = design_with(c.setting);
        EXPECT_EQ(extra_heat_sink_maximum(design), c.maximum);
        // Committing the maximum must work even when it is 0 and a budget is already negative; the
        // budgets then stay as they were.
        ASSERT_TRUE(commit_extra_heat_sinks(design, c.maximum));
        EXPECT_EQ(design_figures(design).heat_sinks, 10 + c.maximum);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_after);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tons_after);
    }
}

TEST(HeatSinkRules, CommitChargesOnlyTheSinksOutsideTheEngine) {
    DesignState is_double = design_with({Sphere, Double, Ten, 10, 20, 10.5f});
    ASSERT_TRUE(commit_extra_heat_sinks(is_double, 6));
    EXPECT_EQ(design_figures(is_double).slots_left, 2);
    EXPECT_FLOAT_EQ(design_figures(is_double).tons_left, 4.5f);
    EXPECT_EQ(is_double.chosen.extra_heat_sinks, 6);
    EXPECT_EQ(design_figures(is_double).heat_sinks, 16);

    // A place in the engine saves the slot but not the ton: of three sinks one takes a slot, 5 - 1
    // = 4, and all three weigh, 12 - 3 = 9.
    DesignState spare = design_with({Clan, Single, More, 2, 5, 12});
    ASSERT_TRUE(commit_extra_heat_sinks(spare, 3));
    EXPECT_EQ(design_figures(spare).slots_left, 4);  // two sit in the engine
    EXPECT_FLOAT_EQ(design_figures(spare).tons_left, 9);
    EXPECT_EQ(design_figures(spare).heat_sinks, 13);

    // A double sink inside the engine takes no slots at all, so all 5 remain.
    DesignState inside = design_with({Clan, Double, More, 2, 5, 12});
    ASSERT_TRUE(commit_extra_heat_sinks(inside, 1));
    EXPECT_EQ(design_figures(inside).slots_left, 5);
}

TEST(HeatSinkRules, EachCommitGivesBackThePreviousAdditionFirst) {
    DesignState design = design_with({Clan, Single, More, 1, 10, 20});
    ASSERT_TRUE(commit_extra_heat_sinks(design, 4));
    ASSERT_EQ(design_figures(design).slots_left, 7);
    ASSERT_FLOAT_EQ(design_figures(design).tons_left, 16);
    // With the four given back the maximum is that of the bare budgets again.
    EXPECT_EQ(extra_heat_sink_maximum(design), 11);

    // The new count replaces the old: 12 sinks in all, not 16, with one of the two in the engine
    // and one in a slot.
    ASSERT_TRUE(commit_extra_heat_sinks(design, 2));
    EXPECT_EQ(design_figures(design).slots_left, 9);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 18);
    EXPECT_EQ(design_figures(design).heat_sinks, 12);

    ASSERT_TRUE(commit_extra_heat_sinks(design, 0));
    EXPECT_EQ(design_figures(design).slots_left, 10);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 20);
    EXPECT_EQ(design_figures(design).heat_sinks, 10);
    EXPECT_EQ(design.chosen.extra_heat_sinks, 0);
}

TEST(HeatSinkRules, ACountOutsideTheScrollBarIsRefusedAndChangesNothing) {
    DesignState design = design_with({Sphere, Double, Ten, 10, 20, 10.5f});
    ASSERT_TRUE(commit_extra_heat_sinks(design, 2));
    const DesignState before = design;
    // Measured without giving back, the 14 slots left would allow only 4; with the two returned,
    // 20 / 3 allows 6, so 7 is the first count refused.
    EXPECT_FALSE(commit_extra_heat_sinks(design, 7));  // 6 at most with the two given back
    EXPECT_FALSE(commit_extra_heat_sinks(design, -1));
    EXPECT_EQ(design, before);
}

}  // namespace
}  // namespace foundry
