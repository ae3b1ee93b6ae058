// term_harness: runs the real foundry in an 80 by 25 pseudo-terminal and measures what a
// user waits for (the first frame, a scroll-bar step, the Print cycle) and what it costs
// (bytes to the terminal, CPU time, peak memory), and the same steps on `dialog
// --rangebox`, then prints both side by side.
//
// Usage: term_harness [--runs N] [--trace]   (foundry and the data files are taken from the folder
// this program is in; dialog from PATH)
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/vt_screen.hpp"

namespace bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using test_support::VtScreen;
using Predicate = std::function<bool(const VtScreen&)>;

constexpr int screen_rows = 25;
constexpr int screen_cols = 80;
// Output counts as finished once the program has been silent this long.
constexpr auto quiet_period = std::chrono::milliseconds(40);
constexpr auto give_up_after = std::chrono::seconds(10);

double ms_between(Clock::time_point from, Clock::time_point to) {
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

// Keys as an xterm sends them; arrows follow the cursor-key mode the program chose.
std::string arrow(const VtScreen& screen, char code) {
    return std::string(screen.application_cursor() ? "\x1bO" : "\x1b[") + code;
}
const std::string tab = "\t", enter = "\r", f10 = "\x1b[21~";

std::string cells(const VtScreen& screen, int row, int col, int count) {
    // Screen text is UTF-8; the cells read here hold plain characters.
    const std::string line = screen.row_text(row);
    std::size_t at = 0;
    for (int c = 0; c < col && at < line.size(); ++c) {
        ++at;
        while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
    }
    return line.substr(at, static_cast<std::size_t>(count));
}

Predicate showing(std::vector<std::string> texts) {
    return [texts = std::move(texts)](const VtScreen& screen) {
        return std::all_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return screen.contains(t); });
    };
}

bool trace_steps = false;  // --trace: each timed step's output on standard error

std::string escaped(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1B) {
            out += "\\e";
        } else if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// One key and the program's answer to it.
struct Step {
    double latency_ms = 0;  // key to the last byte of the answer
    std::size_t bytes = 0;
    double cpu_ms = 0;
};

Step timed_step(PtyProgram& program, const std::string& key, const Predicate& done,
                const std::string& what) {
    const std::size_t bytes_before = program.bytes_read();
    const double cpu_before = program.cpu_ms();
    const Clock::time_point sent = program.send(key);
    const Clock::time_point last = program.settle(done, what);
    Step step;
    step.bytes = program.bytes_read() - bytes_before;
    step.latency_ms = step.bytes == 0 ? 0 : ms_between(sent, last);
    step.cpu_ms = program.cpu_ms() - cpu_before;
    if (trace_steps)
        std::fprintf(
            stderr, "%s: %zu bytes, %.3f ms: %s\n", what.c_str(), step.bytes, step.latency_ms,
            escaped(program.output().substr(program.output().size() - step.bytes)).c_str());
    return step;
}

struct Measures {
    std::vector<double> first_frame_ms;
    std::vector<double> first_frame_bytes;
    std::vector<Step> scroll_steps;
    std::vector<double> print_cycle_ms;
    std::vector<long> peak_rss_kib;
    std::vector<long> executable_rss_kib;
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

std::vector<std::string> child_environment(const Scratch& scratch) {
    std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                    "RECSHEET_PRINTER=" + scratch.printer().string()};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
    return env;
}

// The weight as the weight dialog's TXT_WEIGHT box shows it.
Predicate weight_shown(int tons) {
    std::string text = " " + std::to_string(tons);
    text.resize(4, ' ');
    return [text](const VtScreen& screen) { return cells(screen, 10, 34, 4) == text; };
}

const Predicate main_screen_shown = showing({"MECH STAT'S", "CONSTRUCTION COST", "Restart"});

void run_foundry(const fs::path& bin, int scroll_steps, int prints, Measures& out) {
    Scratch scratch(bin);
    PtyProgram program({(bin / "foundry").string()}, child_environment(scratch), scratch.path);
    program.keep_output(trace_steps);
    // Credits: its CONTINUE button and the bottom frame line of the form are the last drawn.
    const Clock::time_point frame = program.settle(
        [](const VtScreen& s) {
            return s.contains("CONTINUE") && s.contains("A DESIGN AID") &&
                   cells(s, 24, 4, 1) != " ";
        },
        "the credits screen");
    out.first_frame_ms.push_back(ms_between(program.started(), frame));
    out.first_frame_bytes.push_back(static_cast<double>(program.bytes_read()));

    program.send(enter);
    program.settle(showing({"SELECT MECH WEIGHT", "OK"}), "the weight dialog");
    // The weight dialog opens with the focus on its scroll bar: up to 100 and back.
    int tons = 20;
    for (int i = 0; i < scroll_steps; ++i) {
        const bool up = (i / 16) % 2 == 0;
        tons += up ? 5 : -5;
        out.scroll_steps.push_back(timed_step(program, arrow(program.screen(), up ? 'C' : 'D'),
                                              weight_shown(tons),
                                              "weight " + std::to_string(tons)));
    }

    // OK on weight, CONTINUE on technology (Shift+Tab from the first button), OK on speed.
    program.send(tab);
    program.settle([](const VtScreen&) { return true; }, "the focus on OK");
    program.send(enter);
    program.settle(showing({"MAKE SELECTIONS", "CONTINUE"}), "the technology dialog");
    program.send("\x1b[Z");
    program.settle([](const VtScreen&) { return true; }, "the focus on CONTINUE");
    program.send(enter);
    program.settle(showing({"SELECT SPEED"}), "the speed dialog");
    program.send(tab);
    program.settle([](const VtScreen&) { return true; }, "the focus on OK");
    program.send(enter);
    program.settle(main_screen_shown, "the main screen");

    for (int i = 0; i < prints; ++i) {
        // The menu bar's second entry is Print.
        program.send(f10);
        program.settle([](const VtScreen&) { return true; }, "the menu bar");
        program.send(arrow(program.screen(), 'C'));
        program.settle([](const VtScreen&) { return true; }, "Print highlighted");
        const std::uintmax_t printed = scratch.printed_bytes();
        const Clock::time_point sent = program.send(enter);
        // The main screen is not drawn again whole: only its cells that changed are, so the
        // cycle ends at the last byte once the sheet is in the printer file.
        const Clock::time_point drawn = program.settle(
            [&](const VtScreen& s) {
                return scratch.printed_bytes() > printed && main_screen_shown(s);
            },
            "the main screen after Print");
        out.print_cycle_ms.push_back(ms_between(sent, drawn));
    }
    out.peak_rss_kib.push_back(program.peak_rss_kib());
    out.executable_rss_kib.push_back(program.executable_rss_kib());
}

// The number in the range box's value field, two rows under its text; -1 when none.
int dialog_value(const VtScreen& screen) {
    for (int row = 0; row + 2 < screen.rows(); ++row) {
        if (screen.row_text(row).find("SELECT MECH WEIGHT") == std::string::npos) continue;
        std::string digits;
        for (const char c : screen.row_text(row + 2))
            if (c >= '0' && c <= '9') digits += c;
        return digits.empty() ? -1 : std::stoi(digits);
    }
    return -1;
}

void run_dialog(const fs::path& bin, int scroll_steps, Measures& out) {
    Scratch scratch(bin);
    PtyProgram program({"dialog", "--rangebox", "SELECT MECH WEIGHT", "8", "40", "20", "100", "20"},
                       child_environment(scratch), scratch.path);
    program.keep_output(trace_steps);
    const Clock::time_point frame = program.settle(
        [](const VtScreen& s) { return dialog_value(s) == 20 && s.contains("Cancel"); },
        "the range box");
    out.first_frame_ms.push_back(ms_between(program.started(), frame));
    out.first_frame_bytes.push_back(static_cast<double>(program.bytes_read()));

    // "+" and "-" change the value by one on its last digit: the range box's step. Its
    // Left and Right only move the cursor between the digits and write nothing.
    int value = 20;
    for (int i = 0; i < scroll_steps; ++i) {
        const bool up = (i / 16) % 2 == 0;
        value += up ? 1 : -1;
        out.scroll_steps.push_back(timed_step(
            program, up ? "+" : "-",
            [value](const VtScreen& s) { return dialog_value(s) == value; },
            "value " + std::to_string(value)));
    }
    out.peak_rss_kib.push_back(program.peak_rss_kib());
    out.executable_rss_kib.push_back(program.executable_rss_kib());
}

// ---------------------------------------------------------------------------------------
// The table.

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

template <class F>
std::vector<double> each(const std::vector<Step>& steps, F field) {
    std::vector<double> out;
    for (const Step& s : steps) out.push_back(field(s));
    return out;
}

double mean(const std::vector<double>& values) {
    return values.empty() ? 0
                          : std::accumulate(values.begin(), values.end(), 0.0) /
                                static_cast<double>(values.size());
}

using Figure = std::optional<double>;

struct Row {
    std::string measure;
    Figure foundry;
    Figure dialog;
    Figure target;
    int decimals;
};

std::string fixed(Figure value, int decimals) {
    if (!value) return "-";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, *value);
    return buffer;
}

// "met" asks for the target and for no figure worse than dialog's.
void print_table(const std::vector<Row>& rows) {
    std::printf("| measure | foundry | dialog | foundry / dialog | target | met |\n");
    std::printf("|---|---:|---:|---:|---:|---|\n");
    for (const Row& r : rows) {
        Figure ratio;
        if (r.foundry && r.dialog && *r.dialog > 0) ratio = *r.foundry / *r.dialog;
        std::string met = "-";
        if (r.foundry && (r.target || r.dialog)) {
            const bool within_target = !r.target || *r.foundry <= *r.target;
            const bool no_worse = !r.dialog || *r.foundry <= *r.dialog;
            met = within_target && no_worse ? "yes" : "no";
        }
        std::printf("| %s | %s | %s | %s | %s | %s |\n", r.measure.c_str(),
                    fixed(r.foundry, r.decimals).c_str(), fixed(r.dialog, r.decimals).c_str(),
                    fixed(ratio, 2).c_str(), fixed(r.target, r.decimals).c_str(), met.c_str());
    }
}

int run(int argc, char** argv) {
    int runs = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::string(argv[i]) == "--trace")
            trace_steps = true;
        else
            throw std::runtime_error("usage: term_harness [--runs N] [--trace]");
    }
    const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    constexpr int scroll_steps = 32;
    constexpr int prints = 3;

    Measures foundry, dialog;
    for (int i = 0; i < runs; ++i) {
        run_foundry(bin, scroll_steps, prints, foundry);
        run_dialog(bin, scroll_steps, dialog);
    }

    const auto latency = [](const Step& s) { return s.latency_ms; };
    const auto bytes = [](const Step& s) { return static_cast<double>(s.bytes); };
    const auto cpu = [](const Step& s) { return s.cpu_ms; };
    const auto peak_mib = [](const std::vector<long>& kib) {
        return static_cast<double>(*std::max_element(kib.begin(), kib.end())) / 1024.0;
    };
    const std::vector<Row> rows = {
        {"first frame, ms (median)", median(foundry.first_frame_ms), median(dialog.first_frame_ms),
         15, 2},
        {"first frame, ms (90th percentile)", percentile(foundry.first_frame_ms, 0.9),
         percentile(dialog.first_frame_ms, 0.9), 15, 2},
        {"first frame, bytes to the terminal",
         median(foundry.first_frame_bytes),
         median(dialog.first_frame_bytes),
         {},
         0},
        {"scroll step, key to end of output, ms (median)",
         median(each(foundry.scroll_steps, latency)),
         median(each(dialog.scroll_steps, latency)),
         {},
         3},
        {"scroll step, CPU ms (mean)", mean(each(foundry.scroll_steps, cpu)),
         mean(each(dialog.scroll_steps, cpu)), 1, 3},
        {"scroll step, bytes to the terminal (median)", median(each(foundry.scroll_steps, bytes)),
         median(each(dialog.scroll_steps, bytes)), 40, 0},
        {"scroll step, bytes to the terminal (most)",
         percentile(each(foundry.scroll_steps, bytes), 1),
         percentile(each(dialog.scroll_steps, bytes), 1), 64, 0},
        {"scroll step, bytes to the terminal (mean)", mean(each(foundry.scroll_steps, bytes)),
         mean(each(dialog.scroll_steps, bytes)), 64, 1},
        {"Print cycle, key to main screen drawn again, ms (median)",
         median(foundry.print_cycle_ms),
         {},
         30,
         2},
        {"Print cycle, ms (90th percentile)", percentile(foundry.print_cycle_ms, 0.9), {}, 30, 2},
        {"peak resident memory, MiB (VmHWM, most)", peak_mib(foundry.peak_rss_kib),
         peak_mib(dialog.peak_rss_kib), 6, 2},
        {"of it the executable's own pages, MiB (most)",
         peak_mib(foundry.executable_rss_kib),
         peak_mib(dialog.executable_rss_kib),
         {},
         2},
    };
    std::printf("%d runs of each program; %d scroll steps and %d Print cycles a run\n\n", runs,
                scroll_steps, prints);
    print_table(rows);
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    try {
        return bench::run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "term_harness: %s\n", error.what());
        return 1;
    }
}
