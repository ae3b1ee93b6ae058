/*
 * Drives the speed dialog with scripted keys on a scripted screen and checks the walking speed it
 * commits, together with the figures worked out from it. Each test sets up a chassis first, queues
 * the whole script on the backend, and then calls the dialog, which consumes that script until it
 * closes. Expectations about the screen are queued inside the script because they must run while
 * the dialog is still drawn. Those about the design follow the call.
 */
#include "foundry/dialogs/speed_dialog.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

struct SpeedSelect : ::testing::Test {
    SpeedSelect() { dir.copy_data_files(); }
    // SPEED_DISP's text, inside its frame.
    std::string shown() const { return test_support::cells_text(backend.screen(), 11, 32, 4); }

    test_support::TempDir dir;
    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_F(SpeedSelect, OkBeforeMovingCommitsTheShownSpeedOne) {
    test_support::set_up_chassis(design, 50, test_support::sphere_standard);
    backend
        .then([&] {
            EXPECT_EQ(test_support::compare_golden("screens/speed_select.txt", backend.snapshot()),
                      "");
        })
        .key(Key::Tab)
        .key(Key::Enter);
    show_speed_dialog(ui, design);
    // The figures of walking 1, not those of the speed the search stopped at.
    EXPECT_EQ(design.chosen.walk_mp, 1);
    // Rating is tonnage times walking speed: 50 tons at walking 1 give 50.
    EXPECT_EQ(design_figures(design).engine_rating, 50.0f);
    EXPECT_EQ(design_figures(design).part(FixedPart::Engine).tons, 1.5f);
    EXPECT_EQ(design_figures(design).part(FixedPart::Gyro).tons, 1.0f);
    EXPECT_EQ(design_figures(design).run_mp, 2.0f);
    EXPECT_EQ(design_figures(design).engine_sink_places.sink_case, EngineSinkCase::HoldsFewer);
    EXPECT_EQ(design_figures(design).engine_sink_places.difference, 8.0f);
    EXPECT_EQ(design_figures(design).slots_left, 43);
    EXPECT_EQ(design_figures(design).tons_left, 39.5f);
    // The file holds the difference checked above, 8, as one line ended by carriage return and
    // line feed.
    EXPECT_EQ(test_support::read_file("ERROR.DAT"), "8\r\n");
}

// Nothing reads ERROR.DAT back: one that cannot be written is shown, and after a key the
// dialog closes with the speed committed once.
TEST_F(SpeedSelect, AnUnwritableErrorFileIsShownAndTheSpeedHolds) {
    test_support::set_up_chassis(design, 50, test_support::sphere_standard);
    // A directory under that name makes opening it as a file for writing fail.
    std::filesystem::create_directory("ERROR.DAT");
    backend.key(Key::Tab).key(Key::Enter).then([&] {
        EXPECT_NE(backend.find("Path/File access error: ERROR.DAT (Is a directory)").first, -1)
            << backend.snapshot();
    });
    // This key answers the message; with it the script must be used up, which the idle check
    // confirms.
    backend.key(Key::Enter);
    show_speed_dialog(ui, design);
    EXPECT_TRUE(backend.idle());
    EXPECT_EQ(design.chosen.walk_mp, 1);
    EXPECT_EQ(design_figures(design).slots_left, 43);
    EXPECT_EQ(design_figures(design).tons_left, 39.5f);
    EXPECT_TRUE(std::filesystem::is_directory("ERROR.DAT"));
}

TEST_F(SpeedSelect, ScrollBarOffersSpeedsUpToTheMaximum) {
    struct Case {
        std::int16_t tonnage;
        Technology technology;
        std::vector<Key> keys;
        const char* shown;
        int walk;
        float rating;
    };
    // The End rows reach the last speed offered, and Right from there stays at 12. Left from 2
    // returns to 1, where the bar starts.
    const Case cases[] = {
        {100, test_support::clan_xl_endo, {Key::End}, " 4  ", 4, 400},
        {20, test_support::sphere_standard, {Key::End}, " 12 ", 12, 240},
        {20, test_support::sphere_standard, {Key::End, Key::Right}, " 12 ", 12, 240},
        {50, test_support::sphere_standard, {Key::Right, Key::Right, Key::Right}, " 4  ", 4, 200},
        {50, test_support::sphere_standard, {Key::Right, Key::Left}, " 1  ", 1, 50},
    };
    // Rows share one design and one backend, so each must set up its chassis again and leave no
    // queued input behind for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tonnage) + " tons, " + c.shown);
        test_support::set_up_chassis(design, c.tonnage, c.technology);
        for (const Key k : c.keys) backend.key(k);
        backend.then([&] { EXPECT_EQ(shown(), c.shown); }).key(Key::Tab).key(Key::Enter);
        show_speed_dialog(ui, design);
        EXPECT_EQ(design.chosen.walk_mp, c.walk);
        EXPECT_EQ(design_figures(design).engine_rating, c.rating);
    }
}

}  // namespace
}  // namespace foundry
