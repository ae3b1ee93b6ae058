#include "support/tmux_session.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <thread>

extern char** environ;

namespace test_support {

namespace {

// Runs the program and waits for it; with `output`, its standard output is read into it.
void run(const std::vector<std::string>& argv, std::string* output) {
    int out[2] = {-1, -1};
    if (output != nullptr && ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (output != nullptr) {
        ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addclose(&actions, out[0]);
    } else {
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looked up in PATH, so a bare "tmux" is enough, unlike in run_process, which needs a path.
    const int failed = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must be closed first, or read() would never report the end. The
    // pipe is emptied before waitpid because a child with more output than the pipe holds would
    // block, and both sides would wait for ever.
    if (output != nullptr) {
        ::close(out[1]);
        char buffer[4096];
        for (ssize_t n; failed == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            output->append(buffer, static_cast<std::size_t>(n));
        ::close(out[0]);
    }
    int status = 0;
    if (failed == 0) ::waitpid(pid, &status, 0);
}

// Ends the server at `socket` and removes the socket once `watched` (one end of a socket
// pair) reads its end without a byte first: when the test process ended without ending its session
// (a timeout killed it). The watchdog stands outside the test's process tree, as the server does,
// so the kill that ends the test does not end it first. Between fork and exec only calls that are
// safe there.
void watch_server(const std::string& socket, int watched) {
    const std::string tmux_then_remove = "tmux -S \"$0\" kill-server 2>/dev/null; rm -f \"$0\"";
    const char* const cleanup[] = {"/bin/sh", "-c", tmux_then_remove.c_str(), socket.c_str(),
                                   nullptr};
    const pid_t child = ::fork();
    if (child == 0) {
        ::setsid();
        if (::fork() != 0) ::_exit(0);
        // Nothing of the test's held open: not its output, which CTest reads to the end.
        ::dup2(watched, STDIN_FILENO);
        ::close_range(STDOUT_FILENO, ~0U, 0);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) ::close(null);
        char byte = 0;
        ssize_t n;
        while ((n = ::read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) {
        }
        if (n == 1) ::_exit(0);
        ::dup2(STDOUT_FILENO, STDIN_FILENO);
        ::execv(cleanup[0], const_cast<char* const*>(cleanup));
        ::_exit(127);
    }
    if (child > 0) ::waitpid(child, nullptr, 0);
}

}  // namespace

std::string run_program_output(const std::vector<std::string>& argv) {
    std::string text;
    run(argv, &text);
    return text;
}

TmuxSession::TmuxSession(const std::filesystem::path& directory, const std::string& command,
                         int cols, int rows) {
    static std::atomic<int> sessions{0};
    // A socket path of our own, not in tmux's folder of the user's sockets, which would keep
    // it after the server ends.
    socket_ = (std::filesystem::temp_directory_path() /
               ("foundry-tmux-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++)))
                  .string();
    int watch[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, watch) == 0) {
        watch_server(socket_, watch[0]);
        ::close(watch[0]);
        watch_fd_ = watch[1];
    }
    // Not read: the tmux server that new-session starts would hold the pipe open.
    run({"tmux", "-u", "-S", socket_, "-f", "/dev/null", "new-session", "-d", "-x",
         std::to_string(cols), "-y", std::to_string(rows), "-c", directory.string(), "env",
         "LANG=C.UTF-8", "sh", "-c", command},
        nullptr);
}

TmuxSession::~TmuxSession() {
    run({"tmux", "-S", socket_, "kill-server"}, nullptr);
    std::error_code ignored;
    std::filesystem::remove(socket_, ignored);
    if (watch_fd_ >= 0) {
        // Ended here: the watchdog has nothing left to do.
        const char done = 1;
        [[maybe_unused]] const ssize_t sent = ::send(watch_fd_, &done, 1, MSG_NOSIGNAL);
        ::close(watch_fd_);
    }
}

void TmuxSession::keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> argv{"tmux", "-S", socket_, "send-keys"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    run(argv, nullptr);
}

std::string TmuxSession::screen() const {
    return run_program_output({"tmux", "-u", "-S", socket_, "capture-pane", "-p"});
}

std::string TmuxSession::screen_with_attributes() const {
    return run_program_output({"tmux", "-u", "-S", socket_, "capture-pane", "-p", "-e"});
}

std::string TmuxSession::pane_format(const std::string& format) const {
    std::string text = run_program_output({"tmux", "-S", socket_, "display-message", "-p", format});
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

void TmuxSession::resize(int cols, int rows) const {
    run({"tmux", "-S", socket_, "resize-window", "-x", std::to_string(cols), "-y",
         std::to_string(rows)},
        nullptr);
}

void TmuxSession::note_bells(const std::filesystem::path& file) const {
    run({"tmux", "-S", socket_, "set-hook", "-g", "alert-bell",
         "run-shell \"echo bell >> '" + file.string() + "'\""},
        nullptr);
}

void TmuxSession::write_to_terminal(const std::string& bytes) const {
    std::string tty =
        run_program_output({"tmux", "-S", socket_, "display-message", "-p", "#{pane_tty}"});
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    const int fd = ::open(tty.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// Serves both waits: the loop ends when "found" equals `shown`. The capture has a line end between
// rows, so `text` should lie within one row. The deadline is tested first, so a timeout of zero
// gives false without a look at the screen.
bool TmuxSession::wait_until(const std::string& text, bool shown,
                             std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if ((screen().find(text) != std::string::npos) == shown) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool TmuxSession::wait_for(const std::string& text, std::chrono::milliseconds timeout) const {
    return wait_until(text, true, timeout);
}

bool TmuxSession::wait_until_gone(const std::string& text,
                                  std::chrono::milliseconds timeout) const {
    return wait_until(text, false, timeout);
}

bool wait_for_printed_sheet(const std::filesystem::path& sheet, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // The order matters: file_size throws for a file that does not exist, so exists() has to
        // come first.
        if (std::filesystem::exists(sheet) && std::filesystem::file_size(sheet) > 0 &&
            !std::filesystem::exists(sheet.parent_path() / "PRINT.FIL"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void PrintTo(const Terminal& terminal, std::ostream* out) {
    *out << terminal.term << " 80 x " << terminal.rows;
}

std::string test_name_of(const Terminal& terminal) {
    std::string name = std::string(terminal.term) + "_" + std::to_string(terminal.rows);
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

}  // namespace test_support
