// The running program and its children: its own folder, signals set aside for a while,
// and waiting for a child that a signal keeps interrupting.
#include "platform/process.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/time.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

extern char** environ;

namespace {

volatile std::sig_atomic_t caught = 0;
extern "C" void count_signal(int) {
    caught = caught + 1;
}

// Installs `handler` for `signal` (no SA_RESTART: a blocking call returns EINTR) and puts
// back what was there when it ends.
class Handler {
  public:
    Handler(int signal, void (*handler)(int)) : signal_(signal) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &previous_);
    }
    ~Handler() { ::sigaction(signal_, &previous_, nullptr); }

  private:
    int signal_;
    struct sigaction previous_ {};
};

TEST(Process, ExecutableDirHoldsTheRunningProgram) {
    EXPECT_TRUE(std::filesystem::exists(platform::executable_dir() / "test_platform"));
}

TEST(Process, SignalsIgnoredWhileTheGuardLivesThenHandledAsBefore) {
    const Handler usr1(SIGUSR1, count_signal);
    const Handler usr2(SIGUSR2, count_signal);
    caught = 0;
    {
        const platform::SignalsIgnored outer{SIGUSR1, SIGUSR2};
        {
            const platform::SignalsIgnored inner{SIGUSR1};
            std::raise(SIGUSR1);
        }
        // The inner guard put back what it found: ignored, not the handler.
        std::raise(SIGUSR1);
        std::raise(SIGUSR2);
        EXPECT_EQ(caught, 0);
    }
    std::raise(SIGUSR1);
    std::raise(SIGUSR2);
    EXPECT_EQ(caught, 2);
}

TEST(Process, WaitForChildOutlastsInterruptionsAndGivesTheExitStatus) {
    const Handler alarm(SIGALRM, count_signal);
    caught = 0;
    // An alarm every 20 ms while the child sleeps 300 ms: the wait is interrupted often.
    const itimerval every_20ms{{0, 20'000}, {0, 20'000}};
    ::setitimer(ITIMER_REAL, &every_20ms, nullptr);
    char sh[] = "sh", flag[] = "-c", script[] = "sleep 0.3; exit 3";
    char* argv[] = {sh, flag, script, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ), 0);
    int status = 0;
    const int error = platform::wait_for_child(pid, status);
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_GT(caught, 0);  // the wait really was interrupted
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // A child already waited for is no child any more: the failure is told, not hidden.
    EXPECT_EQ(platform::wait_for_child(pid, status), ECHILD);
}

}  // namespace
