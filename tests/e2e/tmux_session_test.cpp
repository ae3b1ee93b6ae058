// The tmux harness leaves nothing behind: the server of a session ends and its socket goes,
// whether the session ends in the test or the test process is killed (CTest's timeout).
#include "support/tmux_session.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool server_answers(const std::string& socket) {
    return test_support::run_program_output({"tmux", "-S", socket, "list-sessions", "-F", "up"}) ==
           "up\n";
}

// Whether the server at `socket` is gone, and its socket with it, within a few seconds.
bool gone_soon(const std::string& socket) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server_answers(socket) || fs::exists(socket)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

TEST(TmuxSession, EndingTheSessionEndsItsServerAndRemovesItsSocket) {
    const test_support::TempDir dir;
    std::string socket;
    {
        const test_support::TmuxSession tmux(dir.path(), "sleep 60");
        socket = tmux.socket();
        ASSERT_TRUE(server_answers(socket));
    }
    EXPECT_FALSE(server_answers(socket));
    EXPECT_FALSE(fs::exists(socket));
}

TEST(TmuxSession, AKilledTestLeavesNoServerRunning) {
    const test_support::TempDir dir;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    // A test process of its own, killed while its session runs, as a timeout kills one.
    const pid_t test = ::fork();
    if (test == 0) {
        ::close(report[0]);
        const test_support::TmuxSession tmux(dir.path(), "sleep 60");
        const std::string socket = tmux.socket() + "\n";
        if (::write(report[1], socket.data(), socket.size()) < 0) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(report[1]);
    std::string socket;
    char c = 0;
    while (::read(report[0], &c, 1) == 1 && c != '\n') socket += c;
    ::close(report[0]);
    ASSERT_FALSE(socket.empty());
    EXPECT_TRUE(server_answers(socket));
    ::kill(test, SIGKILL);
    ::waitpid(test, nullptr, 0);
    EXPECT_TRUE(gone_soon(socket)) << socket;
}

}  // namespace
