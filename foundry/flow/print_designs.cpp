#include "foundry/flow/print_designs.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "foundry/design_file/replay.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "foundry/rules/cost_and_value.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/kept_file.hpp"
#include "platform/forms/forms.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

void report(const std::string& file, const std::string& words) {
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find('\n', start);
        if (end == std::string::npos) end = words.size();
        std::fprintf(stderr, "foundry: %s: %s\n", platform::shown_text(file).c_str(),
                     words.substr(start, end - start).c_str());
        start = end + 1;
    }
}

namespace {

// One design file's sheet. A file that cannot be read or replayed throws; what the printer
// made of it is the outcome.
SheetOutcome print_design(const std::string& file) {
    const std::optional<std::string> text = files::read_kept_file(file);
    if (!text) throw platform::FatalError("No such file or directory");
    const auto design = std::make_unique<DesignState>();
    replay_design_file(*design, *text);
    // The figures the main screen shows before its Print is chosen.
    update_derived_figures(*design);
    // A PDF sheet is titled with the design file's name.
    ::setenv("RECSHEET_TITLE", std::filesystem::path(file).filename().c_str(), 1);
    return print_sheet(*design, {nullptr, [] { return files::SpawnRunner().run("recsheet"); }});
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string printer_destination() {
    const char* setting = std::getenv("RECSHEET_PRINTER");
    return setting && *setting ? setting : "LPT1.PRN";
}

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
        try {
            outcome = print_design(file);
        } catch (const DesignFileError& error) {
            std::fprintf(stderr, "foundry: %s\n", error.located(file).c_str());
            ++batch.not_printed;
            if (done) done(false);
            continue;
        } catch (const platform::ReportedError& error) {
            report(file, error.what());
            if (!error.detail().empty())
                std::fprintf(stderr, "foundry: %s\n", error.detail().c_str());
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
    summarise(batch, printer_destination());
    return batch.not_printed == 0 ? 0 : 1;
}

}  // namespace foundry
