#pragma once
// A program run to its end without a terminal: standard input from a file, standard output
// and standard error caught, the exit status kept.

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

struct ProcessResult {
    int status = -1;  // the exit status; 128 + the signal when a signal ended it
    std::string out;
    std::string err;
};

// Runs argv (argv[0] a path, no shell) in the current directory with `input` as its
// standard input.
ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::filesystem::path& input = "/dev/null");

}  // namespace test_support
