#include "foundry/rules/engine_rules.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "platform/fatal_error.hpp"
#include "support/design_fixture.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

// A design through the weight and technology dialogs, with the shipped tables loaded.
class EngineRules : public ::testing::Test {
  protected:
    void SetUp() override { dir.copy_data_files(); }

    test_support::TempDir dir;
    DesignState design;
};

TEST_F(EngineRules, CommitSettlesEngineGyroSinksAndRunningSpeed) {
    struct Case {
        std::int16_t tonnage;
        const char* tech_base;
        const char* engine_type;
        const char* structure_type;
        int walk;
        float rating, engine_tons;
        std::int16_t engine_crits;
        float gyro, run, sink_case, difference;
        std::int16_t crits_remaining;
        float remaining;
        const char* error_dat;
    };
    const Case cases[] = {
        // Rating 200 holds 8: the other 2 free sinks take a slot each.
        {50, "SPHERE", " STANDARD", " STANDARD", 4, 200, 8.5f, 0, 2, 6, 2, 2, 49, 31.5f, "2\r\n"},
        // Rating 250 holds exactly 10.
        {50, "SPHERE", " STANDARD", " STANDARD", 5, 250, 12.5f, 0, 3, 8, 1, 10, 51, 26.5f,
         "10\r\n"},
        // Rating 300 holds 12: 2 spare places.
        {50, "SPHERE", " STANDARD", " STANDARD", 6, 300, 19, 0, 3, 9, 3, 2, 51, 20, "2\r\n"},
        {50, "CLAN", "XL", " ENDO STEEL", 4, 200, 4.25f, 4, 2, 6, 2, 2, 38, 38.25f, "2\r\n"},
        {50, "SPHERE", "XL", " ENDO STEEL", 4, 200, 4.25f, 6, 2, 6, 2, 2, 29, 38.25f, "2\r\n"},
        // Walking 7 runs 11: the half of 10.5 goes up.
        {20, "SPHERE", " STANDARD", " STANDARD", 7, 140, 5, 0, 2, 11, 2, 5, 46, 8, "5\r\n"},
        {100, "CLAN", "XL", " ENDO STEEL", 4, 400, 26.25f, 4, 4, 6, 3, 6, 40, 61.75f, "6\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + c.tech_base + " " + c.engine_type + " walk " +
                     std::to_string(c.walk));
        test_support::set_up_chassis(design, c.tonnage, c.tech_base, c.engine_type,
                                     c.structure_type);
        choose_walk_speed(design, c.walk);
        commit_speed(design);
        EXPECT_EQ(design.walk_mp, c.walk);
        EXPECT_EQ(design.engine_rating, c.rating);
        EXPECT_EQ(design.engine_tons, c.engine_tons);
        EXPECT_EQ(design.engine_crits, c.engine_crits);
        EXPECT_EQ(design.gyro_tons, c.gyro);
        EXPECT_EQ(design.run_mp, c.run);
        EXPECT_EQ(design.engine_sink_case, c.sink_case);
        EXPECT_EQ(design.engine_sink_difference, c.difference);
        EXPECT_EQ(design.crits_remaining, c.crits_remaining);
        EXPECT_EQ(design.tonnage_remaining, c.remaining);
        EXPECT_EQ(test_support::read_file("ERROR.DAT"), c.error_dat);
    }
}

TEST_F(EngineRules, RunningSpeedRoundsHalvesUp) {
    test_support::set_up_chassis(design, 20, "SPHERE", " STANDARD", " STANDARD");
    const std::pair<int, float> cases[] = {{1, 2}, {2, 3}, {5, 8}, {7, 11}, {15, 23}, {20, 30}};
    for (const auto& [walk, run] : cases) {
        SCOPED_TRACE(walk);
        design.walk_mp = static_cast<std::int16_t>(walk);
        commit_speed(design);
        EXPECT_EQ(design.run_mp, run);
    }
}

TEST_F(EngineRules, MaximumSpeedStopsAtRating400OrAtTheFirstEngineThatDoesNotFit) {
    test_support::set_up_chassis(design, 100, "CLAN", "XL", " ENDO STEEL");
    EXPECT_EQ(maximum_walk_speed(design), 4);
    // The search leaves the figures of the speed that failed: rating 500, not listed.
    EXPECT_EQ(design.engine_rating, 500.0f);
    EXPECT_EQ(design.gyro_tons, 5.0f);
    EXPECT_EQ(design.engine_table_tons, 52.5f);

    // 12: 3 + 3 + 11.5 tons fit into 18; 13 would need 3 + 3 + 13.5.
    test_support::set_up_chassis(design, 20, "SPHERE", " STANDARD", " STANDARD");
    EXPECT_EQ(maximum_walk_speed(design), 12);
    EXPECT_EQ(design.engine_too_heavy, 1);
    EXPECT_EQ(design.engine_tons, 0.0f);

    // However much is left, no rating above 400 is offered.
    test_support::set_up_chassis(design, 20, "CLAN", "XL", " ENDO STEEL");
    design.tonnage_remaining = 1000;
    EXPECT_EQ(maximum_walk_speed(design), 20);
}

TEST_F(EngineRules, GyroByRatingAndFitAgainstTonsLeft) {
    test_support::set_up_chassis(design, 50, "SPHERE", " STANDARD", " STANDARD");
    const std::pair<float, float> gyros[] = {{50, 1},  {100, 1}, {105, 2},    {200, 2},
                                             {300, 3}, {400, 4}, {405, 4.05f}};
    for (const auto& [rating, gyro] : gyros) {
        SCOPED_TRACE(rating);
        design.engine_rating = rating;
        design.engine_tons = 0;
        gyro_and_fit(design);
        EXPECT_EQ(design.gyro_tons, gyro);
    }
    // Engine, gyro and cockpit exactly filling what is left still fit.
    design.engine_rating = 200;
    design.engine_tons = 8.5f;
    design.tonnage_remaining = 13.5f;
    gyro_and_fit(design);
    EXPECT_EQ(design.engine_too_heavy, 0);
    EXPECT_EQ(design.engine_tons, 8.5f);
    design.tonnage_remaining = 13.25f;
    gyro_and_fit(design);
    EXPECT_EQ(design.engine_too_heavy, 1);
    EXPECT_EQ(design.engine_tons, 0.0f);
}

TEST_F(EngineRules, UnlistedRatingKeepsTheLastWeightFound) {
    test_support::set_up_chassis(design, 50, "SPHERE", "XL", " STANDARD");
    design.engine_rating = 200;
    engine_for_rating(design);
    EXPECT_EQ(design.engine_table_tons, 8.5f);
    design.engine_rating = 202;
    engine_for_rating(design);
    EXPECT_EQ(design.engine_table_tons, 8.5f);
    EXPECT_EQ(design.engine_tons, 4.25f);
    EXPECT_EQ(design.engine_crits, 6);
}

TEST_F(EngineRules, ErrorFileThatCannotBeWrittenIsFatal) {
    test_support::set_up_chassis(design, 50, "CLAN", "XL", " ENDO STEEL");
    choose_walk_speed(design, 4);
    EXPECT_THROW(commit_speed(design, dir.path() / "missing" / "ERROR.DAT"), platform::FatalError);
}

TEST_F(EngineRules, ErrorFileThatFailsWhileWritingIsNotLeftBehind) {
    test_support::set_up_chassis(design, 50, "CLAN", "XL", " ENDO STEEL");
    choose_walk_speed(design, 4);
    // A file size limit of 0 lets the file be created but not written: a full disk.
    rlimit kept{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &kept), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit none = kept;
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    EXPECT_THROW(commit_speed(design), platform::FatalError);
    ::setrlimit(RLIMIT_FSIZE, &kept);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(std::filesystem::exists("ERROR.DAT"));
}

}  // namespace
}  // namespace foundry
