// start_harness: times `foundry FILE` from its start to the main screen drawn whole, in an
// 80 by 25 pseudo-terminal, for design files of a short design and of 1,000 and 10,000
// changes, and prints the least and the median of the runs, each against the short design's.
// With --against, another foundry (an older build, say) runs as well, in turn with this
// one, so that both meet the same load on the machine.
//
// Usage: start_harness [--runs N] [--against FOUNDRY]   (this foundry and the data files are
// taken from the folder this program is in)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/long_design.hpp"
#include "bench/pty_program.hpp"

namespace bench {
namespace {

std::string read_whole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One start: the program to the main screen, in ms.
double start_ms(const fs::path& foundry, const Scratch& scratch, const std::string& file) {
    PtyProgram program({foundry.string(), file}, child_environment(scratch), scratch.path);
    const Clock::time_point drawn = program.settle(main_screen_shown, "the main screen");
    return ms_between(program.started(), drawn);
}

struct Starts {
    std::vector<double> ms;
    double least() const { return *std::min_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

int run(int argc, char** argv) {
    int runs = 30;
    std::vector<fs::path> programs = {fs::read_symlink("/proc/self/exe").parent_path() / "foundry"};
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--against" && i + 1 < argc)
            programs.push_back(fs::absolute(argv[++i]));
        else
            throw std::runtime_error("usage: start_harness [--runs N] [--against FOUNDRY]");
    }
    const std::vector<int> changes = {12, 1000, 10000};
    const Scratch scratch(programs.front().parent_path());
    for (const int count : changes) {
        std::ofstream(scratch.path / ("design" + std::to_string(count) + ".fdy"))
            << long_design_text(count);
    }

    // starts[program][design]
    std::vector<std::vector<Starts>> starts(programs.size(), std::vector<Starts>(changes.size()));
    for (int run = 0; run < runs; ++run)
        for (std::size_t d = 0; d < changes.size(); ++d)
            for (std::size_t p = 0; p < programs.size(); ++p) {
                const std::string file = "design" + std::to_string(changes[d]) + ".fdy";
                starts[p][d].ms.push_back(start_ms(programs[p], scratch, file));
                // A start reads the design; it writes nothing.
                if (read_whole(scratch.path / file) != long_design_text(changes[d]))
                    throw std::runtime_error(programs[p].string() + " rewrote " + file);
            }

    std::printf("%d starts of each, in turn; ms from the start to the main screen drawn\n\n", runs);
    std::printf("| changes | program | least | median | least / short design's |\n");
    std::printf("|---:|---|---:|---:|---:|\n");
    for (std::size_t d = 0; d < changes.size(); ++d)
        for (std::size_t p = 0; p < programs.size(); ++p)
            std::printf("| %d | %s | %.2f | %.2f | %.2f |\n", changes[d],
                        programs[p].string().c_str(), starts[p][d].least(), starts[p][d].median(),
                        starts[p][d].least() / starts[p][0].least());
    return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::harness_main("start_harness", bench::run, argc, argv);
}
