// The running program and its children: its own folder, the last steps when a signal ends
// it, signals set aside for a while, and waiting for a child that a signal keeps
// interrupting.
#include "platform/files/process.hpp"

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/test_support.hpp"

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
    EXPECT_TRUE(std::filesystem::exists(files::executable_dir() / "test_platform"));
}

// ---------------------------------------------------------------------------------------
// The last steps, each run in a child process that the signal ends.

int step_pipe = -1;
extern "C" void note_step() {
    [[maybe_unused]] const ssize_t n = ::write(step_pipe, "s", 1);
}

struct Ending {
    int status = 0;
    bool step_ran = false;
};

// Runs `body` in a child with no core to leave; how it ended, and whether the step wrote.
Ending in_child(const std::function<void()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        step_pipe = fds[1];
        ::prctl(PR_SET_DUMPABLE, 0);
        body();
        ::_exit(0);
    }
    ::close(fds[1]);
    Ending ending;
    char byte = 0;
    ending.step_ran = ::read(fds[0], &byte, 1) == 1;
    ::close(fds[0]);
    ::waitpid(pid, &ending.status, 0);
    return ending;
}

// Touches memory that cannot be touched: a real fault, not a raised signal.
void fault() {
    void* page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile char*>(page) = 1;
}

// Calls itself until no stack is left; the handler still has one.
volatile bool no_end = true;
int overflow(int depth) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return (no_end ? overflow(depth + 1) : 0) + frame[0];
}

TEST(Process, EndingSignalsRunTheStepsThenEndAsTheSignalDoes) {
    const struct {
        const char* how;
        int sig;
        std::function<void()> end;
    } cases[] = {
        {"SIGINT", SIGINT, [] { std::raise(SIGINT); }},
        {"SIGTERM", SIGTERM, [] { std::raise(SIGTERM); }},
        {"SIGHUP", SIGHUP, [] { std::raise(SIGHUP); }},
        {"SIGQUIT", SIGQUIT, [] { std::raise(SIGQUIT); }},
        {"SIGBUS", SIGBUS, [] { std::raise(SIGBUS); }},
        {"SIGFPE", SIGFPE, [] { std::raise(SIGFPE); }},
        {"SIGILL", SIGILL, [] { std::raise(SIGILL); }},
        {"abort", SIGABRT, [] { std::abort(); }},
        {"a fault", SIGSEGV, fault},
        {"a stack overflow", SIGSEGV, [] { overflow(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        const Ending ending = in_child([&] {
            const files::SignalExitStep step(note_step);
            c.end();
        });
        ASSERT_TRUE(WIFSIGNALED(ending.status)) << ending.status;
        EXPECT_EQ(WTERMSIG(ending.status), c.sig);
        EXPECT_TRUE(ending.step_ran);
    }
}

TEST(Process, NoStepOnceTheyAreGoneNorForASignalIgnoredBefore) {
    const Ending after = in_child([] {
        { const files::SignalExitStep step(note_step); }
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(after.status));
    EXPECT_EQ(WTERMSIG(after.status), SIGTERM);
    EXPECT_FALSE(after.step_ran);

    // Started with SIGHUP ignored (nohup): it still does nothing; SIGTERM still ends it.
    const Ending ignored = in_child([] {
        std::signal(SIGHUP, SIG_IGN);
        const files::SignalExitStep step(note_step);
        std::raise(SIGHUP);
        std::raise(SIGTERM);
    });
    ASSERT_TRUE(WIFSIGNALED(ignored.status));
    EXPECT_EQ(WTERMSIG(ignored.status), SIGTERM);
    EXPECT_TRUE(ignored.step_ran);
}

TEST(Process, SignalsIgnoredWhileTheGuardLivesThenHandledAsBefore) {
    const Handler usr1(SIGUSR1, count_signal);
    const Handler usr2(SIGUSR2, count_signal);
    caught = 0;
    {
        const files::SignalsIgnored outer{SIGUSR1, SIGUSR2};
        {
            const files::SignalsIgnored inner{SIGUSR1};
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
    const int error = files::wait_for_child(pid, status);
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    EXPECT_EQ(error, 0);
    EXPECT_GT(caught, 0);  // the wait really was interrupted
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // A child already waited for is no child any more: the failure is told, not hidden.
    EXPECT_EQ(files::wait_for_child(pid, status), ECHILD);
}

}  // namespace
