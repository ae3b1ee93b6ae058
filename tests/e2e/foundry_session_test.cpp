// The real foundry in a terminal of 80 by 25 under tmux: set-up dialogs by keys, the main
// screen, Print through the real recsheet, and Exit back to the shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

// Drives one design from the first dialog to a printed sheet and checks its figures on the way.
// Each batch of keys waits for the text of the screen it is meant for, because early keys could
// reach the wrong form. The steps build on each other, so ASSERT stops the test at a screen that
// does not appear, while EXPECT lets the remaining figures be checked.
TEST(FoundrySession, DesignPrintAndExitInATerminal) {
    const auto foundry = test_support::binary_dir() / "foundry";
    ASSERT_TRUE(std::filesystem::exists(foundry));
    ASSERT_TRUE(std::filesystem::exists(test_support::binary_dir() / "recsheet"));
    test_support::TempDir dir;
    dir.copy_data_files();
    const auto sheet = dir.path() / "sheet.prn";
    // The echo puts the exit status on the screen, and the sleep keeps the session open while it
    // is read.
    const test_support::TmuxSession tmux(dir.path(), "env RECSHEET_PRINTER='" + sheet.string() +
                                                         "' '" + foundry.string() +
                                                         "'; echo foundry ended $?; sleep 60");

    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.screen();
    // One press adds 5 tons, so six go from 20 to 50.
    tmux.keys({"Right", "Right", "Right", "Right", "Right", "Right"});
    ASSERT_TRUE(tmux.wait_for(" 50 ")) << tmux.screen();
    tmux.keys({"Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("MAKE SELECTIONS")) << tmux.screen();
    // The Tabs pass over the choices without changing them, so the figures below rest on the
    // defaults.
    tmux.keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("WALK SPEED")) << tmux.screen();
    // Three presses take the speed from 1 to 4, and 50 tons times 4 gives the engine rating of
    // 200.
    tmux.keys({"Right", "Right", "Right"});
    ASSERT_TRUE(tmux.wait_for(" 4 ")) << tmux.screen();
    tmux.keys({"Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();

    // Clan 50 tons, XL engine of rating 200, endo steel: 50 - 2.5 - 2 - 3 - 4.25 tons and
    // 51 - 7 - 2 - 4 slots are left.
    const std::string screen = tmux.screen();
    EXPECT_NE(screen.find("TYPE:  CLAN"), std::string::npos) << screen;
    EXPECT_NE(screen.find("ENGINE:  XL  200             4.25"), std::string::npos) << screen;
    EXPECT_NE(screen.find("TONNAGE REMAINING             38.25"), std::string::npos) << screen;
    EXPECT_NE(screen.find("CRITICALS REMAINING  38"), std::string::npos) << screen;

    tmux.keys({"F10", "Right", "Enter"});  // Print
    ASSERT_TRUE(test_support::wait_for_printed_sheet(sheet)) << tmux.screen();
    // The main screen has to be back before F10 can open its menu bar.
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.screen();
    const std::string printed = test_support::read_file(sheet);
    EXPECT_NE(printed.find("TYPE:CLAN"), std::string::npos) << printed;
    EXPECT_NE(printed.find("TONNAGE:          50 TONS"), std::string::npos) << printed;

    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});  // Exit
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("MECH STAT'S"), std::string::npos) << "the forms are still shown";
}

}  // namespace
