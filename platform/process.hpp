#pragma once
// The running program and the programs it starts: where it lives, signals it sets aside
// while a child runs, and waiting for a child to end.

#include <signal.h>
#include <sys/types.h>

#include <filesystem>
#include <initializer_list>
#include <utility>
#include <vector>

namespace platform {

// Directory of the running executable (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path executable_dir();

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

}  // namespace platform
