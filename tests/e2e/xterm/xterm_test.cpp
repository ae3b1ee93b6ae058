// foundry in a real xterm with xterm's default settings, on a virtual X display of its own:
// Alt with a letter as xterm sends it (the eighth bit: a UTF-8 character, or one byte where
// the locale is not UTF-8), Alt+Backspace and Ctrl+R, a click, F10 and resizes, all sent
// through XTEST as a user's keyboard and mouse. What happened is read from the design file
// and from the program's terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::read_file;

// Polls until `done` holds; false when the timeout passes first.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// A program in the background, ended by its process id however the test ends: SIGTERM,
// then SIGKILL if it is still there after a while; SIGTERM too when the test process is
// killed (a timeout), so that no X server or xterm is left running.
class Background {
  public:
    // Output goes to `log`; with `report_fd`, the program's descriptor 3 is that one.
    Background(const std::vector<std::string>& argv, const fs::path& log, int report_fd = -1) {
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                           O_WRONLY | O_CREAT | O_APPEND, 0644);
        ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        if (report_fd >= 0) ::posix_spawn_file_actions_adddup2(&actions, report_fd, 3);
        std::vector<std::string> line = {"setpriv", "--pdeathsig", "TERM", "--"};
        line.insert(line.end(), argv.begin(), argv.end());
        std::vector<char*> args;
        for (const std::string& arg : line) args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        if (::posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        ::posix_spawn_file_actions_destroy(&actions);
    }
    ~Background() {
        if (running()) ::kill(pid_, SIGTERM);
        if (!ended_within(3s)) {
            ::kill(pid_, SIGKILL);
            ended_within(3s);
        }
    }
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }
    bool running() const { return pid_ > 0 && !ended_; }
    // Waits for the program to end by itself.
    bool ended_within(std::chrono::milliseconds timeout) {
        return eventually(
            [&] {
                if (!running()) return true;
                int status = 0;
                ended_ = ::waitpid(pid_, &status, WNOHANG) == pid_;
                return ended_;
            },
            timeout);
    }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

// Xvfb on a display number it finds free itself; without a display, why it has none.
class VirtualDisplay {
  public:
    explicit VirtualDisplay(const fs::path& log) : log_(log) {
        int report[2];
        if (::pipe(report) != 0) return;
        server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "3", "-nolisten", "tcp",
                                                 "-noreset", "-screen", "0", "1280x1024x24"},
                        log, report[1]);
        ::close(report[1]);
        std::string number;
        pollfd ready{report[0], POLLIN, 0};
        char c = 0;
        while (::poll(&ready, 1, 10'000) > 0 && ::read(report[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(report[0]);
        if (c == '\n' && !number.empty()) display_ = ":" + number;
    }
    const std::string& display() const { return display_; }
    std::string failure() const {
        if (!server_ || !server_->started()) return "Xvfb could not be run";
        return "Xvfb named no display: " +
               (fs::exists(log_) ? read_file(log_) : std::string("(no output)"));
    }

  private:
    fs::path log_;
    std::optional<Background> server_;
    std::string display_;
};

// xdotool on the display in DISPLAY; none of its waits may outlast the test's patience.
std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"timeout", "15", "xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::string out = test_support::run_program_output(argv);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

// The state of the terminal the program reads from.
struct TerminalState {
    bool forms = false;  // set up for the forms: no line editing
    int cols = 0;
    int rows = 0;
};

std::optional<TerminalState> terminal_of(pid_t pid) {
    const std::string tty = "/proc/" + std::to_string(pid) + "/fd/0";
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    termios settings{};
    winsize size{};
    std::optional<TerminalState> state;
    if (::tcgetattr(fd, &settings) == 0 && ::ioctl(fd, TIOCGWINSZ, &size) == 0)
        state = TerminalState{(settings.c_lflag & ICANON) == 0, size.ws_col, size.ws_row};
    ::close(fd);
    return state;
}

// A 50-ton clan mech with the set-up done: foundry opens it on the main screen.
const std::string fixture_name = "clan_50_tons.fdy";

// foundry on the design in a terminal (xterm unless named) started as a user starts it: no
// resources of the user's or of this machine's user, only the terminal's own defaults.
class XtermFoundry {
  public:
    XtermFoundry(const test_support::TempDir& dir, const std::string& locale,
                 const std::string& terminal = "xterm")
        : dir_(dir.path()),
          xterm_({"env", "-u", "XAPPLRESDIR", "-u", "XUSERFILESEARCHPATH", "-u", "LC_ALL", "-u",
                  "LC_CTYPE", "HOME=" + dir_.string(), "XENVIRONMENT=/dev/null", "LANG=" + locale,
                  terminal, "-e", "sh", (dir_ / "run.sh").string(),
                  (test_support::binary_dir() / "foundry").string(), fixture_name},
                 dir_ / "xterm.log") {}

    // Writes the script the xterm runs: foundry's pid in "pid", its exit status in "status".
    static void prepare(const test_support::TempDir& dir) {
        dir.copy_data_files();
        fs::copy_file(test_support::source_dir() / "tests/e2e/xterm" / fixture_name,
                      dir.path() / fixture_name);
        dir.write("run.sh",
                  "cd \"$(dirname \"$0\")\"\n"
                  "sh -c 'echo $$ > pid; exec \"$@\"' sh \"$@\"\n"
                  "echo $? > status.part && mv status.part status\n");
    }

    // Waits for the window and for foundry to have taken its terminal, then gives the
    // window the keyboard.
    ::testing::AssertionResult started() {
        window_ = xdotool({"search", "--sync", "--pid", std::to_string(xterm_.pid())});
        if (window_.empty()) return ::testing::AssertionFailure() << "no xterm window";
        if (!eventually([&] { return foundry_pid() > 0; }))
            return ::testing::AssertionFailure() << "foundry did not start";
        if (!eventually([&] {
                const auto state = terminal_of(foundry_pid());
                return state && state->forms;
            }))
            return ::testing::AssertionFailure() << "foundry did not take its terminal";
        xdotool({"windowfocus", "--sync", window_});
        return ::testing::AssertionSuccess();
    }

    // Key names as X calls them ("alt+b", "Return", "F10").
    void keys(const std::vector<std::string>& names) const {
        std::vector<std::string> args{"key", "--delay", "30"};
        args.insert(args.end(), names.begin(), names.end());
        xdotool(args);
    }

    // A click of the first button on the cell at `row`, `col` of the terminal (from 0).
    void click(int row, int col) const {
        const auto state = terminal_of(foundry_pid());
        if (!state) return;
        std::string geometry = xdotool({"getwindowgeometry", "--shell", window_});
        const auto value = [&](const std::string& name) {
            const std::size_t at = geometry.find(name + "=");
            return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + name.size() + 1);
        };
        // xterm's cells fill its window but for an inner border of 2 pixels.
        constexpr int border = 2;
        const int cell_width = (value("WIDTH") - 2 * border) / state->cols;
        const int cell_height = (value("HEIGHT") - 2 * border) / state->rows;
        xdotool({"mousemove", "--window", window_,
                 std::to_string(border + col * cell_width + cell_width / 2),
                 std::to_string(border + row * cell_height + cell_height / 2), "click", "1"});
    }

    // Resizes the window to `cols` x `rows` cells, as a window manager does when the user
    // drags its corner; true once foundry's terminal has that size.
    bool resize(int cols, int rows) const {
        xdotool({"windowsize", "--usehints", window_, std::to_string(cols), std::to_string(rows)});
        return eventually([&] {
            const auto state = terminal_of(foundry_pid());
            return state && state->cols == cols && state->rows == rows;
        });
    }

    std::optional<TerminalState> terminal() const { return terminal_of(foundry_pid()); }
    std::string design() const { return read_file(dir_ / fixture_name); }
    // The design file once it ends with `line`; what it holds when the timeout passes first.
    std::string design_ending_with(const std::string& line) const {
        std::string now;
        eventually([&] { return (now = design()).ends_with(line + "\n"); });
        return now;
    }
    std::optional<int> exit_status() const {
        if (!eventually([&] { return fs::exists(dir_ / "status"); })) return std::nullopt;
        return std::atoi(read_file(dir_ / "status").c_str());
    }
    bool xterm_ended() { return xterm_.ended_within(10s); }

  private:
    pid_t foundry_pid() const {
        return fs::exists(dir_ / "pid") ? std::atoi(read_file(dir_ / "pid").c_str()) : 0;
    }

    fs::path dir_;
    Background xterm_;
    std::string window_;
};

// The screen's places the clicks aim at, on the 80 x 25 screen.
constexpr std::pair heat_sinks_ok{14, 37};
constexpr std::pair build_options{1, 3};
constexpr std::pair lam_conversion{6, 4};

class InXterm : public testing::TestWithParam<const char*> {};

TEST_P(InXterm, AltLettersAClickF10AndResizesWorkAsTheUserExpects) {
    test_support::TempDir dir;
    const VirtualDisplay x(dir.path() / "xvfb.log");
    if (x.display().empty()) GTEST_SKIP() << x.failure();
    ::setenv("DISPLAY", x.display().c_str(), 1);
    XtermFoundry::prepare(dir);
    XtermFoundry foundry(dir, GetParam());
    ASSERT_TRUE(foundry.started()) << read_file(dir.path() / "xterm.log");
    // xterm's own size: the screen without its last frame line.
    ASSERT_EQ(foundry.terminal()->rows, 24);
    const std::string kept = foundry.design();

    // Alt+B opens Build options and A its Armor; Enter takes the first type, End the most
    // armor, Enter on the scroll bar presses OK.
    foundry.keys({"alt+b", "a", "Return", "End", "Return"});
    ASSERT_EQ(foundry.design_ending_with("armor FERRO-FIBROUS half-tons=18"),
              kept + "armor FERRO-FIBROUS half-tons=18\n");

    // Alt with a capital letter does the same; a click presses OK.
    foundry.keys({"alt+shift+b", "h", "Right"});
    foundry.click(heat_sinks_ok.first, heat_sinks_ok.second);
    ASSERT_TRUE(foundry.design_ending_with("heat-sinks 1").ends_with("\nheat-sinks 1\n"));

    // F10 highlights the bar; Enter opens Build options, the third entry is Jump jets.
    foundry.keys({"F10", "Return", "Down", "Down", "Return", "Right", "Return"});
    ASSERT_TRUE(
        foundry.design_ending_with("jump-jets 1").ends_with("\nheat-sinks 1\njump-jets 1\n"));

    // Too small, the screen takes no keys; larger, it stands centred and clicks land on it.
    const std::string before_resize = foundry.design();
    ASSERT_TRUE(foundry.resize(36, 10));
    foundry.keys({"alt+b", "l"});
    std::this_thread::sleep_for(500ms);
    ASSERT_EQ(foundry.design(), before_resize);
    ASSERT_TRUE(foundry.resize(100, 32));
    const int top = (32 - 25) / 2, left = (100 - 80) / 2;
    foundry.click(top + build_options.first, left + build_options.second);
    foundry.click(top + lam_conversion.first, left + lam_conversion.second);
    ASSERT_EQ(foundry.design_ending_with("lam-conversion"), before_resize + "lam-conversion\n");

    // Alt+Backspace, as xterm sends it in the locale, undoes the conversion; Ctrl+R redoes it.
    foundry.keys({"alt+BackSpace"});
    ASSERT_EQ(foundry.design_ending_with("jump-jets 1"), before_resize);
    foundry.keys({"ctrl+r"});
    ASSERT_EQ(foundry.design_ending_with("lam-conversion"), before_resize + "lam-conversion\n");

    // Exit, chosen by its first letter with the bar highlighted, ends foundry and its xterm.
    foundry.keys({"F10", "e"});
    EXPECT_EQ(foundry.exit_status(), 0);
    EXPECT_TRUE(foundry.xterm_ended());
    EXPECT_EQ(foundry.design(), kept +
                                    "armor FERRO-FIBROUS half-tons=18\n"
                                    "heat-sinks 1\n"
                                    "jump-jets 1\n"
                                    "lam-conversion\n");
    ::unsetenv("DISPLAY");
}

// rxvt-unicode with its defaults sends Alt as Escape first. Escape in a dialog acts at once,
// whatever comes after it.
TEST(InRxvtUnicode, AltLettersEscapeInADialogAndExit) {
    if (!fs::exists("/usr/bin/urxvt")) GTEST_SKIP() << "rxvt-unicode is not installed";
    test_support::TempDir dir;
    const VirtualDisplay x(dir.path() / "xvfb.log");
    if (x.display().empty()) GTEST_SKIP() << x.failure();
    ::setenv("DISPLAY", x.display().c_str(), 1);
    XtermFoundry::prepare(dir);
    XtermFoundry foundry(dir, "C.UTF-8", "urxvt");
    ASSERT_TRUE(foundry.started()) << read_file(dir.path() / "xterm.log");
    const std::string kept = foundry.design();

    foundry.keys({"alt+b", "a", "Return", "End", "Return"});
    ASSERT_EQ(foundry.design_ending_with("armor FERRO-FIBROUS half-tons=18"),
              kept + "armor FERRO-FIBROUS half-tons=18\n");
    // Two jump jets, then Escape: nothing is kept; the next keys belong to the main screen.
    foundry.keys({"alt+b", "j", "Right", "Right", "Escape"});
    std::this_thread::sleep_for(300ms);
    foundry.keys({"alt+b", "h", "Right", "Return"});
    ASSERT_EQ(foundry.design_ending_with("heat-sinks 1"),
              kept + "armor FERRO-FIBROUS half-tons=18\nheat-sinks 1\n");
    foundry.keys({"F10", "e"});
    EXPECT_EQ(foundry.exit_status(), 0);
    EXPECT_TRUE(foundry.xterm_ended());
    ::unsetenv("DISPLAY");
}

// UTF-8: Alt+B arrives as U+00E2 in two bytes; otherwise as the one byte 0xE2.
INSTANTIATE_TEST_SUITE_P(Locales, InXterm, testing::Values("C.UTF-8", "C"),
                         [](const testing::TestParamInfo<const char*>& instance) {
                             return std::string(instance.param) == "C" ? "OneByte" : "Utf8";
                         });

}  // namespace
