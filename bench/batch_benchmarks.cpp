// The commands without a screen against the floors they stand on, each run of the real
// foundry in the build folder beside the floor's run, interleaved: --print of 1,000 designs
// against writing 2 KB, starting a static reader of it and waiting, a design at a time;
// --list of 10,000 files against cat of the same files. Each prints its ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path build_folder() {
    return fs::canonical("/proc/self/exe").parent_path();
}

// Runs the program with standard output to /dev/null; the seconds it took.
double run_seconds(const std::vector<std::string>& words, const fs::path& folder) {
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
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

void BM_print_1000_designs_against_the_floor(benchmark::State& state) {
    const Force force(1000);
    const std::string reader = (build_folder() / "floor_reader").string();
    ::setenv("RECSHEET_PRINTER", (force.folder / "printed.txt").c_str(), 1);
    std::vector<std::string> print = {(build_folder() / "foundry").string(), "--print"};
    print.insert(print.end(), force.files.begin(), force.files.end());
    const std::string block(2048, 'x');
    double least = 1e9, least_floor = 1e9;
    for (auto _ : state) {
        const double seconds = run_seconds(print, force.folder);
        const auto start = Clock::now();
        for (int i = 0; i < 1000; ++i) {
            std::ofstream(force.folder / "FLOOR.FIL") << block;
            run_seconds({reader, "FLOOR.FIL"}, force.folder);
        }
        const double floor = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        least = std::min(least, seconds);
        least_floor = std::min(least_floor, floor);
    }
    state.counters["ms_a_design"] = least;
    state.counters["floor_ms_a_design"] = least_floor;
    state.counters["ratio"] = least / least_floor;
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
    double least = 1e9, least_cat = 1e9;
    for (auto _ : state) {
        const double seconds = run_seconds(list, force.folder);
        least_cat = std::min(least_cat, run_seconds(cat, force.folder));
        state.SetIterationTime(seconds);
        least = std::min(least, seconds);
    }
    state.counters["cat_s"] = least_cat;
    state.counters["ratio"] = least / least_cat;
}
BENCHMARK(BM_list_10000_files_against_cat)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
