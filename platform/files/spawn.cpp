#include "platform/files/spawn.hpp"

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
#include <optional>
#include <system_error>

#include "platform/files/descriptor.hpp"
#include "platform/files/process.hpp"

extern char** environ;

namespace files {

namespace {

bool executable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Beside the running program first, then on PATH; empty when found nowhere.
std::filesystem::path beside_this_program(const std::string& program) {
    const std::filesystem::path own = executable_dir();
    if (!own.empty() && executable(own / program)) return own / program;
    const char* path = std::getenv("PATH");
    const std::string_view dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string_view::npos) end = dirs.size();
        // Only absolute folders: an empty or relative PATH entry would make the current
        // directory decide which program runs.
        const std::filesystem::path dir = dirs.substr(start, end - start);
        if (dir.is_absolute() && executable(dir / program)) return dir / program;
        start = end + 1;
    }
    return {};
}

// The signals the waiting program ignores (Ctrl+C and Ctrl+\ while a child runs, a broken
// pipe while it writes to one) are back to their defaults in the child, and none is
// blocked; a handled signal is reset by the exec itself.
class ChildAttributes {
  public:
    ChildAttributes() {
        ::posix_spawnattr_init(&attributes_);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGINT, SIGQUIT, SIGPIPE}) sigaddset(&defaults, signal);
        ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
        sigset_t none;
        sigemptyset(&none);
        ::posix_spawnattr_setsigmask(&attributes_, &none);
        ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~ChildAttributes() { ::posix_spawnattr_destroy(&attributes_); }
    ChildAttributes(const ChildAttributes&) = delete;
    ChildAttributes& operator=(const ChildAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &attributes_; }

  private:
    posix_spawnattr_t attributes_{};
};

class FileActions {
  public:
    FileActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    void open_null_input() {
        ::posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    void use_as(int fd, int standard) {
        ::posix_spawn_file_actions_adddup2(&actions_, fd, standard);
    }
    const posix_spawn_file_actions_t* get() const { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_{};
};

struct Pipe {
    Pipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) throw std::system_error(errno, std::generic_category());
        read.emplace(ends[0]);
        write.emplace(ends[1]);
    }
    std::optional<Descriptor> read;
    std::optional<Descriptor> write;
};

// Writes the input as the child takes it and reads what it reports, both at once, so
// that neither side waits on a full pipe; then waits for it to end. Only the report's last
// part is kept, where the reason of a failure stands. A program the child left running
// that still holds the report pipe is not waited for. Returns 0 or the errno of a wait
// that failed.
int follow(pid_t child, std::optional<Descriptor>& input, std::string_view bytes,
           std::optional<Descriptor>& report, ChildResult& result, int& status) {
    constexpr std::size_t kept = 8192;
    constexpr int look_for_end_ms = 100;
    if (input && bytes.empty()) input.reset();
    bool ended = false;
    char buffer[4096];
    while (input || report) {
        pollfd fds[2];
        nfds_t count = 0;
        if (input) fds[count++] = {input->get(), POLLOUT, 0};
        if (report) fds[count++] = {report->get(), POLLIN, 0};
        const int ready = ::poll(fds, count, ended ? 0 : look_for_end_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) {
            if (ended) break;
            const pid_t done = ::waitpid(child, &status, WNOHANG);
            if (done == child) ended = true;
            if (done < 0 && errno != EINTR) return errno;
            continue;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0) continue;
            if (input && fds[i].fd == input->get()) {
                const ssize_t n = ::write(input->get(), bytes.data(), bytes.size());
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                if (n <= 0) {  // it stopped reading
                    result.input_taken = false;
                    input.reset();
                    continue;
                }
                bytes.remove_prefix(static_cast<std::size_t>(n));
                if (bytes.empty()) input.reset();
            } else if (report && fds[i].fd == report->get()) {
                const ssize_t n = ::read(report->get(), buffer, sizeof buffer);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) {  // everyone has closed it
                    report.reset();
                    continue;
                }
                result.report.append(buffer, static_cast<std::size_t>(n));
                if (result.report.size() > 2 * kept)
                    result.report.erase(0, result.report.size() - kept);
            }
        }
    }
    if (result.report.size() > kept) result.report.erase(0, result.report.size() - kept);
    return ended ? 0 : wait_for_child(child, status);
}

}  // namespace

ChildResult SpawnRunner::run(const ChildProgram& child) {
    std::filesystem::path path = child.program;
    if (child.found == ChildProgram::Found::BesideThisProgram) {
        path = beside_this_program(child.program);
        if (path.empty())
            throw ChildStartFailure(child.program, "not found beside this program or on PATH");
    }
    std::vector<std::string> words{child.program};
    words.insert(words.end(), child.arguments.begin(), child.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::optional<Pipe> input;
    std::optional<Pipe> report;
    FileActions actions;
    try {
        if (!child.input.empty()) input.emplace();
        if (child.output != ChildProgram::Output::Inherited) report.emplace();
    } catch (const std::system_error& error) {
        throw ChildStartFailure(child.program, std::strerror(error.code().value()));
    }
    if (input)
        actions.use_as(input->read->get(), STDIN_FILENO);
    else
        actions.open_null_input();
    if (report) {
        if (child.output == ChildProgram::Output::Reported)
            actions.use_as(report->write->get(), STDOUT_FILENO);
        actions.use_as(report->write->get(), STDERR_FILENO);
    }

    // Ctrl+C and Ctrl+\ are for the child (a printer that hangs), and a child that stops
    // reading its input makes the write fail, not this program end.
    const SignalsIgnored ignored{SIGINT, SIGQUIT, SIGPIPE};
    const ChildAttributes attributes;
    pid_t pid = 0;
    const int failed = child.found == ChildProgram::Found::OnPath
                           ? ::posix_spawnp(&pid, path.c_str(), actions.get(), attributes.get(),
                                            argv.data(), environ)
                           : ::posix_spawn(&pid, path.c_str(), actions.get(), attributes.get(),
                                           argv.data(), environ);
    if (failed != 0) throw ChildStartFailure(child.program, std::strerror(failed));
    // The child's ends are its own now.
    std::optional<Descriptor> no_input;
    std::optional<Descriptor> no_report;
    std::optional<Descriptor>& to_child = input ? input->write : no_input;
    std::optional<Descriptor>& from_child = report ? report->read : no_report;
    if (input) {
        input->read.reset();
        ::fcntl(to_child->get(), F_SETFL, ::fcntl(to_child->get(), F_GETFL) | O_NONBLOCK);
    }
    if (report) report->write.reset();
    ChildResult result;
    int status = 0;
    if (const int wait_failed = follow(pid, to_child, child.input, from_child, result, status);
        wait_failed != 0)
        throw ChildStartFailure(child.program, std::strerror(wait_failed));
    if (WIFSIGNALED(status))
        result.signal = WTERMSIG(status);
    else
        result.exit_status = WEXITSTATUS(status);
    return result;
}

}  // namespace files
