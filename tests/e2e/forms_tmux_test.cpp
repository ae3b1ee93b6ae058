// The forms layer on a real terminal: the demo program under tmux, driven by send-keys
// and read back with capture-pane.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.hpp"

extern char** environ;

namespace {

std::filesystem::path demo_program() {
#ifdef FORMS_DEMO_PROGRAM
    if (std::filesystem::exists(FORMS_DEMO_PROGRAM)) return FORMS_DEMO_PROGRAM;
#endif
    return test_support::binary_dir() / "tests" / "forms_demo";
}

// Runs a command directly and returns what it printed. Its other streams go to
// /dev/null: a tmux server started by it must not hold the test's pipes open.
std::string run(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, out[0]);
    ::posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<std::string> copies = args;
    std::vector<char*> argv;
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; failed == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (failed == 0) ::waitpid(pid, &status, 0);
    return text;
}

// Starts a command whose output is not wanted, with every stream on /dev/null.
void start(const std::vector<std::string>& args) {
    std::vector<std::string> quiet{"sh", "-c", "exec \"$@\" >/dev/null 2>&1", "sh"};
    quiet.insert(quiet.end(), args.begin(), args.end());
    run(quiet);
}

// One tmux server of its own per test, always killed at the end.
class Tmux {
  public:
    Tmux(int rows, const std::string& shell_command) {
        static std::atomic<int> count{0};
        socket_ = "forms-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
        start({"tmux", "-u", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-x", "80",
               "-y", std::to_string(rows), "env", "LANG=C.UTF-8", "sh", "-c", shell_command});
    }
    ~Tmux() { run({"tmux", "-L", socket_, "kill-server"}); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    std::string screen() const { return run({"tmux", "-u", "-L", socket_, "capture-pane", "-p"}); }
    void keys(const std::vector<std::string>& keys) const {
        std::vector<std::string> args{"tmux", "-L", socket_, "send-keys"};
        args.insert(args.end(), keys.begin(), keys.end());
        run(args);
    }
    void resize(int cols, int rows) const {
        run({"tmux", "-L", socket_, "resize-window", "-x", std::to_string(cols), "-y",
             std::to_string(rows)});
    }
    // Polls the screen until `text` shows (or, with present false, is gone).
    bool wait_for(const std::string& text, bool present = true) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            if ((screen().find(text) != std::string::npos) == present) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    std::string socket_;
};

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

TEST(FormsTmux, DemoFormByKeysResizeChildFailureAndExit) {
    ASSERT_TRUE(std::filesystem::exists(demo_program())) << demo_program();
    test_support::TempDir dir;
    const Tmux tmux(25, demo_session(dir.path() / "pid", "forms_demo_no_such_program"));
    ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
    std::vector<std::string> rows = lines(tmux.screen());
    ASSERT_GE(rows.size(), 25u);
    EXPECT_NE(rows[0].find("═ FORMS DEMO ═"), std::string::npos) << rows[0];
    EXPECT_EQ(rows[1].rfind("║  File  Exit", 0), 0u) << rows[1];
    EXPECT_EQ(rows[24].rfind("╚═══", 0), 0u) << rows[24];

    tmux.keys({"Right", "Right"});
    EXPECT_TRUE(tmux.wait_for("│ 12 │")) << tmux.screen();
    tmux.keys({"Tab", "Down", "Down", "Down", "Down", "Down", "Down"});  // the list scrolls
    EXPECT_TRUE(tmux.wait_for("ENTRY 1 ", false)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("ENTRY 6"), std::string::npos);

    tmux.keys({"F10", "Enter", "n"});
    EXPECT_TRUE(tmux.wait_for("NOTE CHOSEN")) << tmux.screen();
    tmux.keys({"M-f"});  // reaches the program as Escape followed at once by "f"
    EXPECT_TRUE(tmux.wait_for("│ Note │")) << tmux.screen();
    tmux.keys({"Escape"});
    EXPECT_TRUE(tmux.wait_for("│ Note │", false)) << tmux.screen();

    tmux.resize(60, 20);
    EXPECT_TRUE(tmux.wait_for("Terminal too small: 80 x 25 needed")) << tmux.screen();
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.wait_for("PAINTS 1", false)) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("NOTE CHOSEN")) << tmux.screen();

    // RUN starts a program that does not exist: the reason shows, a key brings the form back.
    tmux.keys({"Tab", "Enter"});
    EXPECT_TRUE(tmux.wait_for("Cannot start forms_demo_no_such_program")) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("Press any key")) << tmux.screen();
    tmux.keys({"k"});
    EXPECT_TRUE(tmux.wait_for("Press any key", false)) << tmux.screen();
    EXPECT_TRUE(tmux.wait_for("FORMS DEMO")) << tmux.screen();

    tmux.keys({"M-x"});
    EXPECT_TRUE(tmux.wait_for("STATUS 0")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("TERMINAL RESTORED"), std::string::npos) << tmux.screen();
}

TEST(FormsTmux, TwentyFourRowsLeaveOffTheBottomFrameLine) {
    test_support::TempDir dir;
    const Tmux tmux(24, demo_session(dir.path() / "pid", "true"));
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
        const Tmux tmux(25, demo_session(dir.path() / "pid", "true"));
        ASSERT_TRUE(tmux.wait_for("PAINTS 1")) << tmux.screen();
        const pid_t pid = std::stoi(test_support::read_file(dir.path() / "pid"));
        ASSERT_GT(pid, 1);
        ::kill(pid, sig);
        EXPECT_TRUE(tmux.wait_for("STATUS " + std::to_string(128 + sig))) << tmux.screen();
        EXPECT_NE(tmux.screen().find("TERMINAL RESTORED"), std::string::npos) << tmux.screen();
    }
}

}  // namespace
