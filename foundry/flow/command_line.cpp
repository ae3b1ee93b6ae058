#include "foundry/flow/command_line.hpp"

#include "platform/command_line.hpp"

namespace foundry {

const char* const usage_text =
    "Usage: foundry [FILE]\n"
    "       foundry --print FILE...\n"
    "       foundry --help | --version\n"
    "Designs a mech on an 80 by 25 terminal and prints its record sheet.\n"
    "\n"
    "  FILE             keep the design in FILE: an existing one is reopened on the main\n"
    "                   screen; a new one is written from the speed dialog on, and every\n"
    "                   change after rewrites it\n"
    "  --print FILE...  print the record sheet of each design file, without any screen\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The sheet goes where RECSHEET_PRINTER says (unset: appended to LPT1.PRN here).\n";

CommandLine parse_command_line(const std::vector<std::string>& args) {
    const platform::Arguments split =
        platform::split_arguments(args, {"--help", "--version", "--print"});
    // The first of --help and --version answers, whatever else is on the line.
    for (const std::string& option : split.options) {
        if (option == "--help") return {CommandLine::Mode::Help, {}};
        if (option == "--version") return {CommandLine::Mode::Version, {}};
    }
    if (!split.options.empty()) {  // --print
        if (split.options.size() > 1) throw platform::UsageError("--print given twice");
        if (split.operands.empty()) throw platform::UsageError("--print needs a design file");
        return {CommandLine::Mode::Print, split.operands};
    }
    if (split.operands.size() > 1)
        throw platform::UsageError("one design file at most, not " +
                                   std::to_string(split.operands.size()));
    return {CommandLine::Mode::Design, split.operands};
}

}  // namespace foundry
