// Runs a child program directly, never through a shell, and waits for it.
#include "platform/child_program.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/process.hpp"

extern char** environ;

namespace forms {

namespace {

bool executable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Beside the running program first, then on PATH; empty when found nowhere.
std::filesystem::path locate(const std::string& program) {
    const std::filesystem::path own = platform::executable_dir();
    if (!own.empty() && executable(own / program)) return own / program;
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

ChildStartFailure start_failure(const std::string& program, const std::string& reason) {
    return ChildStartFailure("Cannot start " + program + ": " + reason);
}

// While the child runs, Ctrl+C and Ctrl+\ are the child's to act on: the waiting
// program ignores them, the child starts with the default handling.
class ChildSignals {
  public:
    ChildSignals() {
        ::posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGQUIT);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF);
    }
    ~ChildSignals() { ::posix_spawnattr_destroy(&attributes_); }
    ChildSignals(const ChildSignals&) = delete;
    ChildSignals& operator=(const ChildSignals&) = delete;
    const posix_spawnattr_t* attributes() const { return &attributes_; }

  private:
    const platform::SignalsIgnored ignored_{SIGINT, SIGQUIT};
    posix_spawnattr_t attributes_{};
};

}  // namespace

void SpawnRunner::run(const std::string& program) {
    run_child(program, {});
}

int run_child(const std::string& program, const std::vector<std::string>& arguments) {
    const std::filesystem::path path = locate(program);
    if (path.empty()) {
        throw start_failure(program, "not found beside this program or on PATH");
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int failed = 0;
    int status = 0;
    {
        const ChildSignals signals;
        failed = ::posix_spawn(&child, path.c_str(), nullptr, signals.attributes(), argv.data(),
                               environ);
        if (failed == 0) platform::wait_for_child(child, status);
    }
    if (failed != 0) throw start_failure(program, std::strerror(failed));
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace forms
