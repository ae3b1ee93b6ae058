// A pager as the printer (RECSHEET_PRINTER='|less'), as the README shows to look at a sheet
// first: it gets the terminal, from --print and from Print on the screens, and the screen
// is whole again after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

const std::string design =
    "FOUNDRY DESIGN 1\nweight 50\n"
    "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\nwalk 4\n";

std::string foundry() {
    return "'" + (test_support::binary_dir() / "foundry").string() + "'";
}

TEST(PagerPrinter, PrintAtATerminalShowsTheSheetInThePager) {
    const test_support::TempDir dir;
    dir.write("one.fdy", design);
    const test_support::TmuxSession tmux(dir.path(),
                                         "RECSHEET_PRINTER='|less' LESS= " + foundry() +
                                             " --print one.fdy; echo ended $?; sleep 60");
    ASSERT_TRUE(tmux.wait_for("TONNAGE:          50 TONS")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("ended"), std::string::npos) << tmux.screen();
    tmux.keys({"q"});
    ASSERT_TRUE(tmux.wait_for("ended 0")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("foundry: 1 sheet printed to |less"), std::string::npos)
        << tmux.screen();
}

TEST(PagerPrinter, PrintOnTheScreensGivesThePagerTheTerminalAndTheScreenComesBackWhole) {
    const test_support::TempDir dir;
    dir.copy_data_files();
    dir.write("one.fdy", design);
    const test_support::TmuxSession tmux(
        dir.path(), "RECSHEET_PRINTER='|less' LESS= " + foundry() + " one.fdy; sleep 60");
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    const std::string design_screen = tmux.screen();
    tmux.keys({"F10", "Right", "Enter"});  // Print
    ASSERT_TRUE(tmux.wait_for("TONNAGE:          50 TONS")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("MECH STAT'S"), std::string::npos) << tmux.screen();
    tmux.keys({"q"});
    // The screen is whole again, and says where the sheet went.
    const std::string went = "Record sheet printed to |less";
    ASSERT_TRUE(tmux.wait_for(went)) << tmux.screen();
    std::string screen = tmux.screen();
    screen.replace(screen.find(went), went.size(), std::string(went.size(), ' '));
    EXPECT_EQ(screen, design_screen);
    // The design goes on: Exit ends it as ever.
    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    EXPECT_TRUE(tmux.wait_until_gone("MECH STAT'S")) << tmux.screen();
}

}  // namespace
