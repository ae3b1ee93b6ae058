/*
 * Drives a terminal program by starting the tmux client once for each action. The socket name is
 * all a session keeps: passed with -L, it leads each call to the same server. Calls go through
 * run(), which returns after the client has ended, so actions reach the server in the order they
 * are made. What the program shows in answer comes later, and the waiting functions find it by
 * capturing the screen again and again.
 */
#include "support/tmux_session.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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

}  // namespace

std::string run_program_output(const std::vector<std::string>& argv) {
    std::string text;
    run(argv, &text);
    return text;
}

TmuxSession::TmuxSession(const std::filesystem::path& directory, const std::string& command,
                         int cols, int rows) {
    // The process id keeps test programs apart and the counter keeps sessions within one apart:
    // process 4711 makes foundry-e2e-4711-0, then foundry-e2e-4711-1.
    static std::atomic<int> sessions{0};
    socket_ = "foundry-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++);
    // Not read: the tmux server that new-session starts would hold the pipe open.
    run({"tmux", "-u", "-L", socket_, "-f", "/dev/null", "new-session", "-d", "-x",
         std::to_string(cols), "-y", std::to_string(rows), "-c", directory.string(), "env",
         "LANG=C.UTF-8", "sh", "-c", command},
        nullptr);
}

TmuxSession::~TmuxSession() {
    run({"tmux", "-L", socket_, "kill-server"}, nullptr);
}

// Returns once tmux has taken the keys, not once the program has acted on them; use wait_for
// before reading the result from the screen.
void TmuxSession::keys(const std::vector<std::string>& keys) const {
    std::vector<std::string> argv{"tmux", "-L", socket_, "send-keys"};
    argv.insert(argv.end(), keys.begin(), keys.end());
    run(argv, nullptr);
}

std::string TmuxSession::screen() const {
    return run_program_output({"tmux", "-u", "-L", socket_, "capture-pane", "-p"});
}

std::string TmuxSession::screen_with_attributes() const {
    return run_program_output({"tmux", "-u", "-L", socket_, "capture-pane", "-p", "-e"});
}

std::string TmuxSession::pane_format(const std::string& format) const {
    std::string text = run_program_output({"tmux", "-L", socket_, "display-message", "-p", format});
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

void TmuxSession::resize(int cols, int rows) const {
    run({"tmux", "-L", socket_, "resize-window", "-x", std::to_string(cols), "-y",
         std::to_string(rows)},
        nullptr);
}

// The path stands in single quotes within a double-quoted tmux string, so it must contain neither
// kind of quote.
void TmuxSession::note_bells(const std::filesystem::path& file) const {
    run({"tmux", "-L", socket_, "set-hook", "-g", "alert-bell",
         "run-shell \"echo bell >> '" + file.string() + "'\""},
        nullptr);
}

void TmuxSession::write_to_terminal(const std::string& bytes) const {
    std::string tty =
        run_program_output({"tmux", "-L", socket_, "display-message", "-p", "#{pane_tty}"});
    while (!tty.empty() && tty.back() == '\n') tty.pop_back();
    // Output written to the pane's terminal device reaches tmux as if printed there, not as typed
    // keys. O_NOCTTY keeps the device from becoming the test's controlling terminal.
    const int fd = ::open(tty.c_str(), O_WRONLY | O_NOCTTY);
    if (fd < 0) return;
    for (std::size_t done = 0; done < bytes.size();) {
        // A write may take only part of the bytes, so the next one goes on from `done`.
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

}  // namespace test_support
