#pragma once
// A program run in an 80 by 25 pseudo-terminal for the harnesses: what it writes is fed into
// the tests' screen model, and the times are taken on the harness's side.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/vt_screen.hpp"

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test_support::VtScreen;
using Predicate = std::function<bool(const VtScreen&)>;

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;
// Output counts as finished once the program has been silent this long.
constexpr auto quiet_period = std::chrono::milliseconds(40);
constexpr auto give_up_after = std::chrono::seconds(10);

inline double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A program on the slave side of a pseudo-terminal; the harness holds the master side and
// feeds everything the program writes into a screen model.
class PtyProgram {
  public:
    PtyProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const fs::path& directory)
        : screen_(screen_rows, screen_cols) {
        winsize size{};
        size.ws_row = screen_rows;
        size.ws_col = screen_cols;
        std::vector<char*> args, env;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
        args.push_back(nullptr);
        env.push_back(nullptr);
        started_ = last_output_ = Clock::now();
        pid_ = forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
        if (pid_ == 0) {
            if (chdir(directory.c_str()) != 0) _exit(126);
            execvpe(args[0], args.data(), env.data());
            _exit(127);
        }
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    }

    ~PtyProgram() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            for (int i = 0; i < 200 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) {
                drain();
                usleep(5000);
            }
            if (waitpid(pid_, nullptr, WNOHANG) == 0) {
                kill(pid_, SIGKILL);
                waitpid(pid_, nullptr, 0);
            }
        }
        if (master_ >= 0) close(master_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    Clock::time_point started() const { return started_; }
    const VtScreen& screen() const { return screen_; }
    std::size_t bytes_read() const { return bytes_read_; }
    // Everything written so far, kept only while tracing.
    void keep_output(bool keep) { keep_output_ = keep; }
    const std::string& output() const { return output_; }

    // Sends a key; returns the moment it went.
    Clock::time_point send(const std::string& bytes) {
        const Clock::time_point at = Clock::now();
        if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("could not write to the pseudo-terminal");
        return at;
    }

    // Reads until `done` holds and the program has gone quiet; returns the time of the
    // last byte it wrote.
    Clock::time_point settle(const Predicate& done, const std::string& what) {
        const Clock::time_point deadline = Clock::now() + give_up_after;
        for (;;) {
            const Clock::time_point now = Clock::now();
            const bool quiet = now - last_output_ >= quiet_period;
            if (quiet && done(screen_)) return last_output_;
            if (now > deadline)
                throw std::runtime_error("timed out waiting for " + what + "; the screen:\n" +
                                         screen_.text());
            const auto wait = quiet ? std::chrono::milliseconds(5)
                                    : std::chrono::duration_cast<std::chrono::milliseconds>(
                                          quiet_period - (now - last_output_)) +
                                          std::chrono::milliseconds(1);
            pollfd pfd{master_, POLLIN, 0};
            const int ready = poll(&pfd, 1, static_cast<int>(wait.count()));
            if (ready > 0 && !drain())
                throw std::runtime_error("the program ended while waiting for " + what +
                                         "; the screen:\n" + screen_.text());
        }
    }

    // CPU time used so far, in milliseconds: the scheduler's nanosecond count where the
    // kernel keeps one, else utime plus stime, whose clock ticks are too coarse for one
    // step but add up over many.
    double cpu_ms() const {
        const std::string proc = "/proc/" + std::to_string(pid_);
        if (std::ifstream schedstat(proc + "/schedstat"); schedstat) {
            double on_cpu_ns = 0;
            if (schedstat >> on_cpu_ns) return on_cpu_ns / 1e6;
        }
        std::ifstream in(proc + "/stat");
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Fields after the command name, which is in parentheses and may hold blanks.
        std::istringstream rest(all.substr(all.rfind(')') + 2));
        std::vector<std::string> fields((std::istream_iterator<std::string>(rest)),
                                        std::istream_iterator<std::string>());
        if (fields.size() < 13) throw std::runtime_error("unreadable " + proc + "/stat");
        // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
        const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
        return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

    // Peak resident memory (VmHWM) in KiB.
    long peak_rss_kib() const {
        std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
        throw std::runtime_error("no VmHWM in /proc/<pid>/status");
    }

    // Resident memory of the program's own executable file (its text, data and the pages
    // the loader wrote to), in KiB: what is left when the shared libraries are set aside.
    long executable_rss_kib() const {
        const std::string proc = "/proc/" + std::to_string(pid_);
        const std::string executable = fs::read_symlink(proc + "/exe").string();
        std::ifstream in(proc + "/smaps");
        long total = 0;
        bool ours = false;
        for (std::string line; std::getline(in, line);) {
            // A mapping's line begins with its address range, "start-end", in lower-case hex.
            const std::string first = line.substr(0, line.find(' '));
            const bool mapping = first.find('-') != std::string::npos &&
                                 first.find_first_not_of("0123456789abcdef-") == std::string::npos;
            if (mapping)
                ours = line.size() >= executable.size() &&
                       line.compare(line.size() - executable.size(), executable.size(),
                                    executable) == 0;
            else if (ours && line.rfind("Rss:", 0) == 0)
                total += std::stol(line.substr(4));
        }
        return total;
    }

  private:
    // Reads what is waiting; false once the program has closed the terminal.
    bool drain() {
        char buffer[16384];
        for (;;) {
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                last_output_ = Clock::now();
                bytes_read_ += static_cast<std::size_t>(n);
                if (keep_output_) output_.append(buffer, static_cast<std::size_t>(n));
                screen_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                const std::string replies = screen_.take_replies();
                if (!replies.empty()) send(replies);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
            return false;
        }
    }

    VtScreen screen_;
    pid_t pid_ = -1;
    int master_ = -1;
    Clock::time_point started_, last_output_;
    std::size_t bytes_read_ = 0;
    bool keep_output_ = false;
    std::string output_;
};

// A working directory with the data files, and the printer's output file.
struct Scratch {
    explicit Scratch(const fs::path& data_from) {
        std::string name = (fs::temp_directory_path() / "foundry-harness-XXXXXX");
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary directory");
        path = name;
        for (const char* file : {"IS.DAT", "ENGINE.DAT", "CLAN.DAT", "SPHERE.DAT", "CREDIT.CLP"})
            fs::copy_file(data_from / file, path / file);
    }
    ~Scratch() { fs::remove_all(path); }
    fs::path printer() const { return path / "printer.out"; }
    std::uintmax_t printed_bytes() const {
        return fs::exists(printer()) ? fs::file_size(printer()) : 0;
    }
    fs::path path;
};

inline std::vector<std::string> child_environment(const Scratch& scratch) {
    std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                    "RECSHEET_PRINTER=" + scratch.printer().string()};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
    return env;
}

inline Predicate showing(std::vector<std::string> texts) {
    return [texts = std::move(texts)](const VtScreen& screen) {
        return std::all_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return screen.contains(t); });
    };
}

// foundry's main screen, drawn whole.
inline const Predicate main_screen_shown = showing({"MECH STAT'S", "CONSTRUCTION COST", "Restart"});

// A harness's main: its run, and any failure said under the harness's name.
inline int harness_main(const char* name, int (*run)(int, char**), int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name, error.what());
        return 1;
    }
}

}  // namespace bench
