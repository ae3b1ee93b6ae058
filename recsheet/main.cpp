// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include <cstdio>
#include <exception>

#include "platform/command_line.hpp"
#include "platform/console.hpp"
#include "platform/shown_text.hpp"
#include "recsheet/print_record_sheet.hpp"

namespace {

const char* const usage_text =
    "Usage: recsheet\n"
    "       recsheet --help | --version\n"
    "Prints the record sheet of the design in PRINT.FIL in the current directory, then\n"
    "deletes the file; foundry runs it for Print. The sheet goes where RECSHEET_PRINTER\n"
    "says: a file or device to append to, or |command; unset, it is appended to LPT1.PRN.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // Any argument but these two ends here, before PRINT.FIL is looked at.
    try {
        const platform::Arguments arguments = platform::split_arguments(
            platform::program_arguments(argc, argv), {"--help", "--version"});
        // The first of --help and --version answers, whatever else is on the line.
        if (!arguments.options.empty()) {
            if (arguments.options.front() == "--help")
                std::fputs(usage_text, stdout);
            else
                std::puts(platform::version_line("recsheet").c_str());
            return 0;
        }
        if (!arguments.operands.empty())
            throw platform::UsageError("unexpected argument '" +
                                       platform::shown_text(arguments.operands.front()) + "'");
    } catch (const platform::UsageError& error) {
        platform::report_usage_error("recsheet", error, usage_text);
        return platform::usage_exit_status;
    }
    try {
        recsheet::print_record_sheet();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\nHit any key to return to system\n", error.what());
    }
    platform::wait_for_key();
    return 1;
}
