// The keys a new user reaches for, on the real foundry under tmux at 80 by 25 and 80 by 24
// and under several terminal types: Enter on a dialog's scroll bar is OK, Escape alone
// highlights the menu bar so that the letter may follow at human speed, and a refused
// action rings the terminal's bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

using test_support::TmuxSession;

using test_support::Terminal;

// Longer than the program waits after Escape for the rest of a key's sequence.
void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// Escape, a human's pause, then the letter.
void escape_then(const TmuxSession& tmux, const std::string& letter) {
    tmux.keys({"Escape"});
    pause();
    tmux.keys({letter});
}

// From the weight dialog to the main screen, each scroll-bar dialog closed by Enter on its
// scroll bar: 25 tons, walking 2.
void design_by_enter(const TmuxSession& tmux) {
    ASSERT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.screen();
    tmux.keys({"Right"});
    ASSERT_TRUE(tmux.wait_for(" 25 ")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("MAKE SELECTIONS")) << tmux.screen();
    tmux.keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("WALK SPEED")) << tmux.screen();
    tmux.keys({"Right"});
    ASSERT_TRUE(tmux.wait_for(" 2 ")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("TONNAGE:                     25"), std::string::npos)
        << tmux.screen();
    EXPECT_NE(tmux.screen().find("WALKING MP'S  02"), std::string::npos) << tmux.screen();
}

// foundry under the terminal type, printing to `sheet`; the pane notes how it ended.
std::string foundry_command(const Terminal& t, const std::filesystem::path& sheet) {
    return std::string("export TERM=") + t.term + "; env RECSHEET_PRINTER='" + sheet.string() +
           "' '" + (test_support::binary_dir() / "foundry").string() +
           "'; echo foundry ended $?; sleep 60";
}

class FoundryKeys : public testing::TestWithParam<Terminal> {};

TEST_P(FoundryKeys, EnterOnAScrollBarAndEscapeThenALetter) {
    const Terminal& t = GetParam();
    test_support::TempDir dir;
    dir.copy_data_files();
    const auto sheet = dir.path() / "sheet.prn";
    const TmuxSession tmux(dir.path(), foundry_command(t, sheet), 80, t.rows);
    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    tmux.keys({"Enter"});
    design_by_enter(tmux);

    escape_then(tmux, "b");
    ASSERT_TRUE(tmux.wait_for("Heatsinks")) << tmux.screen();
    tmux.keys({"Escape"});  // in the open menu: closes it
    ASSERT_TRUE(tmux.wait_until_gone("Heatsinks")) << tmux.screen();

    // Escape again puts the highlighted bar away: the letter after it opens nothing.
    tmux.keys({"Escape"});
    pause();
    escape_then(tmux, "b");
    pause();
    pause();
    EXPECT_EQ(tmux.screen().find("Heatsinks"), std::string::npos) << tmux.screen();

    // The items without a marked letter answer to their first one.
    escape_then(tmux, "p");
    ASSERT_TRUE(test_support::wait_for_printed_sheet(sheet)) << tmux.screen();
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    escape_then(tmux, "r");
    design_by_enter(tmux);
    escape_then(tmux, "e");
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
}

// Lines in the file the pane's bells are noted in.
int bells_noted(const std::filesystem::path& file) {
    const std::string noted = test_support::read_file(file);
    return static_cast<int>(std::count(noted.begin(), noted.end(), '\n'));
}

bool wait_for_bells(const std::filesystem::path& file, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bells_noted(file) < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST_P(FoundryKeys, ARefusedLamConversionOrAddRingsTheBellAndSaysWhy) {
    const Terminal& t = GetParam();
    test_support::TempDir dir;
    dir.copy_data_files();
    const auto bells = dir.path() / "bells";
    const TmuxSession tmux(dir.path(), foundry_command(t, dir.path() / "sheet.prn"), 80, t.rows);
    tmux.note_bells(bells);
    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    tmux.keys({"Enter"});
    design_by_enter(tmux);  // 25 tons walking 2: 19 tons left
    const std::string design_screen = tmux.screen();
    EXPECT_EQ(bells_noted(bells), 0);

    // No jump jets: no LAM conversion. The bell, and the reason on an empty row until the
    // next key; the screen as it was otherwise.
    escape_then(tmux, "b");
    ASSERT_TRUE(tmux.wait_for("Lam conv")) << tmux.screen();
    tmux.keys({"l"});
    ASSERT_TRUE(wait_for_bells(bells, 1)) << tmux.screen();
    ASSERT_TRUE(tmux.wait_until_gone("Lam conv")) << tmux.screen();
    const std::string reason = "LAM conversion needs jump jets";
    ASSERT_TRUE(tmux.wait_for(reason)) << tmux.screen();
    std::string without_reason = tmux.screen();
    without_reason.replace(without_reason.find(reason), reason.size(),
                           std::string(reason.size(), ' '));
    EXPECT_EQ(without_reason, design_screen);
    tmux.keys({"Down"});
    ASSERT_TRUE(tmux.wait_until_gone(reason)) << tmux.screen();
    EXPECT_EQ(tmux.screen(), design_screen);

    // Four ER PPCs of 6 tons each: the fourth does not fit, and only it rings.
    escape_then(tmux, "b");
    ASSERT_TRUE(tmux.wait_for("Weapons")) << tmux.screen();
    tmux.keys({"w"});
    ASSERT_TRUE(tmux.wait_for("ADD WEAPONS")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("WEAPON EQUIPMENT LIST")) << tmux.screen();
    tmux.keys({"Down", "Down", "Down", "Down", "Down", "Down", "Tab"});  // from the first
    for (int click = 1; click <= 3; ++click) tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("│ 1    │")) << tmux.screen();  // 1 ton left after three
    EXPECT_EQ(bells_noted(bells), 1);
    tmux.keys({"Enter"});
    ASSERT_TRUE(wait_for_bells(bells, 2)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("│ 1    │"), std::string::npos) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("ER PPC needs 6 tons and 2 critical slots; 1 ton and 26 slots left"))
        << tmux.screen();
    tmux.keys({"Tab", "Enter"});  // EXIT
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("ER PPC"), std::string::npos) << tmux.screen();
    escape_then(tmux, "e");
    ASSERT_TRUE(tmux.wait_for("Keep this design?")) << tmux.screen();
    tmux.keys({"n"});
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
    EXPECT_EQ(bells_noted(bells), 2);
}

INSTANTIATE_TEST_SUITE_P(Terminals, FoundryKeys,
                         testing::Values(Terminal{"xterm-256color", 25},
                                         Terminal{"xterm-256color", 24},
                                         Terminal{"screen-256color", 25},
                                         Terminal{"screen-256color", 24}, Terminal{"vt100", 25},
                                         Terminal{"vt100", 24}),
                         [](const testing::TestParamInfo<Terminal>& instance) {
                             return test_support::test_name_of(instance.param);
                         });

}  // namespace
