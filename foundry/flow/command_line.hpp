#pragma once
// foundry's command line: [FILE], --print [--pdf PDF] FILE..., --help, --version.

#include <string>
#include <vector>

namespace foundry {

struct CommandLine {
    enum class Mode { Design, Print, Help, Version };
    Mode mode = Mode::Design;
    // Design: none, or the file the design is kept in; Print: one or more design files.
    std::vector<std::string> files;
    // Print: the PDF the sheets go to, one page each; empty for the printer.
    std::string pdf = {};
};

// The arguments after the program's name; a bad option or argument count is a
// platform::UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args);

// What --help prints.
extern const char* const usage_text;

}  // namespace foundry
