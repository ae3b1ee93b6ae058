#include "platform/command_line.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/shown_text.hpp"

#ifndef FOUNDRY_VERSION
#error "FOUNDRY_VERSION is set by the build from the project's version"
#endif

namespace platform {

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
    if (argc < 1) return {};
    return {argv + 1, argv + argc};
}

Arguments split_arguments(const std::vector<std::string>& args,
                          const std::vector<std::string_view>& known) {
    Arguments split;
    bool options_ended = false;
    for (const std::string& arg : args) {
        if (options_ended || arg.size() < 2 || arg[0] != '-') {
            split.operands.push_back(arg);
        } else if (arg == "--") {
            options_ended = true;
        } else if (std::find(known.begin(), known.end(), arg) != known.end()) {
            split.options.push_back(arg);
        } else {
            throw UsageError((arg[1] == '-' ? "unrecognized option '" : "invalid option '") +
                             shown_text(arg) + "'");
        }
    }
    return split;
}

void report_usage_error(std::string_view program, const UsageError& error, std::string_view usage) {
    std::fprintf(stderr, "%.*s: %s\n%.*s", static_cast<int>(program.size()), program.data(),
                 error.what(), static_cast<int>(usage.size()), usage.data());
}

std::string version_line(std::string_view program) {
    return std::string(program) + " " + FOUNDRY_VERSION;
}

}  // namespace platform
