// The forms layer on a real terminal: the demo program under tmux, driven by send-keys
// and read back with capture-pane.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/forms/palette.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

std::filesystem::path demo_program() {
#ifdef FORMS_DEMO_PROGRAM
    if (std::filesystem::exists(FORMS_DEMO_PROGRAM)) return FORMS_DEMO_PROGRAM;
#endif
    return test_support::binary_dir() / "tests" / "forms_demo";
}

// The demo between a check that the terminal settings come back as they were, and its
// exit status; the pid goes to a file so a test can signal the demo itself.
std::string demo_session(const std::filesystem::path& pid_file, const std::string& child) {
    return "before=$(stty -g); sh -c 'echo $$ > \"$0\"; exec \"$1\" \"$2\"' '" + pid_file.string() +
           "' '" + demo_program().string() + "' '" + child +
           "'; status=$?; after=$(stty -g); "
           "if [ \"$before\" = \"$after\" ]; then echo TERMINAL RESTORED; else echo TERMINAL "
           "CHANGED; fi; echo STATUS $status; sleep 600";
}

std::vector<std::string> lines(const std::string& screen) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = screen.find('\n', start)) != std::string::npos; start = end + 1)
        result.push_back(screen.substr(start, end - start));
    return result;
}

// What a cell looks like on the terminal: foreground, background (after reverse video)
// and bold. -1 and -2 are the terminal's default foreground and background.
using CellLook = std::tuple<int, int, bool>;

// The look of the first character of `text` in a capture with escape sequences.
CellLook look_of(const std::string& captured, const std::string& text) {
    int fg = -1, bg = -2;
    bool reverse = false, bold = false;
    std::string plain;
    std::vector<CellLook> looks;
    for (std::size_t i = 0; i < captured.size();) {
        if (captured[i] == '\x1b' && i + 1 < captured.size() && captured[i + 1] == '[') {
            const std::size_t end = captured.find('m', i);
            std::vector<int> codes;
            std::string number;
            for (std::size_t k = i + 2; k <= end; ++k) {
                if (k == end || captured[k] == ';') {
                    codes.push_back(number.empty() ? 0 : std::stoi(number));
                    number.clear();
                } else {
                    number += captured[k];
                }
            }
            for (std::size_t k = 0; k < codes.size(); ++k) {
                const int c = codes[k];
                const bool bright = c >= 90;
                if (c == 0) {
                    std::tie(fg, bg, reverse, bold) = std::tuple{-1, -2, false, false};
                } else if (c == 1 || c == 22) {
                    bold = c == 1;
                } else if (c == 7 || c == 27) {
                    reverse = c == 7;
                } else if (c == 39) {
                    fg = -1;
                } else if (c == 49) {
                    bg = -2;
                } else if ((c == 38 || c == 48) && k + 2 < codes.size() && codes[k + 1] == 5) {
                    (c == 38 ? fg : bg) = codes[k + 2];
                    k += 2;
                } else if (c / 10 == 3 || c / 10 == 9) {
                    fg = c % 10 + (bright ? 8 : 0);
                } else if (c / 10 == 4 || c / 10 == 10) {
                    bg = c % 10 + (bright ? 8 : 0);
                }
            }
            i = end + 1;
            continue;
        }
        plain += captured[i++];
        looks.push_back(reverse ? CellLook{bg, fg, bold} : CellLook{fg, bg, bold});
    }
    const std::size_t at = plain.find(text);
    return at == std::string::npos ? CellLook{-3, -3, false} : looks[at];
}

// Polls until the selected entry looks different from the others.
bool selection_visible(const test_support::TmuxSession& tmux) {
    for (int i = 0; i < 100; ++i) {
        const std::string captured = tmux.screen_with_attributes();
        if (look_of(captured, "ENTRY 1") != look_of(captured, "ENTRY 2")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(FormsTmux, SelectedListEntryStandsOutWithAndWithoutColours) {
    for (const std::string term : {"vt100", "xterm", "xterm-256color"}) {
        SCOPED_TRACE(term);
        test_support::TempDir dir;
        const test_support::TmuxSession tmux(
            dir.path(), "export TERM=" + term + "; " + demo_session(dir.path() / "pid", "true"));
        ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
        tmux.keys({"Tab", "Down"});  // the list takes the focus and selects its first entry
        EXPECT_TRUE(selection_visible(tmux)) << tmux.screen_with_attributes();
        tmux.keys({"Tab"});
        EXPECT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
        EXPECT_TRUE(selection_visible(tmux)) << tmux.screen_with_attributes();
        tmux.keys({"M-x"});
        EXPECT_TRUE(tmux.wait_for("TERMINAL RESTORED")) << tmux.screen();
    }
}

// Polls until the first character of `text` has the look `wanted`.
bool look_appears(const test_support::TmuxSession& tmux, const std::string& text,
                  const CellLook& wanted) {
    for (int i = 0; i < 100; ++i) {
        if (look_of(tmux.screen_with_attributes(), text) == wanted) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A role's colours as a terminal of 256 colours shows them.
CellLook xterm_look(forms::Role role) {
    // Black, light grey, bright white and blue in the xterm's numbering.
    constexpr int xterm_number[forms::colour_count] = {0, 7, 15, 4};
    const forms::ColourPair colours = forms::palette(role);
    return CellLook{xterm_number[static_cast<int>(colours.fg)],
                    xterm_number[static_cast<int>(colours.bg)], false};
}

TEST(FormsTmux, EveryRoleShowsInItsPaletteColours) {
    test_support::TempDir dir;
    const test_support::TmuxSession tmux(
        dir.path(), "export TERM=xterm-256color; " + demo_session(dir.path() / "pid", "true"));
    ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
    tmux.keys({"Tab", "Down"});  // the list takes the focus and selects its first entry
    ASSERT_TRUE(look_appears(tmux, "ENTRY 1", xterm_look(forms::Role::Focus)))
        << tmux.screen_with_attributes();
    const std::string focused = tmux.screen_with_attributes();
    const struct {
        const char* text;
        forms::Role role;
    } cases[] = {{"VALUE", forms::Role::MainScreen},
                 {"ile", forms::Role::Menu},  // "File" after its marked letter
                 {"ENTRY 2", forms::Role::List}};
    for (const auto& c : cases) EXPECT_EQ(look_of(focused, c.text), xterm_look(c.role)) << c.text;
    tmux.keys({"Tab"});
    EXPECT_TRUE(look_appears(tmux, "ENTRY 1", xterm_look(forms::Role::Selection)))
        << tmux.screen_with_attributes();
    tmux.keys({"M-x"});
    EXPECT_TRUE(tmux.wait_for("TERMINAL RESTORED")) << tmux.screen();
}

// Home and End arrive in either of the usual encodings, whatever the terminal type claims
// (tmux and screen send "\e[1~" and "\e[4~" even to a program told it runs in an xterm).
TEST(FormsTmux, HomeAndEndMoveTheScrollBarOnEveryTerminalType) {
    for (const std::string term : {"xterm", "xterm-256color", "tmux-256color"}) {
        SCOPED_TRACE(term);
        test_support::TempDir dir;
        const test_support::TmuxSession tmux(
            dir.path(), "export TERM=" + term + "; " + demo_session(dir.path() / "pid", "true"));
        ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
        tmux.keys({"End"});
        EXPECT_TRUE(tmux.wait_for("│ 50 │")) << tmux.screen();
        tmux.keys({"Home"});
        EXPECT_TRUE(tmux.wait_for("│ 0  │")) << tmux.screen();
        tmux.keys({"M-x"});
        EXPECT_TRUE(tmux.wait_for("TERMINAL RESTORED")) << tmux.screen();
    }
}

TEST(FormsTmux, DemoFormByKeysResizeChildFailureAndExit) {
    ASSERT_TRUE(std::filesystem::exists(demo_program())) << demo_program();
    test_support::TempDir dir;
    const test_support::TmuxSession tmux(
        dir.path(), demo_session(dir.path() / "pid", "forms_demo_no_such_program"), 80, 25);
    ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
    std::vector<std::string> rows = lines(tmux.screen());
    ASSERT_GE(rows.size(), 25u);
    EXPECT_NE(rows[0].find("═ FORMS DEMO ═"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1].rfind("║  File  Exit", 0), 0u) << rows[1];
    EXPECT_EQ(rows[24].rfind("╚═══", 0), 0u) << rows[24];

    tmux.keys({"Right", "Right"});
    EXPECT_TRUE(tmux.wait_for("│ 12 │")) << tmux.screen();
    tmux.keys({"Tab", "Down", "Down", "Down", "Down", "Down", "Down"});  // the list scrolls
    EXPECT_TRUE(tmux.wait_until_gone("ENTRY 1 ")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("ENTRY 6"), std::string::npos);

    tmux.keys({"F10", "Enter", "n"});
    EXPECT_TRUE(tmux.wait_for("NOTE CHOSEN")) << tmux.screen();
    tmux.keys({"M-f"});  // reaches the program as Escape followed at once by "f"
    EXPECT_TRUE(tmux.wait_for("│ Note │")) << tmux.screen();
    tmux.keys({"Escape"});
    EXPECT_TRUE(tmux.wait_until_gone("│ Note │")) << tmux.screen();

    tmux.resize(36, 20);
    // The message in the lines its width needs.
    EXPECT_TRUE(tmux.wait_for("now 36 x 20")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Terminal too small: 40 x 12 needed,"), std::string::npos)
        << tmux.screen();
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_until_gone("PAINTS 1")) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("NOTE CHOSEN")) << tmux.screen();

    // RUN starts a program that does not exist: the reason shows, a key brings the form back.
    tmux.keys({"Tab", "Enter"});
    EXPECT_TRUE(tmux.wait_for("Cannot start forms_demo_no_such_program")) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("Press any key")) << tmux.screen();
    tmux.keys({"k"});
    EXPECT_TRUE(tmux.wait_until_gone("Press any key")) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("FORMS DEMO")) << tmux.screen();

    tmux.keys({"M-x"});
    EXPECT_TRUE(tmux.wait_for("STATUS 0")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("TERMINAL RESTORED"), std::string::npos) << tmux.screen();
}

TEST(FormsTmux, TwentyFourRowsLeaveOffTheBottomFrameLine) {
    test_support::TempDir dir;
    const test_support::TmuxSession tmux(dir.path(), demo_session(dir.path() / "pid", "true"), 80,
                                         24);
    ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
    EXPECT_EQ(tmux.screen().find("too small"), std::string::npos);
    EXPECT_EQ(tmux.screen().find("╚"), std::string::npos);
    tmux.keys({"Left"});
    EXPECT_TRUE(tmux.wait_for("│ 9  │")) << tmux.screen();
    // A child that runs: the form comes back redrawn and painted.
    tmux.keys({"Tab", "Tab", "Enter"});
    EXPECT_TRUE(tmux.wait_for("PAINTS 2")) << tmux.screen();
    tmux.keys({"M-x"});
    EXPECT_TRUE(tmux.wait_for("TERMINAL RESTORED")) << tmux.screen();
}

TEST(FormsTmux, SignalsRestoreTheTerminal) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        test_support::TempDir dir;
        const test_support::TmuxSession tmux(dir.path(), demo_session(dir.path() / "pid", "true"),
                                             80, 25);
        ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
        const pid_t pid = std::stoi(test_support::read_file(dir.path() / "pid"));
        ASSERT_GT(pid, 1);
        ::kill(pid, sig);
        EXPECT_TRUE(tmux.wait_for("STATUS " + std::to_string(128 + sig))) << tmux.screen();
        EXPECT_NE(tmux.screen().find("TERMINAL RESTORED"), std::string::npos) << tmux.screen();
    }
}

// Outside a UTF-8 locale the frames are drawn in the terminal's line-drawing set, and with
// plain characters where the terminal has none (tmux shows the set's letters between SO and
// SI in a capture with attributes).
TEST(FormsTmux, FramesFallBackToTheLineDrawingSetOrPlainCharacters) {
    const test_support::TempDir dir;
    // An xterm without the line-drawing set, compiled into a terminfo folder of the test's.
    dir.write("plain.src",
              "foundry-plain|xterm without line drawing,\n"
              "\tacsc@, enacs@, rmacs@, smacs@, use=xterm,\n");
    test_support::run_program_output({"tic", "-x", "-o", (dir.path() / "terminfo").string(),
                                      (dir.path() / "plain.src").string()});
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "terminfo")) << "tic failed";
    const struct {
        const char* locale;
        const char* term;
        const char* corner;  // the top left corner and the line beside it
    } cases[] = {
        {"C.UTF-8", "xterm", "╔═══"},
        {"C", "xterm", "\x0elqqq"},
        {"C", "foundry-plain", "+---"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + ", " + c.term);
        const test_support::TmuxSession tmux(
            dir.path(), "export LC_ALL=" + std::string(c.locale) + " TERM=" + c.term +
                            " TERMINFO='" + (dir.path() / "terminfo").string() + "'; " +
                            demo_session(dir.path() / "pid", "true"));
        ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
        const std::string captured = tmux.screen_with_attributes();
        const std::string top_row = captured.substr(0, captured.find('\n'));
        EXPECT_NE(top_row.find(c.corner), std::string::npos) << top_row;
        EXPECT_NE(tmux.screen().find("FORMS DEMO"), std::string::npos) << tmux.screen();
        tmux.keys({"M-x"});
        EXPECT_TRUE(tmux.wait_for("TERMINAL RESTORED")) << tmux.screen();
    }
}

}  // namespace
