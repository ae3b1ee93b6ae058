// The real foundry in an 80 by 25 terminal: a whole Inner Sphere design built by keys
// through every editing dialog, printed by the real recsheet, and Exit back to the shell,
// keeping the design.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

using test_support::TmuxSession;

// Sends keys to one form and waits for the screen that follows.
::testing::AssertionResult step(const TmuxSession& tmux, const std::vector<std::string>& keys,
                                const std::string& shows) {
    tmux.keys(keys);
    if (tmux.wait_for(shows)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "waiting for " << shows << "\n" << tmux.screen();
}

TEST(FullDesign, BuiltByKeysAndPrinted) {
    const auto foundry = test_support::binary_dir() / "foundry";
    ASSERT_TRUE(std::filesystem::exists(foundry));
    ASSERT_TRUE(std::filesystem::exists(test_support::binary_dir() / "recsheet"));
    test_support::TempDir dir;
    dir.copy_data_files();
    const auto sheet = dir.path() / "sheet.prn";
    const TmuxSession tmux(dir.path(), "RECSHEET_PRINTER='" + sheet.string() + "' '" +
                                           foundry.string() +
                                           "'; echo foundry ended $?; sleep 600");
    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();

    // 55 tons, Inner Sphere, XL engine, single heat sinks, endo steel, walking 5.
    ASSERT_TRUE(step(tmux, {"Enter"}, "SELECT MECH WEIGHT"));
    ASSERT_TRUE(
        step(tmux, {"Right", "Right", "Right", "Right", "Right", "Right", "Right"}, "│ 55 │"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "MAKE SELECTIONS"));
    ASSERT_TRUE(step(tmux, {"Enter", "Tab", "Tab", "Tab", "Tab", "Tab", "Enter"}, "│XL  SINGLE"));
    ASSERT_TRUE(step(tmux, {"Tab", "Tab", "Tab", "Enter"}, "WALK SPEED"));
    ASSERT_TRUE(step(tmux, {"Right", "Right", "Right", "Right"}, "│ 5  │"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "TONNAGE REMAINING             38.5"));

    // Ferro-fibrous armor: End goes at once to the 10.5 tons that reach the maximum armor.
    ASSERT_TRUE(step(tmux, {"M-b", "a"}, "ARMOR TYPE SELECT"));
    ASSERT_TRUE(step(tmux, {"Enter"}, "ARMOR TONNAGE"));
    ASSERT_TRUE(step(tmux, {"End"}, "│ 10.5 │"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "TONNAGE REMAINING             28"));

    // Three more heat sinks, one of them in the engine; five jump jets; the LAM conversion.
    ASSERT_TRUE(step(tmux, {"M-b", "h"}, "HEAT SINKS"));
    ASSERT_TRUE(step(tmux, {"Right", "Right", "Right"}, "│ 3  │"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "CRITICALS REMAINING  15"));
    ASSERT_TRUE(step(tmux, {"M-b", "j"}, "JUMP JETS"));
    ASSERT_TRUE(step(tmux, {"End"}, "│ 5  │"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "TONNAGE REMAINING             22.5"));
    ASSERT_TRUE(step(tmux, {"M-b", "l"}, "LAM CONV WT                   5.5"));

    // Two small lasers, a medium laser, MASC (35), an LRM 10 (20); the AC/20 (15) is too
    // heavy by then.
    ASSERT_TRUE(step(tmux, {"M-b", "w"}, "WEAPONS SELECTION"));
    ASSERT_TRUE(step(tmux, {"Enter"}, "WEAPON EQUIPMENT LIST"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter", "Enter"}, "│ 16   │"));  // the first entry
    tmux.keys({"BTab", "Home", "Down", "Tab", "Enter"});
    tmux.keys({"BTab", "Home"});
    for (int i = 0; i < 34; ++i) tmux.keys({"Down"});
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "│ 12   │"));
    tmux.keys({"BTab", "Home"});
    for (int i = 0; i < 19; ++i) tmux.keys({"Down"});
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "│ 7    │"));
    tmux.keys({"BTab", "Home"});
    for (int i = 0; i < 14; ++i) tmux.keys({"Down"});
    tmux.keys({"Tab", "Enter"});
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "MASC            03.00  03"));

    // Off with the first small laser.
    ASSERT_TRUE(step(tmux, {"M-b", "w"}, "WEAPONS SELECTION"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "REMOVE WEAPONS"));
    ASSERT_TRUE(step(tmux, {"Down", "Tab", "Enter"}, "│ 7.5  │"));
    ASSERT_TRUE(step(tmux, {"Tab", "Enter"}, "TONNAGE REMAINING             7.5"));
    const std::string main_screen = tmux.screen();
    EXPECT_NE(main_screen.find("CRITICALS REMAINING  3 "), std::string::npos) << main_screen;
    EXPECT_NE(main_screen.find("HEAT SINKS           13"), std::string::npos) << main_screen;
    EXPECT_NE(main_screen.find("JUMPING MP'S  05"), std::string::npos) << main_screen;

    tmux.keys({"F10", "Right", "Enter"});  // Print
    ASSERT_TRUE(test_support::wait_for_printed_sheet(sheet)) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.screen();
    EXPECT_EQ(
        test_support::compare_golden("e2e/full_design_sheet.txt", test_support::read_file(sheet)),
        "");

    // Exit asks first, since no file holds the design; Yes keeps it in design1.fdy.
    ASSERT_TRUE(step(tmux, {"F10", "Right", "Right", "Right", "Enter"}, "Keep this design?"));
    ASSERT_TRUE(step(tmux, {"y"}, "foundry ended 0"));
    EXPECT_EQ(tmux.screen().find("MECH STAT'S"), std::string::npos) << "the forms are still shown";
    EXPECT_NE(tmux.screen().find("foundry: the design is kept in design1.fdy"), std::string::npos)
        << tmux.screen();
    const std::string kept = test_support::read_file(dir.path() / "design1.fdy");
    EXPECT_EQ(kept.rfind("FOUNDRY DESIGN 1\nweight 55\n", 0), 0u) << kept;
    EXPECT_NE(kept.find("remove 1 SMALL LASER\n"), std::string::npos) << kept;
}

}  // namespace
