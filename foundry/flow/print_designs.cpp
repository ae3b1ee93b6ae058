#include "foundry/flow/print_designs.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "foundry/flow/design_batch.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "platform/files/child_program.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// One design file's sheet. A file that cannot be read or replayed throws; what the printer
// made of it is the outcome.
SheetOutcome print_design(const std::string& file) {
    // The figures the main screen shows before its Print is chosen.
    const std::unique_ptr<DesignState> design = replayed_design(file);
    // A PDF sheet is titled with the design file's name.
    ::setenv(files::title_variable, std::filesystem::path(file).filename().c_str(), 1);
    return print_sheet(*design, {nullptr, [] { return files::SpawnRunner().run("recsheet"); }});
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

void summarise(const BatchOutcome& batch, const std::string& destination) {
    const std::size_t printed = batch.printed;
    const std::size_t not_printed = batch.not_printed;
    if (not_printed == 0 && !::isatty(STDERR_FILENO)) return;
    std::fprintf(stderr, "foundry: %s printed to %s\n", counted(printed, "sheet", "sheets").c_str(),
                 platform::shown_text(destination).c_str());
    if (not_printed != 0)
        std::fprintf(stderr, "foundry: %s not printed\n",
                     counted(not_printed, "design", "designs").c_str());
}

BatchOutcome print_each_design(const std::vector<std::string>& files,
                               const std::function<void(bool printed)>& done) {
    BatchOutcome batch;
    for (std::size_t at = 0; at < files.size(); ++at) {
        const std::string& file = files[at];
        SheetOutcome outcome;
        if (!taken_or_reported(file, [&] { outcome = print_design(file); })) {
            ++batch.not_printed;
            if (done) done(false);
            continue;
        }
        if (outcome.printed) {
            // What the printer said besides, say that PRINT.FIL could not be removed.
            if (!outcome.report.empty()) report(file, "printed; " + outcome.report);
            ++batch.printed;
            if (done) done(true);
            continue;
        }
        report(file, outcome.report);
        // The printer, not the design, failed: it would fail the same way for the rest.
        batch.not_printed += files.size() - at;
        break;
    }
    return batch;
}

int print_designs(const std::vector<std::string>& files) {
    const BatchOutcome batch = print_each_design(files, {});
    summarise(batch, files::printer_destination());
    return batch.not_printed == 0 ? 0 : 1;
}

}  // namespace foundry
