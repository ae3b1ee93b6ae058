// term_harness: runs the real foundry in an 80 by 25 pseudo-terminal and measures what a
// user waits for (the first frame, a scroll-bar step, the Print cycle) and what it costs
// (bytes to the terminal, CPU time, peak memory), and the same steps on `dialog
// --rangebox`, then prints both side by side.
//
// Usage: term_harness [--runs N] [--trace]   (foundry and the data files are taken from the folder
// this program is in; dialog from PATH)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/pty_program.hpp"

namespace bench {
namespace {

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

// The weight as the weight dialog's TXT_WEIGHT box shows it.
Predicate weight_shown(int tons) {
    std::string text = " " + std::to_string(tons);
    text.resize(4, ' ');
    return [text](const VtScreen& screen) { return cells(screen, 10, 34, 4) == text; };
}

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
    return bench::harness_main("term_harness", bench::run, argc, argv);
}
