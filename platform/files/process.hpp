#pragma once
// The running program and the programs it starts: where it lives, what it does last when a
// signal ends it, signals it sets aside while a child runs, and waiting for a child to end.

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

namespace files {

// Directory of the running executable (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path executable_dir();

// A last step for when a signal ends the program. While any lives, SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and the crash signals SIGABRT, SIGSEGV, SIGBUS, SIGFPE and SIGILL run every
// registered step once and then end the program as the signal does by default (its exit
// status, and a core where the signal leaves one). A signal that was ignored when the first
// step came stays ignored. The step runs in the signal handler: it may only do what a
// handler may (write, tcsetattr, unlink), with what was made ready before.
class SignalExitStep {
  public:
    explicit SignalExitStep(void (*step)());
    ~SignalExitStep();
    SignalExitStep(const SignalExitStep&) = delete;
    SignalExitStep& operator=(const SignalExitStep&) = delete;

  private:
    std::size_t slot_;
};

// For a last step: the signal that is ending the program, 0 while none is.
int ending_signal();

// Ignores the signals while it lives; then their earlier handling is back.
class SignalsIgnored {
  public:
    explicit SignalsIgnored(std::initializer_list<int> signals);
    ~SignalsIgnored();
    SignalsIgnored(const SignalsIgnored&) = delete;
    SignalsIgnored& operator=(const SignalsIgnored&) = delete;

  private:
    std::vector<std::pair<int, struct sigaction>> saved_;
};

// Waits until the child `pid` has ended, however often a signal interrupts the wait, and
// stores its status as waitpid gives it. Returns 0, or the errno of a wait that failed.
int wait_for_child(pid_t pid, int& status);

}  // namespace files
