#pragma once
// foundry's command line: nothing, --help or --version.

#include <string>
#include <vector>

namespace foundry {

struct CommandLine {
    enum class Mode { Design, Help, Version };
    Mode mode = Mode::Design;
};

// argv[1..]; a bad option or argument count is a platform::UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args);

// What --help prints, and what a usage error shows after its reason.
extern const char* const usage_text;

}  // namespace foundry
