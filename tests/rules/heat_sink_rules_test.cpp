#include "foundry/rules/heat_sink_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/design_fixture.hpp"

namespace foundry {
namespace {

using test_support::design_with;
using SinkSetting = test_support::HeatSinkSetting;

TEST(HeatSinkRules, MaximumIsBoundByTheSlotsAndTheTonsLeft) {
    struct Case {
        SinkSetting setting;
        std::int16_t maximum;
    };
    const Case cases[] = {
        {{"SPHERE", " DOUBLE", 1, 10, 20, 10.5f}, 6},  // 20 slots / 3
        {{"CLAN", " DOUBLE", 1, 10, 9, 30}, 4},        // 9 / 2, remainder dropped
        {{"CLAN", " SINGLE", 3, 2, 5, 12}, 7},         // 5 slots + 2 engine places
        {{"CLAN", " SINGLE", 1, 10, 40, 3.5f}, 3},     // the tons bind
        {{"SPHERE", " DOUBLE", 2, 3, 8, 20}, 2},       // only case 3 has spare places
        {{"SPHERE", " DOUBLE", 1, 10, -7, 20}, 0},     // slots gone below nothing
        {{"CLAN", " SINGLE", 3, 2, 10, -1.5f}, 0},     // tons gone below nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting.tech_base + c.setting.heat_sink_type + " case " +
                     std::to_string(c.setting.engine_sink_case) + " slots " +
                     std::to_string(c.setting.crits_remaining) + " tons " +
                     std::to_string(c.setting.tonnage_remaining));
        EXPECT_EQ(heat_sink_maximum(design_with(c.setting)), c.maximum);
    }
}

TEST(HeatSinkRules, CommitChargesOnlyTheSinksOutsideTheEngine) {
    DesignState is_double = design_with({"SPHERE", " DOUBLE", 1, 10, 20, 10.5f});
    is_double.extra_heat_sinks = 6;
    commit_heat_sinks(is_double);
    EXPECT_EQ(is_double.crits_remaining, 2);
    EXPECT_FLOAT_EQ(is_double.tonnage_remaining, 4.5f);
    EXPECT_EQ(is_double.heat_sinks, 16);

    DesignState spare = design_with({"CLAN", " SINGLE", 3, 2, 5, 12});
    spare.extra_heat_sinks = 3;
    commit_heat_sinks(spare);
    EXPECT_EQ(spare.crits_remaining, 4);  // two sit in the engine
    EXPECT_FLOAT_EQ(spare.tonnage_remaining, 9);
    EXPECT_EQ(spare.heat_sinks, 13);

    DesignState inside = design_with({"CLAN", " DOUBLE", 3, 2, 5, 12});
    inside.extra_heat_sinks = 1;
    commit_heat_sinks(inside);
    EXPECT_EQ(inside.crits_remaining, 5);
}

TEST(HeatSinkRules, GiveBackReturnsThePreviousAddition) {
    DesignState design = design_with({"CLAN", " SINGLE", 3, 1, 10, 20});
    design.extra_heat_sinks = 4;
    commit_heat_sinks(design);
    ASSERT_EQ(design.crits_remaining, 7);
    ASSERT_FLOAT_EQ(design.tonnage_remaining, 16);

    give_back_heat_sinks(design);
    EXPECT_EQ(design.crits_remaining, 10);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 20);
    EXPECT_EQ(design.heat_sinks, 10);
    EXPECT_EQ(design.extra_heat_sinks, 0);
}

}  // namespace
}  // namespace foundry
