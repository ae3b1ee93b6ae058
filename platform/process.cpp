/*
 * Resolves the running executable's directory through /proc, ignores signals for the length of a
 * scope, and reaps a child by its pid.
 */
#include "platform/process.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <system_error>

namespace platform {

std::filesystem::path executable_dir() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return self.parent_path();
}

SignalsIgnored::SignalsIgnored(std::initializer_list<int> signals) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : signals) {
        struct sigaction previous {};
        ::sigaction(signal, &ignore, &previous);
        saved_.emplace_back(signal, previous);
    }
}

SignalsIgnored::~SignalsIgnored() {
    // Undone last to first, so a signal listed twice ends with the handling it had before the
    // first change.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        ::sigaction(it->first, &it->second, nullptr);
}

int wait_for_child(pid_t pid, int& status) {
    // Only an interrupted wait is repeated; ECHILD, say, is returned at once.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return errno;
    return 0;
}

}  // namespace platform
