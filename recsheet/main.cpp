// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/command_line.hpp"
#include "platform/print_file/sheet_status.hpp"
#include "platform/terminal/console.hpp"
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
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
    // A bad argument ends here, before PRINT.FIL is looked at.
    std::vector<std::string> sheets;
    // Only usage errors are caught here. The operands are copied out to `sheets` because the
    // printing below runs after this block has ended.
    try {
        constexpr platform::Option options[] = {platform::help_option, platform::version_option};
        const platform::Arguments arguments =
            platform::split_arguments(platform::program_arguments(argc, argv), options);
        switch (platform::help_or_version(arguments)) {
            case platform::HelpOrVersion::Help:
                std::fputs(usage_text, stdout);
                return 0;
            case platform::HelpOrVersion::Version:
                std::fputs(platform::version_text("recsheet").c_str(), stdout);
                return 0;
            case platform::HelpOrVersion::Neither:
                break;
        }
        // At most one operand is taken: with `recsheet a b` the error names `b`, the first one too
        // many.
        if (arguments.operands.size() > 1) throw platform::extra_operand(arguments.operands[1]);
        sheets = arguments.operands;
    } catch (const platform::UsageError& error) {
        platform::report_usage_error("recsheet", error);
        return platform::usage_exit_status;
    }
    // This value stands for failures that carry no status of their own: the general handler below
    // prints the message and leaves `status` as it is.
    int status = print_file::sheet_status::print_file_unread;
    try {
        // No operand selects the exchange file under its default name, which is deleted once
        // printed; one operand selects that printer file, which is kept.
        if (sheets.empty())
            recsheet::print_record_sheet();
        else
            recsheet::print_sheets_file(sheets.front());
        // Success leaves here, so the pause for a key below comes only after a failure.
        return print_file::sheet_status::printed;
    } catch (const recsheet::SheetFailure& failure) {
        std::fprintf(stderr, "recsheet: %s\n", failure.what());
        // The failed step chose this status; it tells the caller how far the sheet got.
        status = failure.status();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\n", error.what());
    }
    // Only someone at a terminal can hit a key; run from foundry or a script it ends at once.
    if (::isatty(STDIN_FILENO)) {
        // The prompt goes to stderr like the error message, so it still shows when stdout is
        // redirected.
        std::fputs("Hit any key to return to system\n", stderr);
        terminal::wait_for_key();
    }
    return status;
}
