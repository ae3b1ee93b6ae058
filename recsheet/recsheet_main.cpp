/*
 * Runs one recsheet job from command line to exit status. The arguments are first settled into a
 * Job, with help, version and usage errors returning straight away. Then a PDF destination may be
 * handed over to the PDF printer program, which replaces this process. Otherwise the job goes to
 * one of three print calls: records from standard input, a printer file, or the exchange file.
 * Failures from that second stage come back as exceptions, become a line on standard error and a
 * status, and pause for a key at a terminal.
 */
#include "recsheet/recsheet_main.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_line.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/print_file/sheet_status.hpp"
#include "platform/shown_text.hpp"
#include "platform/terminal/console.hpp"
#include "recsheet/print_record_sheet.hpp"

namespace recsheet {

namespace {

// Written by hand apart from the options table below, so a changed option has to be changed in
// both.
const char* const usage_text =
    "Usage: recsheet [--printer=DESTINATION] [--title=TITLE] [SHEETS | --records]\n"
    "       recsheet --help | --version\n"
    "Prints the record sheet of the design in PRINT.FIL in the current directory, then\n"
    "deletes the file; foundry runs it for Print. With SHEETS, prints the sheets in the\n"
    "printer file SHEETS instead (each page ended by a form feed) and leaves it as it is.\n"
    "\n"
    "      --printer=DESTINATION  where the sheet goes: a file or device to append to, a\n"
    "                       file ending in .pdf to replace with a PDF, or |command\n"
    "                       (default: RECSHEET_PRINTER; unset, appended to LPT1.PRN)\n"
    "      --title=TITLE    the PDF's title and the name on each of its pages\n"
    "      --records        print the designs' records that foundry writes on standard\n"
    "                       input, a page each: how a force goes into one PDF\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n";

constexpr platform::Option printer_option{"printer", '\0', true};
constexpr platform::Option title_option{"title", '\0', true};
constexpr platform::Option records_option{"records"};
constexpr platform::Option options[] = {platform::help_option, platform::version_option,
                                        printer_option, title_option, records_option};

// Goes through the whole list instead of stopping at the first match, because that is how a
// repeated option is noticed. It throws UsageError, so it has to be called inside the first try of
// recsheet_main.
std::optional<std::string> value_of(const platform::Arguments& arguments,
                                    const platform::Option& option) {
    std::optional<std::string> value;
    for (const platform::GivenOption& given : arguments.options) {
        if (given.name != option.name) continue;
        if (value) throw platform::UsageError("--" + std::string(option.name) + " given twice");
        value = given.value;
    }
    return value;
}

struct Job {
    SheetPrinter printer;
    std::optional<std::string> sheets;  // a printer file to print
    bool records = false;
};

// The PDF printer in place of this program, with the same arguments, before anything is
// read; returns only when it cannot be started, with the reason.
std::string hand_over_to_pdf_printer(char** argv) {
    // The path comes from pdf_printer_program, since execv does not search PATH.
    const std::filesystem::path program = pdf_printer_program();
    if (program.empty()) return "cannot start recsheet-pdf: not found beside recsheet";
    ::execv(program.c_str(), argv);
    // Reached only after execv has failed, so errno still holds its reason.
    return "cannot start recsheet-pdf: " + std::string(std::strerror(errno));
}

}  // namespace

int recsheet_main(int argc, char** argv, PdfPrinter pdf) {
    // A bad argument ends here, before PRINT.FIL is looked at.
    Job job;
    try {
        const platform::Arguments arguments =
            platform::split_arguments(platform::program_arguments(argc, argv), options);
        // Decided before the other options are looked at: with --help, a title given twice goes
        // unreported.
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
        const std::optional<std::string> printer = value_of(arguments, printer_option);
        // The option wins over the environment. With neither, getenv gives null, and the default
        // is left to printer_destination.
        job.printer.destination = files::printer_destination(
            printer ? printer->c_str() : std::getenv(files::printer_variable));
        job.printer.names.title = value_of(arguments, title_option).value_or("");
        job.printer.pdf = pdf;
        job.records = arguments.has(records_option.name);
        // SHEETS and --records exclude each other. With --records one operand is already too many
        // (1 > 0) and operands[0] is named; without it two are (2 > 1) and operands[1] is named.
        if (arguments.operands.size() > (job.records ? 0 : 1))
            throw platform::extra_operand(arguments.operands[job.records ? 0 : 1]);
        if (!arguments.operands.empty()) job.sheets = arguments.operands.front();
    } catch (const platform::UsageError& error) {
        platform::report_usage_error("recsheet", error);
        return platform::usage_exit_status;
    }
    // The status for an exception that is no SheetFailure and so brings none of its own.
    int status = print_file::sheet_status::print_file_unread;
    try {
        // The handover happens while the exception's text is being built: if it succeeds, nothing
        // is thrown, because this program is gone. Standard input is still unread here, so the
        // other program finds the records whole. There `pdf` is set, so it does not hand over
        // again.
        if (pdf == nullptr && files::names_pdf_file(job.printer.destination))
            throw SheetFailure(platform::FatalError("Device fault: " +
                                                    platform::shown_text(job.printer.destination) +
                                                    " (" + hand_over_to_pdf_printer(argv) + ")"),
                               print_file::sheet_status::printer_failed);
        if (job.records)
            print_record_stream(job.printer, STDIN_FILENO);
        else if (job.sheets)
            print_sheets_file(job.printer, *job.sheets);
        else
            print_record_sheet(job.printer);
        return print_file::sheet_status::printed;
    } catch (const SheetFailure& failure) {
        std::fprintf(stderr, "recsheet: %s\n", failure.what());
        status = failure.status();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\n", error.what());
    }
    // Only someone at a terminal can hit a key; run from foundry or a script it ends at once.
    if (::isatty(STDIN_FILENO)) {
        // Only failures get here, as a printed sheet has already returned. With records piped in,
        // standard input is no terminal and there is no wait.
        std::fputs("Hit any key to return to system\n", stderr);
        terminal::wait_for_key();
    }
    return status;
}

}  // namespace recsheet
