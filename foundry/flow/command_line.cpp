#include "foundry/flow/command_line.hpp"

#include "platform/command_line.hpp"

namespace foundry {

const char* const usage_text =
    "Usage: foundry\n"
    "       foundry --help | --version\n"
    "Designs a mech on an 80 by 25 terminal and prints its record sheet.\n"
    "\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The sheet goes where RECSHEET_PRINTER says (unset: appended to LPT1.PRN here).\n";

CommandLine parse_command_line(const std::vector<std::string>& args) {
    const platform::Arguments split = platform::split_arguments(args, {"--help", "--version"});
    // The first of --help and --version answers, whatever else is on the line.
    for (const std::string& option : split.options) {
        if (option == "--help") return {CommandLine::Mode::Help};
        if (option == "--version") return {CommandLine::Mode::Version};
    }
    if (!split.operands.empty())
        throw platform::UsageError("unexpected argument '" + split.operands.front() + "'");
    return {CommandLine::Mode::Design};
}

}  // namespace foundry
