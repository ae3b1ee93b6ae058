// foundry in a window of GNU screen with screen's defaults (no alternate screen, its own
// handling of Escape), the screen shown in a tmux pane: Escape in a dialog acts at once,
// Alt with a letter works, and Exit leaves nothing of the frame in screen's window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::TmuxSession;

// A screen session of its own name, quit however the test ends (screen's server outlives
// the tmux pane it was started in).
struct ScreenSession {
    std::string name =
        "foundry-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    ~ScreenSession() { test_support::run_program_output({"screen", "-S", name, "-X", "quit"}); }
    static inline std::atomic<int> counter{0};
};

TEST(InGnuScreen, EscapeInADialogAltLettersAndExitLeavesNothing) {
    if (!fs::exists("/usr/bin/screen")) GTEST_SKIP() << "GNU screen is not installed";
    test_support::TempDir dir;
    dir.copy_data_files();
    fs::copy_file(test_support::source_dir() / "tests/e2e/xterm/clan_50_tons.fdy",
                  dir.path() / "mech.fdy");
    const ScreenSession screen;
    // No screenrc: screen's defaults. STY and TMUX of the test's own terminal are not
    // passed on.
    const TmuxSession tmux(dir.path(),
                           "unset STY TMUX; exec screen -c /dev/null -S " + screen.name +
                               " sh -c \"echo the shell was here; '" +
                               (test_support::binary_dir() / "foundry").string() +
                               "' mech.fdy; echo foundry ended \\$?; sleep 600\"",
                           80, 26);
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.screen();
    const std::string kept = test_support::read_file(dir.path() / "mech.fdy");

    // Escape alone closes the dialog at once, before any other key, and keeps nothing.
    tmux.keys({"M-b", "j"});
    ASSERT_TRUE(tmux.wait_for("JUMP JETS")) << tmux.screen();
    tmux.keys({"Right", "Right"});
    ASSERT_TRUE(tmux.wait_for("│ 2  │")) << tmux.screen();
    tmux.keys({"Escape"});
    EXPECT_TRUE(tmux.wait_until_gone("JUMP JETS", 2s)) << tmux.screen();
    EXPECT_EQ(test_support::read_file(dir.path() / "mech.fdy"), kept);

    // Alt with a letter, as screen passes it on: Escape and the letter.
    tmux.keys({"M-b", "a"});
    ASSERT_TRUE(tmux.wait_for("ARMOR TYPE SELECT")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("ARMOR TONNAGE")) << tmux.screen();
    tmux.keys({"End", "Enter"});
    ASSERT_TRUE(tmux.wait_until_gone("ARMOR TONNAGE")) << tmux.screen();

    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
    const std::string shown = tmux.screen();
    for (const char* part : {"═", "║", "MECH STAT'S", "TONNAGE"})
        EXPECT_EQ(shown.find(part), std::string::npos) << part << "\n" << shown;
    EXPECT_EQ(test_support::read_file(dir.path() / "mech.fdy"),
              kept + "armor FERRO-FIBROUS half-tons=18\n");
}

}  // namespace
