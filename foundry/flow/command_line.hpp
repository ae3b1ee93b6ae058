#pragma once
// foundry's command line: [FILE], --print [--pdf PDF] FILE..., --list [--format=FORMAT]
// [--sort=COLUMN] FILE..., --explain [--format=FORMAT] FILE..., --help, --version.

#include <string>
#include <vector>

#include "foundry/flow/design_listing.hpp"
#include "foundry/flow/explain_designs.hpp"

namespace foundry {

struct CommandLine {
    enum class Mode { Design, Print, List, Explain, Help, Version };
    Mode mode = Mode::Design;
    // Design: none, or the file the design is kept in; Print, List and Explain: one or more
    // design files.
    std::vector<std::string> files;
    // Print: the PDF the sheets go to, one page each; empty for the printer.
    std::string pdf = {};
    // List: how the rows are written and in what order.
    ListFormat format = ListFormat::Table;
    ListOrder order = ListOrder::Given;
    // Explain: how the breakdowns are written.
    ExplainFormat explain_format = ExplainFormat::Text;
};

// The arguments after the program's name; a bad option or argument count is a
// platform::UsageError.
CommandLine parse_command_line(const std::vector<std::string>& args);

// What --help prints.
extern const char* const usage_text;

}  // namespace foundry
