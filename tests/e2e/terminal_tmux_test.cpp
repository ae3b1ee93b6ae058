// The real foundry on the terminal under tmux, on the terminal types and sizes users have:
// keys in the common encodings whatever TERM says, Ctrl+Z and fg, the screen centred on a
// larger terminal, and no frame left behind on any way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"
#include "support/vt_screen.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TmuxSession;

struct Terminal {
    std::string type;
    int cols;
    int rows;
};

// Every terminal type on both sizes the screen works on.
std::vector<Terminal> terminals() {
    std::vector<Terminal> all;
    for (const char* type : {"xterm-256color", "screen-256color", "vt100"})
        for (const int rows : {25, 24}) all.push_back({type, 80, rows});
    return all;
}

std::string name(const Terminal& t) {
    return t.type + " " + std::to_string(t.cols) + "x" + std::to_string(t.rows);
}

void PrintTo(const Terminal& t, std::ostream* out) {
    *out << name(t);
}

// The name as a test's name may be: letters, digits and underscores.
std::string test_name(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return out;
}

fs::path foundry() {
    return test_support::binary_dir() / "foundry";
}

// foundry in `dir` (data files copied in), its pid in the file "pid", its exit status
// shown after it (the shell lives through the Ctrl+C or Ctrl+\ that ends foundry, and no
// core is left).
// `before` runs first in the pane, `after` once foundry has ended.
std::string foundry_command(const Terminal& t, const fs::path& dir, const std::string& before = "",
                            const std::string& after = "") {
    return "export TERM=" + t.type + "; " + before +
           "trap : INT QUIT; ulimit -c 0; sh -c 'echo $$ > \"$0\"; exec \"$1\"' '" +
           (dir / "pid").string() + "' '" + foundry().string() + "'; echo foundry ended $?; " +
           after + "sleep 600";
}

// foundry under tmux in a folder of its own that holds the data files.
struct FoundryInTmux {
    explicit FoundryInTmux(const Terminal& t, const std::string& before = "",
                           const std::string& after = "")
        : tmux(with_data_files(dir), foundry_command(t, dir.path(), before, after), t.cols,
               t.rows) {}
    int pid() const { return std::stoi(test_support::read_file(dir.path() / "pid")); }
    static const fs::path& with_data_files(const test_support::TempDir& dir) {
        dir.copy_data_files();
        return dir.path();
    }
    test_support::TempDir dir;
    const TmuxSession tmux;
};

// From the credits to the weight dialog; on to the main screen with the default choices.
void to_weight_dialog(const TmuxSession& tmux) {
    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    tmux.keys({"Enter"});
    ASSERT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.screen();
}

// From the weight dialog, its scroll bar focused, to the main screen.
void weight_to_main_screen(const TmuxSession& tmux) {
    tmux.keys({"Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("MAKE SELECTIONS")) << tmux.screen();
    tmux.keys({"BTab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("WALK SPEED")) << tmux.screen();
    tmux.keys({"Tab", "Enter"});
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.screen();
}

void to_main_screen(const TmuxSession& tmux) {
    to_weight_dialog(tmux);
    weight_to_main_screen(tmux);
}

// Function keys, Home and End, Page Up and Down, Shift+Tab, Insert and Delete arrive as
// tmux sends them, which is not what terminfo says for vt100.
TEST(TerminalTmux, KeysInTheCommonEncodingsWorkWhateverTermSays) {
    for (const Terminal& t : terminals()) {
        SCOPED_TRACE(name(t));
        const FoundryInTmux session(t);
        const TmuxSession& tmux = session.tmux;
        to_weight_dialog(tmux);
        for (const auto& [key, shown] : {std::pair{"End", "│ 100│"},
                                         {"PageUp", "│ 90 │"},
                                         {"Home", "│ 20 │"},
                                         {"PageDown", "│ 30 │"},
                                         {"Right", "│ 35 │"},
                                         {"Left", "│ 30 │"}}) {
            tmux.keys({key});
            ASSERT_TRUE(tmux.wait_for(shown)) << key << "\n" << tmux.screen();
        }
        // Understood and ignored; then Shift+Tab brings the focus back from OK to the bar.
        tmux.keys({"IC", "DC", "F5", "Tab", "BTab", "Right"});
        ASSERT_TRUE(tmux.wait_for("│ 35 │")) << tmux.screen();
        weight_to_main_screen(tmux);
        tmux.keys({"F10", "Enter"});
        EXPECT_TRUE(tmux.wait_for("Lam conv")) << tmux.screen();
        tmux.keys({"Escape"});
        EXPECT_TRUE(tmux.wait_until_gone("Lam conv")) << tmux.screen();
    }
}

// With the Build options menu open, Ctrl+Z and fg: the menu is back at once and the first
// keys after fg are read right (Down Down Enter is the third entry, Jump jets).
TEST(TerminalTmux, AfterCtrlZAndFgTheScreenIsBackAndKeysAreReadRight) {
    for (const Terminal& t : terminals()) {
        SCOPED_TRACE(name(t));
        test_support::TempDir dir;
        dir.copy_data_files();
        const TmuxSession tmux(dir.path(),
                               "export TERM=" + t.type + " PS1='job$ '; exec bash --norc -i",
                               t.cols, t.rows);
        ASSERT_TRUE(tmux.wait_for("job$")) << tmux.screen();
        tmux.keys({"'" + foundry().string() + "'", "Enter"});
        to_main_screen(tmux);
        tmux.keys({"F10", "Enter"});
        ASSERT_TRUE(tmux.wait_for("Lam conv")) << tmux.screen();
        tmux.keys({"C-z"});
        ASSERT_TRUE(tmux.wait_for("Stopped")) << tmux.screen();
        ASSERT_TRUE(tmux.wait_until_gone("Lam conv")) << tmux.screen();
        tmux.keys({"fg", "Enter"});
        ASSERT_TRUE(tmux.wait_for("Lam conv")) << tmux.screen();
        tmux.keys({"Down", "Down", "Enter"});
        EXPECT_TRUE(tmux.wait_for("JUMP JETS")) << tmux.screen();
        EXPECT_EQ(tmux.screen().find("HEAT SINKS"), std::string::npos) << tmux.screen();
    }
}

// The row and column where `text` stands on the screen, or -1, -1.
std::pair<int, int> position_of(const std::string& screen, const std::string& text) {
    int row = 0;
    for (std::size_t start = 0; start < screen.size(); ++row) {
        const std::size_t end = std::min(screen.find('\n', start), screen.size());
        const std::string line = screen.substr(start, end - start);
        if (const std::size_t at = line.find(text); at != std::string::npos) {
            int col = 0;  // cells, not bytes: the frame characters take three bytes each
            for (std::size_t i = 0; i < at; ++i)
                if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++col;
            return {row, col};
        }
        start = end + 1;
    }
    return {-1, -1};
}

// Under a shell without job control Ctrl+Z cannot stop the program: the screen stays, the
// keys go on working.
TEST(TerminalTmux, CtrlZWithoutJobControlLeavesTheScreenAsItWas) {
    for (const Terminal& t : terminals()) {
        SCOPED_TRACE(name(t));
        const FoundryInTmux session(t);
        const TmuxSession& tmux = session.tmux;
        ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
        tmux.keys({"C-z", "Enter"});
        ASSERT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.screen();
        // The whole dialog, each part in its place, and nothing of the credits.
        const std::string screen = tmux.screen();
        EXPECT_EQ(position_of(screen, "╔"), std::pair(5, 21)) << screen;
        EXPECT_EQ(position_of(screen, "║    SELECT MECH WEIGHT"), std::pair(7, 21)) << screen;
        EXPECT_EQ(position_of(screen, "╚"), std::pair(17, 21)) << screen;
        EXPECT_EQ(screen.find("CONTINUE"), std::string::npos) << screen;
    }
}

// A click as xterm reports it in its extended form (from 1).
std::vector<std::string> click_at(int row, int col) {
    std::vector<std::string> keys = {"-H"};
    for (const char c :
         "\x1b[<0;" + std::to_string(col + 1) + ";" + std::to_string(row + 1) + "M") {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        keys.push_back(hex);
    }
    return keys;
}

// The weight dialog's frame begins on row 5, column 21 of the screen; on a larger terminal
// the screen is centred, the too-small message names the size that works, and clicks land
// where the screen shows them. Each terminal a test of its own, so that CTest runs them side
// by side.
class LargerTerminal : public testing::TestWithParam<Terminal> {};

TEST_P(LargerTerminal, ShowsTheScreenCentred) {
    const Terminal& t = GetParam();
    const FoundryInTmux session(t);
    const TmuxSession& tmux = session.tmux;
    to_weight_dialog(tmux);
    const int top = t.rows > 25 ? (t.rows - 25) / 2 : 0;
    const int left = (t.cols - 80) / 2;
    const std::string screen = tmux.screen();
    EXPECT_EQ(position_of(screen, "╔"), std::pair(5 + top, 21 + left)) << screen;
    // Left of the dialog the screen is black where the terminal has colours (tmux leaves
    // out the blanks that end a line, so only those before the frame are seen).
    if (t.type != "vt100") {
        test_support::VtScreen shown(t.rows, t.cols);
        for (const char c : tmux.screen_with_attributes())
            shown.feed(c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1));
        for (const int col : {0, 20 + left}) EXPECT_EQ(shown.pen_at(5 + top, col).bg, 0) << col;
    }
    tmux.resize(39, t.rows);
    EXPECT_TRUE(tmux.wait_for(" 39 x " + std::to_string(t.rows))) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Terminal too small: 40 x 12 needed, now"), std::string::npos)
        << tmux.screen();
    // Too narrow for the message on one line: it is read whole on two.
    tmux.resize(30, 10);
    EXPECT_TRUE(tmux.wait_for("needed, now 30 x 10")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Terminal too small: 40 x 12\n"), std::string::npos)
        << tmux.screen();
    tmux.resize(t.cols, t.rows);
    EXPECT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.screen();

    const auto ok = position_of(tmux.screen(), " OK ");
    tmux.keys(click_at(ok.first, ok.second + 1));
    EXPECT_TRUE(tmux.wait_for("MAKE SELECTIONS")) << tmux.screen();
}

std::vector<Terminal> usual_and_larger_terminals() {
    std::vector<Terminal> all = terminals();
    for (const char* type : {"xterm-256color", "screen-256color", "vt100"})
        all.push_back({type, 101, 31});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Terminals, LargerTerminal, testing::ValuesIn(usual_and_larger_terminals()),
                         [](const testing::TestParamInfo<Terminal>& instance) {
                             return test_name(name(instance.param));
                         });

// Every way out leaves the shell's screen without the forms, also where the terminal has no
// alternate screen to go back from, with the cursor shown and the mouse and the keypad
// given back; the exit status is the signal's where one ended the program. Each way on each
// terminal a test of its own.
struct WayOut {
    const char* way;
    int status;
};

void PrintTo(const WayOut& way_out, std::ostream* out) {
    *out << way_out.way;
}

class WayOutOfTheTerminal : public testing::TestWithParam<std::tuple<Terminal, WayOut>> {};

TEST_P(WayOutOfTheTerminal, LeavesTheTerminalAsItWas) {
    const auto& [t, way_out] = GetParam();
    const auto& [way, status] = way_out;
    const FoundryInTmux session(t);
    const TmuxSession& tmux = session.tmux;
    to_main_screen(tmux);
    const std::string how = way;
    const auto send = [&](int sig) { ::kill(session.pid(), sig); };
    if (how == "Exit")
        tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    else if (how == "Ctrl+C")
        tmux.keys({"C-c"});
    else if (how == "Ctrl+\\")
        tmux.keys({"C-\\"});
    else
        send(how == "SIGTERM" ? SIGTERM : how == "SIGABRT" ? SIGABRT : SIGSEGV);
    ASSERT_TRUE(tmux.wait_for("foundry ended " + std::to_string(status))) << tmux.screen();
    const std::string screen = tmux.screen();
    EXPECT_EQ(screen.find("MECH STAT'S"), std::string::npos) << screen;
    EXPECT_EQ(screen.find("═"), std::string::npos) << screen;
    EXPECT_EQ(tmux.pane_format("#{alternate_on} #{cursor_flag} #{mouse_any_flag} "
                               "#{mouse_sgr_flag} #{keypad_cursor_flag}"),
              "0 1 0 0 0");
}

INSTANTIATE_TEST_SUITE_P(Terminals, WayOutOfTheTerminal,
                         testing::Combine(testing::ValuesIn(terminals()),
                                          testing::Values(WayOut{"Exit", 0},
                                                          WayOut{"SIGTERM", 128 + SIGTERM},
                                                          WayOut{"Ctrl+C", 128 + SIGINT},
                                                          WayOut{"Ctrl+\\", 128 + SIGQUIT},
                                                          WayOut{"SIGABRT", 128 + SIGABRT},
                                                          WayOut{"SIGSEGV", 128 + SIGSEGV})),
                         [](const testing::TestParamInfo<std::tuple<Terminal, WayOut>>& instance) {
                             return test_name(name(std::get<0>(instance.param)) + " " +
                                              std::get<1>(instance.param).way);
                         });

// A terminal type that cannot show forms is refused with what is wrong, nothing drawn: one
// without cursor addressing, one terminfo does not know, none at all.
TEST(TerminalTmux, ATerminalTypeThatCannotShowFormsIsRefused) {
    const struct {
        const char* type;
        const char* said;
    } cases[] = {
        {"dumb", "foundry: Cannot use the terminal (it cannot place the cursor)"},
        {"nosuchterm", "foundry: Cannot use the terminal: unknown terminal type \"nosuchterm\""},
        {"", "foundry: Cannot use the terminal (TERM is not set)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const FoundryInTmux session({c.type, 80, 25});
        const TmuxSession& tmux = session.tmux;
        ASSERT_TRUE(tmux.wait_for("foundry ended 1")) << tmux.screen();
        EXPECT_NE(tmux.screen().find(c.said), std::string::npos) << tmux.screen();
    }
}

}  // namespace

namespace {

// The pane's terminal, as another program on it would open it.
int open_pane_terminal(const TmuxSession& tmux) {
    return ::open(tmux.pane_format("#{pane_tty}").c_str(), O_RDWR | O_NOCTTY);
}

// Ctrl+S is a key like any other: it stops neither the screen nor the ways out, and the
// terminal's flow control is back after; output stopped before the program began, or by
// someone else meanwhile, stops no way out either.
TEST(TerminalTmux, FlowControlStopsNeitherTheScreenNorTheWaysOut) {
    const Terminal t{"xterm-256color", 80, 25};
    const std::string flow_after = "stty -a | grep -o -e ' -*ixon' -e ' -*ixoff'; ";
    {
        SCOPED_TRACE("Ctrl+S, a few KB of type-ahead, then Ctrl+C");
        const FoundryInTmux session(t, "stty ixon ixoff; ", flow_after);
        const TmuxSession& tmux = session.tmux;
        to_weight_dialog(tmux);
        tmux.keys({"C-s", "End"});
        ASSERT_TRUE(tmux.wait_for("│ 100│")) << tmux.screen();
        tmux.keys({"C-s"});
        tmux.keys({"-l", std::string(4096, 'x')});
        tmux.keys({"C-c"});
        ASSERT_TRUE(tmux.wait_for("foundry ended 130")) << tmux.screen();
        // The settings found at the start are back.
        EXPECT_TRUE(tmux.wait_for(" ixon\n ixoff")) << tmux.screen();
    }
    {
        SCOPED_TRACE("output stopped by Ctrl+S before the program began");
        test_support::TempDir dir;
        dir.copy_data_files();
        const TmuxSession tmux(dir.path(), "stty ixon; PS1='job$ ' exec sh -i", t.cols, t.rows);
        ASSERT_TRUE(tmux.wait_for("job$")) << tmux.screen();
        tmux.keys({"C-s", "'" + foundry().string() + "'", "Enter"});
        EXPECT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    }
    {
        SCOPED_TRACE("output stopped meanwhile, then SIGTERM");
        const FoundryInTmux session(t);
        const TmuxSession& tmux = session.tmux;
        to_weight_dialog(tmux);
        const int fd = open_pane_terminal(tmux);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::tcflow(fd, TCOOFF), 0);
        ::kill(session.pid(), SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        const auto gone = [&] { return ::kill(session.pid(), 0) != 0; };
        while (!gone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::tcflow(fd, TCOON);
        ::close(fd);
        EXPECT_TRUE(gone()) << "foundry still runs after SIGTERM";
        EXPECT_TRUE(tmux.wait_for("foundry ended 143")) << tmux.screen();
    }
}

// The peak memory of a running process, in KiB.
long peak_memory_kib(int pid) {
    const std::string status = test_support::read_file("/proc/" + std::to_string(pid) + "/status");
    const std::size_t at = status.find("VmHWM:");
    return at == std::string::npos ? -1 : std::stol(status.substr(at + 6));
}

// Only the 80 x 25 screen is drawn, so memory does not grow with the size the terminal
// reports, however large.
TEST(TerminalTmux, AHugeTerminalSizeTakesNoMoreMemory) {
    for (const int size : {10000, 46341, 65535}) {
        SCOPED_TRACE(size);
        const Terminal t{"xterm-256color", 80, 25};
        const std::string n = std::to_string(size);
        const FoundryInTmux session(t, "stty rows " + n + " cols " + n + "; ");
        const TmuxSession& tmux = session.tmux;
        // Started and drawn (the frame lands somewhere on tmux's own 80 x 25), then asked
        // to go: the restore is written and the program ends.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        ASSERT_TRUE(fs::exists(session.dir.path() / "pid"));
        ASSERT_EQ(::kill(session.pid(), 0), 0) << tmux.screen();
        const long peak = peak_memory_kib(session.pid());
        EXPECT_GT(peak, 0);
        EXPECT_LT(peak, 64 * 1024);
        ::kill(session.pid(), SIGTERM);
        EXPECT_TRUE(tmux.wait_for("foundry ended 143")) << tmux.screen();
    }
}

}  // namespace

namespace {

// After the pane grew while the program ran, Exit leaves none of the frame above the
// shell's prompt, and the shell's own lines are back.
TEST(TerminalTmux, ExitAfterThePaneGrewLeavesNothingOfTheFrame) {
    const Terminal t{"xterm-256color", 80, 25};
    const FoundryInTmux session(t, "echo the shell was here; ");
    const TmuxSession& tmux = session.tmux;
    to_main_screen(tmux);
    tmux.resize(100, 35);
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.screen();
    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
    const std::string screen = tmux.screen();
    for (const char* part : {"═", "║", "│", "MECH STAT'S", "TONNAGE"})
        EXPECT_EQ(screen.find(part), std::string::npos) << part << "\n" << screen;
    EXPECT_NE(screen.find("the shell was here"), std::string::npos) << screen;
}

}  // namespace

namespace {

// On a terminal smaller than the screen a click acts on what is shown where it is shown.
TEST(TerminalTmux, ASmallerTerminalTakesClicksWhereTheyAreShown) {
    for (const Terminal& t : {Terminal{"xterm-256color", 60, 18}, Terminal{"vt100", 40, 12}}) {
        SCOPED_TRACE(name(t));
        const FoundryInTmux session(t);
        const TmuxSession& tmux = session.tmux;
        to_weight_dialog(tmux);
        const auto ok = position_of(tmux.screen(), " OK ");
        ASSERT_GE(ok.first, 0) << tmux.screen();
        tmux.keys(click_at(ok.first, ok.second + 1));
        // The technology dialog, around its focused button.
        EXPECT_TRUE(tmux.wait_for("CLAN MECH")) << tmux.screen();
    }
}

}  // namespace
