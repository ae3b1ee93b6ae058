// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/command_line.hpp"
#include "platform/console.hpp"
#include "recsheet/print_record_sheet.hpp"

namespace {

const char* const usage_text =
    "Usage: recsheet [SHEETS]\n"
    "       recsheet --help | --version\n"
    "Prints the record sheet of the design in PRINT.FIL in the current directory, then\n"
    "deletes the file; foundry runs it for Print. With SHEETS, prints the sheets in the\n"
    "printer file SHEETS instead (each page ended by a form feed) and leaves it as it is.\n"
    "The sheet goes where RECSHEET_PRINTER says: a file or device to append to, a file\n"
    "ending in .pdf to replace with a PDF (titled RECSHEET_TITLE), or |command; unset, it\n"
    "is appended to LPT1.PRN.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // A bad argument ends here, before PRINT.FIL is looked at.
    std::vector<std::string> sheets;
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
        if (arguments.operands.size() > 1)
            throw platform::UsageError("unexpected argument '" + arguments.operands[1] + "'");
        sheets = arguments.operands;
    } catch (const platform::UsageError& error) {
        platform::report_usage_error("recsheet", error, usage_text);
        return platform::usage_exit_status;
    }
    try {
        if (sheets.empty())
            recsheet::print_record_sheet();
        else
            recsheet::print_sheets_file(sheets.front());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\nHit any key to return to system\n", error.what());
    }
    platform::wait_for_key();
    return 1;
}
