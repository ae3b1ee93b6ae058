#include "foundry/flow/print_designs.hpp"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "foundry/flow/design_batch.hpp"
#include "foundry/flow/print_sheet.hpp"
#include "foundry/sheet_export/print_file_export.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/print_file/print_file_layout.hpp"
#include "platform/print_file/record_stream.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

struct BatchOutcome {
    std::size_t printed = 0;
    std::size_t not_printed = 0;
};

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// How many sheets went to `destination` (shown safely), and how many designs did not.
int summarise(const BatchOutcome& batch, const std::string& destination) {
    if (batch.not_printed != 0 || ::isatty(STDERR_FILENO)) {
        std::fprintf(stderr, "foundry: %s printed to %s\n",
                     counted(batch.printed, "sheet", "sheets").c_str(), destination.c_str());
        if (batch.not_printed != 0)
            std::fprintf(stderr, "foundry: %s not printed\n",
                         counted(batch.not_printed, "design", "designs").c_str());
    }
    return batch.not_printed == 0 ? 0 : 1;
}

// The name a sheet goes by: the design file's own, without its folders.
std::string sheet_name(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

// A run that would write over one of its own design files writes nothing at all: each such
// file is reported, and no design is printed.
bool overlaps_reported(const std::vector<std::string>& files, const PrintOutputs& outputs) {
    bool any = false;
    for (const std::string& file : files) {
        if (const std::optional<std::string> overlap = design_overlap(file, outputs)) {
            report(file, *overlap);
            any = true;
        }
    }
    return any;
}

}  // namespace

int print_designs(const std::vector<std::string>& files) {
    // A pager given as the printer shows the sheet where the user sits.
    const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
    const std::string destination = files::printer_destination();
    BatchOutcome batch;
    DesignDataOnce data;
    if (overlaps_reported(files, {destination})) {
        batch.not_printed = files.size();
        return summarise(batch, platform::shown_text(destination));
    }
    // One print lock for the whole run: another print in the folder waits for the force,
    // and the lock file is made and removed once, not for every sheet.
    std::optional<files::FileLock> folder_lock;
    try {
        folder_lock.emplace(print_file::name, files::FileLock::Taking::Wait);
    } catch (const platform::FileAccessError& error) {
        report(files.front(), error.what());
        batch.not_printed = files.size();
        return summarise(batch, platform::shown_text(destination));
    }
    for (std::size_t at = 0; at < files.size(); ++at) {
        const std::string& file = files[at];
        SheetOutcome outcome;
        const bool taken = taken_or_reported(file, [&] {
            // The figures the main screen shows before its Print is chosen.
            const std::unique_ptr<DesignState> design = replayed_design(file, data);
            outcome = print_sheet(*design, {destination, sheet_name(file), file, nullptr, true}, {},
                                  terminal);
        });
        if (!taken) {
            ++batch.not_printed;
            continue;
        }
        if (outcome.printed) {
            // What the printer said besides, say that PRINT.FIL could not be removed.
            if (!outcome.report.empty()) report(file, "printed; " + outcome.report);
            ++batch.printed;
            continue;
        }
        report(file, outcome.report);
        // The printer, not the design, failed: it would fail the same way for the rest.
        batch.not_printed += files.size() - at;
        break;
    }
    return summarise(batch, platform::shown_text(destination));
}

int print_designs_to_pdf(const std::vector<std::string>& files, const std::string& pdf) {
    // Always a file to the printer, never a command, whatever the name begins with.
    const std::string destination = pdf.starts_with('|') ? "./" + pdf : pdf;
    BatchOutcome batch;
    DesignDataOnce data;
    if (overlaps_reported(files, {destination, false})) {
        batch.not_printed = files.size();
        return summarise(batch, platform::shown_text(pdf));
    }
    std::string records;
    std::string title;
    for (const std::string& file : files) {
        const bool taken = taken_or_reported(file, [&] {
            const std::unique_ptr<DesignState> design = replayed_design(file, data);
            print_file::append_framed_record(records, sheet_name(file), print_file_text(*design));
        });
        if (!taken) {
            ++batch.not_printed;
            continue;
        }
        ++batch.printed;
        title += (title.empty() ? "" : ", ") + sheet_name(file);
    }
    if (batch.printed != 0) {
        const SheetOutcome outcome = print_records(records, {destination, title, ""});
        if (!outcome.printed) {
            report(pdf, outcome.report);
            report(pdf, "the PDF was not written");
            batch.not_printed += batch.printed;
            batch.printed = 0;
        } else if (!outcome.report.empty()) {
            report(pdf, "printed; " + outcome.report);
        }
    }
    return summarise(batch, platform::shown_text(pdf));
}

}  // namespace foundry
