// Runs a child program directly, never through a shell, and waits for it.
#include "platform/files/child_program.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/process.hpp"

extern char** environ;

namespace files {

namespace {

bool executable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Beside the running program first, then on PATH; empty when found nowhere.
std::filesystem::path locate(const std::string& program) {
    const std::filesystem::path own = files::executable_dir();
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
    const files::SignalsIgnored ignored_{SIGINT, SIGQUIT};
    posix_spawnattr_t attributes_{};
};

// The child's standard input reads nothing and its output goes into a pipe: it cannot wait
// for a key or draw over the forms.
class ChildFiles {
  public:
    ChildFiles() {
        if (::pipe2(report_, O_CLOEXEC) != 0) {
            report_[0] = report_[1] = -1;
            return;
        }
        ::posix_spawn_file_actions_init(&actions_);
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions_, report_[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions_, report_[1], STDERR_FILENO);
        ready_ = true;
    }
    ~ChildFiles() {
        if (ready_) ::posix_spawn_file_actions_destroy(&actions_);
        close_writing_end();
        if (report_[0] >= 0) ::close(report_[0]);
    }
    ChildFiles(const ChildFiles&) = delete;
    ChildFiles& operator=(const ChildFiles&) = delete;

    bool ready() const { return ready_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    void close_writing_end() {
        if (report_[1] >= 0) ::close(report_[1]);
        report_[1] = -1;
    }
    // What the child writes until it ends, and its status as waitpid gives it; only the
    // last part is kept, where the reason of a failure stands. A program the child left
    // running that still holds the pipe is not waited for. Returns 0 or the errno of a
    // wait that failed.
    int read_report(pid_t child, std::string& report, int& status) const {
        constexpr std::size_t kept = 8192;
        constexpr int look_for_end_ms = 100;
        char bytes[4096];
        bool ended = false;
        for (;;) {
            pollfd readable{report_[0], POLLIN, 0};
            const int ready = ::poll(&readable, 1, ended ? 0 : look_for_end_ms);
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0) {
                const ssize_t n = ::read(report_[0], bytes, sizeof bytes);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;  // everyone has closed the pipe
                report.append(bytes, static_cast<std::size_t>(n));
                if (report.size() > 2 * kept) report.erase(0, report.size() - kept);
                continue;
            }
            if (ended || ready < 0) break;
            const pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child) ended = true;
            if (done < 0 && errno != EINTR) return errno;
        }
        if (report.size() > kept) report.erase(0, report.size() - kept);
        return ended ? 0 : files::wait_for_child(child, status);
    }

  private:
    int report_[2] = {-1, -1};
    posix_spawn_file_actions_t actions_{};
    bool ready_ = false;
};

}  // namespace

ChildResult SpawnRunner::run(const std::string& program) {
    return run_child(program, {});
}

ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments) {
    const std::filesystem::path path = locate(program);
    if (path.empty()) {
        throw start_failure(program, "not found beside this program or on PATH");
    }
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ChildFiles files;
    if (!files.ready()) throw start_failure(program, std::strerror(errno));
    ChildResult result;
    pid_t child = 0;
    int status = 0;
    {
        const ChildSignals signals;
        const int failed = ::posix_spawn(&child, path.c_str(), files.actions(),
                                         signals.attributes(), argv.data(), environ);
        if (failed != 0) throw start_failure(program, std::strerror(failed));
        files.close_writing_end();
        const int wait_failed = files.read_report(child, result.report, status);
        if (wait_failed != 0) throw start_failure(program, std::strerror(wait_failed));
    }
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    else
        result.exit_status = WEXITSTATUS(status);
    return result;
}

}  // namespace files
