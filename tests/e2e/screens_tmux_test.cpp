// The real foundry under tmux: F1 and ? show the keys of the screen and a key gives it back,
// Ctrl+L repaints what another program wrote over the screen, the technology dialog opens
// showing what CONTINUE commits, and letters and Enter work the weapons lists.
#include <gtest/gtest.h>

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

std::string foundry_command(const Terminal& t) {
    return std::string("export TERM=") + t.term + "; '" +
           (test_support::binary_dir() / "foundry").string() + "'; echo foundry ended $?; sleep 60";
}

// Longer than the program waits after Escape for the rest of a key's sequence.
void pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
}

// The screen settles: two captures a pause apart agree.
std::string settled(const TmuxSession& tmux) {
    std::string before = tmux.screen();
    for (;;) {
        pause();
        std::string now = tmux.screen();
        if (now == before) return now;
        before = std::move(now);
    }
}

// The golden screen as a terminal of `rows` shows it.
std::string golden_on(const std::string& name, int rows) {
    const std::string text =
        test_support::read_file(test_support::source_dir() / "tests/golden" / name);
    std::string shown;
    std::size_t at = 0;
    for (int row = 0; row < rows && at < text.size(); ++row) {
        const std::size_t end = text.find('\n', at);
        shown += text.substr(at, end - at + 1);
        at = end + 1;
    }
    return shown;
}

// Whether a line of `screen` holds `keys` and, after them, `what`.
bool row_shown(const std::string& screen, const std::string& keys, const std::string& what) {
    for (std::size_t at = screen.find(keys); at != std::string::npos;
         at = screen.find(keys, at + 1)) {
        const std::size_t end = screen.find('\n', at);
        if (screen.substr(at, end - at).find(what) != std::string::npos) return true;
    }
    return false;
}

// `open` (F1 or ?) shows the screen's keys, among them `keys` and what they do; a key puts
// the help away and the screen is as it was.
void help_shows(const TmuxSession& tmux, const std::string& open, const std::string& keys,
                const std::string& what) {
    const std::string before = settled(tmux);
    tmux.keys({open});
    ASSERT_TRUE(tmux.wait_for("Press any key to go back")) << tmux.screen();
    EXPECT_TRUE(row_shown(tmux.screen(), keys, what)) << tmux.screen();
    tmux.keys({"x"});
    ASSERT_TRUE(tmux.wait_until_gone("Press any key to go back")) << tmux.screen();
    EXPECT_EQ(settled(tmux), before);
}

class FoundryScreens : public testing::TestWithParam<Terminal> {};

TEST_P(FoundryScreens, HelpRedrawTechnologyBoxesAndListKeys) {
    const Terminal& t = GetParam();
    test_support::TempDir dir;
    dir.copy_data_files();
    const TmuxSession tmux(dir.path(), foundry_command(t), 80, t.rows);
    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    help_shows(tmux, "F1", "Ctrl+C", "end the program at once");
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.screen();
    help_shows(tmux, "F1", "Enter on the scroll bar", "press the dialog's OK button");
    tmux.keys({"Enter"});  // 20 tons

    // The boxes show the held choices at once; what another program writes over the screen
    // stays until Ctrl+L, which brings back exactly the dialog.
    ASSERT_TRUE(tmux.wait_for("MAKE SELECTIONS")) << tmux.screen();
    const std::string technology = golden_on("screens/select_engine.txt", t.rows);
    EXPECT_EQ(settled(tmux), technology);
    tmux.write_to_terminal("\x1b[2J\x1b[5;5HWRITTEN OVER\x1b[12;30Hby another program");
    ASSERT_TRUE(tmux.wait_for("WRITTEN OVER")) << tmux.screen();
    tmux.keys({"C-l"});
    ASSERT_TRUE(tmux.wait_until_gone("WRITTEN OVER")) << tmux.screen();
    EXPECT_EQ(settled(tmux), technology);
    tmux.keys({"BTab", "Enter"});  // CONTINUE
    ASSERT_TRUE(tmux.wait_for("WALK SPEED")) << tmux.screen();
    tmux.keys({"Right", "Enter"});
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("TYPE:  CLAN"), std::string::npos) << tmux.screen();
    help_shows(tmux, "?", "P, R, E, bar highlighted", "Print, Restart, Exit");

    // The catalog: f is FLAMER, Enter adds it twice; e goes on from there to ECM SUITE.
    tmux.keys({"M-b"});
    ASSERT_TRUE(tmux.wait_for("Weapons")) << tmux.screen();
    tmux.keys({"w"});
    ASSERT_TRUE(tmux.wait_for("ADD WEAPONS")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("WEAPON EQUIPMENT LIST")) << tmux.screen();
    help_shows(tmux, "F1", "Enter on the list", "press ADD for the selected entry");
    tmux.keys({"f", "Enter", "Enter", "e", "Enter", "Tab", "Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    std::string screen = tmux.screen();
    const std::size_t flamer = screen.find("FLAMER");
    ASSERT_NE(flamer, std::string::npos) << screen;
    EXPECT_NE(screen.find("FLAMER", flamer + 1), std::string::npos) << screen;
    EXPECT_NE(screen.find("ECM SUITE"), std::string::npos) << screen;

    // The mounted list: e is ECM SUITE, Enter removes it.
    tmux.keys({"M-b"});
    ASSERT_TRUE(tmux.wait_for("Weapons")) << tmux.screen();
    tmux.keys({"w"});
    ASSERT_TRUE(tmux.wait_for("REMOVE WEAPONS")) << tmux.screen();
    tmux.keys({"Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("WEIGHT")) << tmux.screen();
    tmux.keys({"e", "Enter", "Tab", "Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    screen = settled(tmux);
    EXPECT_EQ(screen.find("ECM SUITE"), std::string::npos) << screen;
    EXPECT_NE(screen.find("FLAMER"), std::string::npos) << screen;

    tmux.keys({"Escape"});
    pause();
    tmux.keys({"e"});
    ASSERT_TRUE(tmux.wait_for("Keep this design?")) << tmux.screen();
    tmux.keys({"n"});
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
}

INSTANTIATE_TEST_SUITE_P(Terminals, FoundryScreens,
                         testing::Values(Terminal{"xterm-256color", 25}, Terminal{"vt100", 24}),
                         [](const testing::TestParamInfo<Terminal>& instance) {
                             return test_support::test_name_of(instance.param);
                         });

}  // namespace
