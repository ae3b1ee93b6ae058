// The commands without a screen against the floors they stand on, each run of the real
// foundry in the build folder beside the floor's run, interleaved: --print of 1,000 designs
// against writing 2 KB, starting a static reader of it and waiting, a design at a time;
// --list of 10,000 files against cat of the same files; foundry --version against dialog's;
// recsheet printing a text sheet against a trivial dynamically linked program; a force of
// 1, 10 and 100 designs into one PDF against enscript | ps2pdf of the same sheets as text.
// Each prints its ratio; one whose other program is not installed says so and is skipped.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path build_folder() {
    return fs::canonical("/proc/self/exe").parent_path();
}

enum class Status { Zero, Any };

// Runs the program with standard output to /dev/null; the seconds it took.
double run_seconds(const std::vector<std::string>& words, const fs::path& folder,
                   Status expected = Status::Zero) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || (expected == Status::Zero && WEXITSTATUS(status) != 0))
        throw std::runtime_error(words[0] + " failed");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A scratch folder of `count` design files, the examples in turn.
struct Force {
    explicit Force(int count) {
        std::string name = (fs::temp_directory_path() / "foundry-batch-XXXXXX");
        if (!::mkdtemp(name.data())) throw std::runtime_error("no temporary directory");
        folder = name;
        std::vector<fs::path> examples;
        for (const auto& entry : fs::directory_iterator(fs::path(FOUNDRY_SOURCE_DIR) / "examples"))
            if (entry.path().extension() == ".fdy") examples.push_back(entry.path());
        std::sort(examples.begin(), examples.end());
        for (int i = 0; i < count; ++i) {
            files.push_back("d" + std::to_string(i) + ".fdy");
            fs::copy_file(examples[i % examples.size()], folder / files.back());
        }
    }
    ~Force() { fs::remove_all(folder); }
    fs::path folder;
    std::vector<std::string> files;
};

// The least time of each of two runs, ours and the one it is measured against, taken in
// turn once an iteration; ours is the iteration's time.
struct Least {
    double ours = 1e9;
    double theirs = 1e9;
    double ratio() const { return ours / theirs; }
};
template <typename Ours, typename Theirs>
Least side_by_side(benchmark::State& state, const Ours& ours, const Theirs& theirs) {
    Least least;
    for (auto _ : state) {
        const double seconds = ours();
        least.theirs = std::min(least.theirs, theirs());
        state.SetIterationTime(seconds);
        least.ours = std::min(least.ours, seconds);
    }
    return least;
}

void BM_print_1000_designs_against_the_floor(benchmark::State& state) {
    const Force force(1000);
    const std::string reader = (build_folder() / "floor_reader").string();
    ::setenv("RECSHEET_PRINTER", (force.folder / "printed.txt").c_str(), 1);
    std::vector<std::string> print = {(build_folder() / "foundry").string(), "--print"};
    print.insert(print.end(), force.files.begin(), force.files.end());
    const std::string block(2048, 'x');
    const Least least = side_by_side(
        state, [&] { return run_seconds(print, force.folder); },
        [&] {
            const auto start = Clock::now();
            for (int i = 0; i < 1000; ++i) {
                std::ofstream(force.folder / "FLOOR.FIL") << block;
                run_seconds({reader, "FLOOR.FIL"}, force.folder);
            }
            return std::chrono::duration<double>(Clock::now() - start).count();
        });
    state.counters["ms_a_design"] = least.ours;
    state.counters["floor_ms_a_design"] = least.theirs;
    state.counters["ratio"] = least.ratio();
}
BENCHMARK(BM_print_1000_designs_against_the_floor)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_list_10000_files_against_cat(benchmark::State& state) {
    const Force force(10000);
    std::vector<std::string> list = {(build_folder() / "foundry").string(), "--list",
                                     "--format=csv"};
    std::vector<std::string> cat = {"/bin/cat"};
    list.insert(list.end(), force.files.begin(), force.files.end());
    cat.insert(cat.end(), force.files.begin(), force.files.end());
    const Least least = side_by_side(
        state, [&] { return run_seconds(list, force.folder); },
        [&] { return run_seconds(cat, force.folder); });
    state.counters["cat_s"] = least.theirs;
    state.counters["ratio"] = least.ratio();
}
BENCHMARK(BM_list_10000_files_against_cat)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

bool installed(const char* program) {
    return ::access(program, X_OK) == 0;
}

std::string read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_version_against_dialog(benchmark::State& state) {
    if (!installed("/usr/bin/dialog")) return state.SkipWithError("dialog is not installed");
    const fs::path here = fs::temp_directory_path();
    const std::vector<std::string> foundry = {(build_folder() / "foundry").string(), "--version"};
    const std::vector<std::string> dialog = {"/usr/bin/dialog", "--version"};
    const Least least = side_by_side(
        state, [&] { return run_seconds(foundry, here); },
        [&] { return run_seconds(dialog, here); });
    state.counters["ms"] = least.ours * 1e3;
    state.counters["dialog_ms"] = least.theirs * 1e3;
    state.counters["ratio"] = least.ratio();
}
BENCHMARK(BM_version_against_dialog)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

// recsheet printing one design's PRINT.FIL to a file, the PRINT.FIL written again before each
// run (recsheet removes it), against starting a program that does nothing.
void BM_text_sheet_against_a_trivial_program(benchmark::State& state) {
    const Force force(1);
    // A printer that fails leaves PRINT.FIL as foundry wrote it.
    ::setenv("RECSHEET_PRINTER", "|false", 1);
    run_seconds({(build_folder() / "foundry").string(), "--print", force.files[0]}, force.folder,
                Status::Any);
    const std::string print_file = read_whole(force.folder / "PRINT.FIL");
    if (print_file.empty()) return state.SkipWithError("foundry wrote no PRINT.FIL");
    const std::vector<std::string> recsheet = {(build_folder() / "recsheet").string(),
                                               "--printer=printed.txt"};
    const std::vector<std::string> trivial = {(build_folder() / "trivial_program").string()};
    const Least least = side_by_side(
        state,
        [&] {
            std::ofstream(force.folder / "PRINT.FIL", std::ios::binary) << print_file;
            return run_seconds(recsheet, force.folder);
        },
        [&] { return run_seconds(trivial, force.folder); });
    state.counters["ms"] = least.ours * 1e3;
    state.counters["trivial_ms"] = least.theirs * 1e3;
    state.counters["ratio"] = least.ratio();
}
BENCHMARK(BM_text_sheet_against_a_trivial_program)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

// A force into one PDF, a page a design, against enscript setting the same sheets as text
// and ps2pdf making them a PDF: sheets a second each, and the time's ratio.
void BM_pdf_force_against_enscript(benchmark::State& state) {
    if (!installed("/usr/bin/enscript") || !installed("/usr/bin/ps2pdf"))
        return state.SkipWithError("enscript or ps2pdf is not installed");
    const auto designs = static_cast<int>(state.range(0));
    const Force force(designs);
    const std::string foundry = (build_folder() / "foundry").string();
    ::setenv("RECSHEET_PRINTER", "sheets.txt", 1);
    std::vector<std::string> print = {foundry, "--print"};
    print.insert(print.end(), force.files.begin(), force.files.end());
    run_seconds(print, force.folder);
    std::vector<std::string> pdf = {foundry, "--print", "--pdf", "force.pdf"};
    pdf.insert(pdf.end(), force.files.begin(), force.files.end());
    const std::vector<std::string> enscript = {
        "/bin/sh", "-c", "enscript -q -B -p - sheets.txt | ps2pdf - sheets.pdf"};
    const Least least = side_by_side(
        state,
        [&] {
            fs::remove(force.folder / "force.pdf");
            return run_seconds(pdf, force.folder);
        },
        [&] { return run_seconds(enscript, force.folder); });
    state.counters["pages_a_s"] = designs / least.ours;
    state.counters["enscript_sheets_a_s"] = designs / least.theirs;
    state.counters["ratio"] = least.ratio();
}
BENCHMARK(BM_pdf_force_against_enscript)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
