// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "platform/command_line.hpp"
#include "platform/console.hpp"
#include "platform/sheet_status.hpp"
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
            throw platform::UsageError("unexpected argument '" + arguments.operands.front() + "'");
    } catch (const platform::UsageError& error) {
        platform::report_usage_error("recsheet", error, usage_text);
        return platform::usage_exit_status;
    }
    int status = platform::sheet_status::print_file_unread;
    try {
        recsheet::print_record_sheet();
        return platform::sheet_status::printed;
    } catch (const recsheet::SheetFailure& failure) {
        std::fprintf(stderr, "recsheet: %s\n", failure.what());
        status = failure.status();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\n", error.what());
    }
    // Only someone at a terminal can hit a key; run from foundry or a script it ends at once.
    if (::isatty(STDIN_FILENO)) {
        std::fputs("Hit any key to return to system\n", stderr);
        platform::wait_for_key();
    }
    return status;
}
