// Runs a child program directly, never through a shell, and waits for it.
#include "platform/child_program.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/console.hpp"

extern char** environ;

namespace forms {

namespace {

bool executable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Beside the running program first, then on PATH; empty when found nowhere.
std::filesystem::path locate(const std::string& program) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / program;
        if (executable(beside)) return beside;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // Only absolute folders: an empty or relative PATH entry would make the current
        // directory decide which program runs.
        const std::filesystem::path dir = dirs.substr(start, end - start);
        if (dir.is_absolute() && executable(dir / program)) return dir / program;
        start = end + 1;
    }
    return {};
}

void report_start_failure(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "Cannot start %s: %s\n", program.c_str(), reason.c_str());
    if (!::isatty(STDIN_FILENO)) return;
    std::fprintf(stderr, "Press any key to continue\n");
    std::fflush(stderr);
    platform::wait_for_key();
}

// While the child runs, Ctrl+C and Ctrl+\ are the child's to act on: the waiting
// program ignores them, the child starts with the default handling.
class ChildSignals {
  public:
    ChildSignals() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGINT, &ignore, &saved_int_);
        ::sigaction(SIGQUIT, &ignore, &saved_quit_);
        ::posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~ChildSignals() {
        ::posix_spawnattr_destroy(&attributes_);
        ::sigaction(SIGINT, &saved_int_, nullptr);
        ::sigaction(SIGQUIT, &saved_quit_, nullptr);
    }
    ChildSignals(const ChildSignals&) = delete;
    ChildSignals& operator=(const ChildSignals&) = delete;
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    struct sigaction saved_int_ {};
    struct sigaction saved_quit_ {};
    posix_spawnattr_t attributes_{};
};

}  // namespace

void SpawnRunner::run(const std::string& program) {
    const std::filesystem::path path = locate(program);
    if (path.empty()) {
        report_start_failure(program, "not found beside this program or on PATH");
        return;
    }
    std::string arg0 = program;
    std::vector<char*> argv{arg0.data(), nullptr};
    pid_t child = 0;
    int failed = 0;
    {
        const ChildSignals signals;
        failed = ::posix_spawn(&child, path.c_str(), nullptr, signals.attributes(), argv.data(),
                               environ);
        int status = 0;
        while (failed == 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (failed != 0) report_start_failure(program, std::strerror(failed));
}

}  // namespace forms
