#include "foundry/flow/print_sheet.hpp"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "foundry/sheet_export/print_file_export.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/file_identity.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/print_file/print_file_layout.hpp"
#include "platform/print_file/sheet_status.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

constexpr const char* printer_program = "recsheet";

std::string destination_of(const SheetPrinter& printer) {
    return printer.destination.empty() ? files::printer_destination() : printer.destination;
}

// recsheet is told where the sheet goes and what it is called on its command line: the
// user's RECSHEET_PRINTER is read here, once.
std::vector<std::string> printer_arguments(const std::string& destination,
                                           const std::string& title) {
    std::vector<std::string> arguments{"--printer=" + destination};
    if (!title.empty()) arguments.push_back("--title=" + title);
    return arguments;
}

files::ChildProgram printer_run(const std::string& destination, const std::string& title) {
    files::ChildProgram child;
    child.program = printer_program;
    child.arguments = printer_arguments(destination, title);
    return child;
}

files::ChildResult run_printer(const SheetPrinter& printer, const files::ChildProgram& child) {
    if (printer.runner != nullptr) return printer.runner->run(child);
    return files::SpawnRunner().run(child);
}

// Only the PRINT.FIL written here is ever removed.
void remove_if_written_here(const std::optional<files::FileIdentity>& written) {
    if (files::same_file(written, files::identity_of(print_file::name, files::Link::Itself)))
        ::unlink(print_file::name);
}

SheetOutcome outcome_of(const files::ChildResult& result, const std::string& destination) {
    namespace status = print_file::sheet_status;
    SheetOutcome outcome{false, "", platform::shown_text(destination)};
    if (result.signal != 0) {
        outcome.report =
            "recsheet was ended by a signal (" + std::string(::strsignal(result.signal)) + ")";
        return outcome;
    }
    // A spooler's word on a job it took ("request id is ...") is no news.
    if (result.exit_status == status::printed) {
        outcome.printed = true;
        return outcome;
    }
    outcome.report = printer_words(result.report);
    if (outcome.report.empty())
        outcome.report = "recsheet ended with status " + std::to_string(result.exit_status);
    outcome.printed = result.exit_status == status::print_file_kept;
    return outcome;
}

// The files the program writes in the working folder besides the sheet.
constexpr const char* heat_sink_report = "ERROR.DAT";

bool writes_a_file(const std::string& destination) {
    return !destination.starts_with('|');
}

// An output that replaces what stands at its name (a temporary renamed over it) takes the
// place of the name itself; one the printer appends to is the file a link leads to.
files::Link output_link(const std::string& destination) {
    return files::names_pdf_file(destination) ? files::Link::Itself : files::Link::Followed;
}

// The design file by both names it goes by: it is read through a link, and the name itself
// is the user's too. Each is looked up once for all the outputs it is compared with.
struct DesignNames {
    files::NamedFile read;
    files::NamedFile itself;
};

DesignNames design_names(const std::string& design_file) {
    return {files::named_file(design_file, files::Link::Followed),
            files::named_file(design_file, files::Link::Itself)};
}

bool design_is(const DesignNames& design, const files::NamedFile& output) {
    return files::same_place(design.read, output) || files::same_place(design.itself, output);
}

}  // namespace

std::optional<std::string> printer_overlap(const PrintOutputs& outputs) {
    const std::string& destination = outputs.destination;
    if (!writes_a_file(destination) || files::names_pdf_file(destination)) return std::nullopt;
    const files::NamedFile printer = files::named_file(destination, files::Link::Followed);
    for (const char* own : {print_file::name, heat_sink_report}) {
        if (!files::same_place(printer, files::named_file(own, files::Link::Itself))) continue;
        return "Device fault: " + platform::shown_text(destination) +
               " (the printer would write into " +
               (own == heat_sink_report ? "the heat-sink report " : "the exchange file ") + own +
               ")";
    }
    return std::nullopt;
}

std::optional<std::string> heat_sink_report_overlap(const std::string& design_file) {
    if (!design_is(design_names(design_file),
                   files::named_file(heat_sink_report, files::Link::Itself)))
        return std::nullopt;
    return std::string("the heat-sink report ") + heat_sink_report +
           " would replace the design file " + platform::shown_text(design_file);
}

std::optional<std::string> design_overlap(const std::string& design_file,
                                          const PrintOutputs& outputs) {
    const DesignNames names = design_names(design_file);
    const std::string design = "the design file " + platform::shown_text(design_file);
    if (outputs.print_file &&
        design_is(names, files::named_file(print_file::name, files::Link::Itself)))
        return std::string("the exchange file ") + print_file::name + " would replace " + design;
    const std::string& destination = outputs.destination;
    if (writes_a_file(destination) &&
        design_is(names, files::named_file(destination, output_link(destination))))
        return files::names_pdf_file(destination)
                   ? "the PDF would replace " + design
                   : "the printer would append the sheet to " + design;
    return std::nullopt;
}

bool printer_takes_terminal(const SheetPrinter& printer) {
    return destination_of(printer).starts_with('|');
}

void write_print_file(const DesignState& design, const std::filesystem::path& path) {
    // Written whole or not at all: the printer must not take a cut file for a design.
    files::write_whole_file(path, print_file_text(design), print_file::name,
                            files::Flush::NotNeeded);
}

std::string printer_words(const std::string& report) {
    constexpr std::string_view own = "recsheet: ";
    std::string words;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string_view line(report.data() + start, end - start);
        if (line.substr(0, own.size()) == own) line.remove_prefix(own.size());
        if (!line.empty()) {
            if (!words.empty()) words += '\n';
            // A command's own words come through as it wrote them.
            words += platform::shown_text(line);
        }
        start = end + 1;
    }
    return words;
}

SheetOutcome print_sheet(const DesignState& design, const SheetPrinter& printer,
                         const PrintShown& shown, bool terminal) {
    const std::string destination = destination_of(printer);
    const PrintOutputs outputs{destination};
    // Nothing is written when the print would write over what it prints, or lose the sheet.
    std::optional<std::string> overlap = printer_overlap(outputs);
    if (!overlap && !printer.design_file.empty())
        overlap = design_overlap(printer.design_file, outputs);
    if (overlap) return {false, *overlap, platform::shown_text(destination)};
    std::optional<files::FileLock> lock;
    try {
        if (!printer.folder_locked)
            lock.emplace(print_file::name, files::FileLock::Taking::Wait, shown.waiting_for_folder);
        write_print_file(design, print_file::name);
    } catch (const platform::FileAccessError& error) {
        // The design is whole; only the sheet is not printed, since there is nothing to print.
        return {false, error.what(), platform::shown_text(destination)};
    }
    const std::optional<files::FileIdentity> written =
        files::identity_of(print_file::name, files::Link::Itself);
    files::ChildProgram child = printer_run(destination, printer.title);
    if (terminal && destination.starts_with('|'))
        child.output = files::ChildProgram::Output::ErrorsReported;
    files::ChildResult result;
    std::optional<files::ChildStartFailure> not_started;
    const auto run = [&] {
        try {
            result = run_printer(printer, child);
        } catch (const files::ChildStartFailure& failure) {
            not_started = failure;
        }
    };
    if (shown.printing)
        shown.printing(run);
    else
        run();
    if (not_started) {
        // Nobody will read it.
        remove_if_written_here(written);
        return {false, not_started->what(), platform::shown_text(destination)};
    }
    if (result.signal == 0 && result.exit_status == print_file::sheet_status::print_file_unread)
        remove_if_written_here(written);
    return outcome_of(result, destination);
}

SheetOutcome print_records(std::string_view records, const SheetPrinter& printer) {
    const std::string destination = destination_of(printer);
    files::ChildProgram child = printer_run(destination, printer.title);
    child.arguments.push_back("--records");
    child.input = records;
    try {
        return outcome_of(run_printer(printer, child), destination);
    } catch (const files::ChildStartFailure& failure) {
        return {false, failure.what(), platform::shown_text(destination)};
    }
}

}  // namespace foundry
