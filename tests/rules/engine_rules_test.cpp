/*
 * Checks how committing a walking speed settles the engine, the gyro, the places for heat sinks
 * and the running speed, and which speeds are refused. The first tests set up a chassis from a
 * tonnage and a technology, commit a speed and read the outcome back through design_figures. Where
 * a test changes the tons left, it does so after the chassis is set up and before the speed is
 * committed. The last tests call gyro_weight, engine_fits and engine_figures directly, to pin down
 * limits that a whole design would hide.
 */
#include "foundry/rules/engine_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using test_support::clan_xl_endo;
using test_support::sphere_standard;
// Weighs the same as the clan XL engine in the cases below, 4.25 tons at rating 200, but takes 6
// slots instead of 4.
constexpr Technology sphere_xl_endo{TechBase::InnerSphere, EngineType::XL, HeatSinkType::Double,
                                    StructureType::EndoSteel};

// A design through the weight and technology dialogs, with the shipped tables loaded.
class EngineRules : public ::testing::Test {
  protected:
    // Runs before each test body, so the files are in place by the time a test sets up its
    // chassis.
    void SetUp() override { dir.copy_data_files(); }

    test_support::TempDir dir;
    DesignState design;
};

TEST_F(EngineRules, CommitSettlesEngineGyroSinksAndRunningSpeed) {
    struct Case {
        std::int16_t tonnage;
        Technology technology;
        int walk;
        float rating, engine_tons;
        std::int16_t engine_crits;
        float gyro, run;
        EngineSinkCase sink_case;
        // Its meaning hangs on sink_case: sinks left outside when the engine holds fewer than ten,
        // spare places when it holds more, and 10 when it holds exactly ten. Rating 140 holds 5
        // (140 / 25, rounded down), which leaves 5 outside.
        float difference;
        std::int16_t crits_remaining;
        float remaining;
    };
    constexpr auto Fewer = EngineSinkCase::HoldsFewer;
    const Case cases[] = {
        // Rating 200 holds 8: the other 2 free sinks take a slot each.
        {50, sphere_standard, 4, 200, 8.5f, 0, 2, 6, Fewer, 2, 49, 31.5f},
        // Rating 250 holds exactly 10.
        {50, sphere_standard, 5, 250, 12.5f, 0, 3, 8, EngineSinkCase::HoldsTen, 10, 51, 26.5f},
        // Rating 300 holds 12: 2 spare places.
        {50, sphere_standard, 6, 300, 19, 0, 3, 9, EngineSinkCase::HoldsMore, 2, 51, 20},
        {50, clan_xl_endo, 4, 200, 4.25f, 4, 2, 6, Fewer, 2, 38, 38.25f},
        {50, sphere_xl_endo, 4, 200, 4.25f, 6, 2, 6, Fewer, 2, 29, 38.25f},
        // Walking 7 runs 11: the half of 10.5 goes up.
        {20, sphere_standard, 7, 140, 5, 0, 2, 11, Fewer, 5, 46, 8},
        {100, clan_xl_endo, 4, 400, 26.25f, 4, 4, 6, EngineSinkCase::HoldsMore, 6, 40, 61.75f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + test_support::technology_name(c.technology) +
                     " walk " + std::to_string(c.walk));
        // One design serves all the cases, so the chassis is set up anew before each commit.
        test_support::set_up_chassis(design, c.tonnage, c.technology);
        EXPECT_TRUE(commit_speed(design, c.walk));
        EXPECT_EQ(design_figures(design).engine_sink_places.difference, c.difference);
        EXPECT_EQ(design.chosen.walk_mp, c.walk);
        EXPECT_EQ(design_figures(design).engine_rating, c.rating);
        EXPECT_EQ(design_figures(design).part(FixedPart::Engine).tons, c.engine_tons);
        EXPECT_EQ(design_figures(design).part(FixedPart::Engine).slots, c.engine_crits);
        EXPECT_EQ(design_figures(design).part(FixedPart::Gyro).tons, c.gyro);
        EXPECT_EQ(design_figures(design).run_mp, c.run);
        EXPECT_EQ(design_figures(design).engine_sink_places.sink_case, c.sink_case);
        EXPECT_EQ(design_figures(design).engine_sink_places.difference, c.difference);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_remaining);
        EXPECT_EQ(design_figures(design).tons_left, c.remaining);
    }
}

TEST_F(EngineRules, RunningSpeedRoundsHalvesUp) {
    // Walking 7 and 15 matter most here: 10.5 and 22.5 must become 11 and 23, where rounding
    // halves to the even number would give 10 and 22.
    const std::pair<int, float> cases[] = {{1, 2}, {2, 3}, {5, 8}, {7, 11}, {15, 23}, {20, 30}};
    for (const auto& [walk, run] : cases) {
        SCOPED_TRACE(walk);
        test_support::set_up_chassis(design, 20, clan_xl_endo);
        test_support::leave_budgets(
            design, 1000, design_figures(design).slots_left);  // every speed up to rating 400 fits
        ASSERT_TRUE(commit_speed(design, walk));
        EXPECT_EQ(design_figures(design).run_mp, run);
    }
}

// The rating is tonnage times walking speed, so 100 tons stops at 4 (rating 400) and 20 tons at
// 20.
TEST_F(EngineRules, MaximumSpeedStopsAtRating400OrAtTheFirstEngineThatDoesNotFit) {
    const struct {
        std::int16_t tonnage;
        Technology technology;
        float tonnage_remaining;  // 0: as the structure leaves it
        int maximum;
    } cases[] = {
        {100, clan_xl_endo, 0, 4},
        // 12: 3 + 3 + 11.5 tons fit into 18; 13 would need 3 + 3 + 13.5.
        {20, sphere_standard, 0, 12},
        // However much is left, no rating above 400 is offered.
        {20, clan_xl_endo, 1000, 20},
        // Not even walking 1 fits: the scroll bar keeps its minimum.
        {20, sphere_standard, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + test_support::technology_name(c.technology));
        test_support::set_up_chassis(design, c.tonnage, c.technology);
        if (c.tonnage_remaining != 0)
            test_support::leave_budgets(design, c.tonnage_remaining,
                                        design_figures(design).slots_left);
        EXPECT_EQ(walk_speed_maximum(design), c.maximum);
        // Copied after the budgets are set, so the comparison covers just the two refused commits.
        const DesignState before = design;
        EXPECT_FALSE(commit_speed(design, c.maximum + 1));
        EXPECT_FALSE(commit_speed(design, 0));
        EXPECT_EQ(design, before);
        // The maximum itself is always accepted, even in the last case, where no engine fits at
        // walking 1.
        EXPECT_TRUE(commit_speed(design, c.maximum));
    }
}

// The minimum speed can be committed without room for its engine. The engine then counts as 0
// tons, so the tons left end at 4 - 3 - 1 = 0 and don't go negative.
TEST_F(EngineRules, SpeedThatDoesNotFitWeighsNoEngine) {
    test_support::set_up_chassis(design, 20, sphere_standard);
    test_support::leave_budgets(
        design, 4,
        design_figures(design).slots_left);  // cockpit 3 and gyro 1 fill it; the engine is left out
    ASSERT_TRUE(commit_speed(design, 1));
    EXPECT_EQ(design_figures(design).part(FixedPart::Engine).tons, 0.0f);
    EXPECT_EQ(design_figures(design).tons_left, 0.0f);
}

// Up to rating 400 the gyro weighs a ton for each started hundred, so 105 already needs 2. Above
// 400 the hundredth part is kept unrounded: 405 gives 4.05.
TEST_F(EngineRules, GyroByRating) {
    const std::pair<float, float> gyros[] = {{50, 1},  {100, 1}, {105, 2},    {200, 2},
                                             {300, 3}, {400, 4}, {405, 4.05f}};
    for (const auto& [rating, gyro] : gyros) {
        SCOPED_TRACE(rating);
        EXPECT_EQ(gyro_weight(rating), gyro);
    }
}

TEST_F(EngineRules, EngineFitsWhenItExactlyFillsWhatIsLeft) {
    test_support::set_up_chassis(design, 50, sphere_standard);
    // Rating 200: engine 8.5, gyro 2, cockpit 3.
    const EngineFigures engine = engine_figures(design, 200, 0);
    EXPECT_EQ(engine.engine_tons, 8.5f);
    // The limit is inclusive: 8.5 + 2 + 3 is exactly 13.5, and a quarter ton less is refused.
    EXPECT_TRUE(engine_fits(engine, 13.5f));
    EXPECT_FALSE(engine_fits(engine, 13.25f));
}

TEST_F(EngineRules, UnlistedRatingKeepsTheLastWeightFound) {
    test_support::set_up_chassis(design, 50, sphere_xl_endo);
    const EngineFigures listed = engine_figures(design, 200, 0);
    EXPECT_EQ(listed.table_tons, 8.5f);
    // The third argument is the weight to fall back on when the table has no such rating. It must
    // be the table weight: the XL engine halves it afterwards, 8.5 to 4.25, so handing over
    // engine_tons would halve it twice.
    const EngineFigures unlisted = engine_figures(design, 202, listed.table_tons);
    EXPECT_EQ(unlisted.table_tons, 8.5f);
    EXPECT_EQ(unlisted.engine_tons, 4.25f);
    EXPECT_EQ(unlisted.engine_crits, 6);
}

}  // namespace
}  // namespace foundry
