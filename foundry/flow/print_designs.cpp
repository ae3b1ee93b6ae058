#include "foundry/flow/print_designs.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "foundry/design_file/replay.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "foundry/rules/cost_and_value.hpp"
#include "platform/fatal_error.hpp"
#include "platform/forms.hpp"
#include "platform/kept_file.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// Each line of `words` as foundry reports on a design file.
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

// One design file's sheet. A file that cannot be read or replayed throws; what the printer
// made of it is the outcome.
SheetOutcome print_design(const std::string& file) {
    const std::optional<std::string> text = platform::read_kept_file(file);
    if (!text) throw platform::FatalError("No such file or directory");
    const auto design = std::make_unique<DesignState>();
    replay_design_file(*design, *text);
    // What the main screen's refresh computes before its Print is chosen.
    lookup_structure(*design);
    compute_cost_and_value(*design);
    return print_sheet(*design, {nullptr, [] { return forms::SpawnRunner().run("recsheet"); }});
}

// Where recsheet sends the sheets, as the user named it.
std::string destination() {
    const char* setting = std::getenv("RECSHEET_PRINTER");
    return setting && *setting ? setting : "LPT1.PRN";
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Said to whoever watches, and always after a failure, when a script must hear of it.
void summarise(std::size_t printed, std::size_t not_printed) {
    if (not_printed == 0 && !::isatty(STDERR_FILENO)) return;
    std::fprintf(stderr, "foundry: %s printed to %s\n", counted(printed, "sheet", "sheets").c_str(),
                 destination().c_str());
    if (not_printed != 0)
        std::fprintf(stderr, "foundry: %s not printed\n",
                     counted(not_printed, "design", "designs").c_str());
}

}  // namespace

int print_designs(const std::vector<std::string>& files) {
    std::size_t printed = 0;
    std::size_t not_printed = 0;
    for (std::size_t at = 0; at < files.size(); ++at) {
        const std::string& file = files[at];
        SheetOutcome outcome;
        try {
            outcome = print_design(file);
        } catch (const DesignFileError& error) {
            std::fprintf(stderr, "foundry: %s\n", error.located(file).c_str());
            ++not_printed;
            continue;
        } catch (const platform::FatalError& error) {
            report(file, error.what());
            if (!error.detail().empty())
                std::fprintf(stderr, "foundry: %s\n", error.detail().c_str());
            ++not_printed;
            continue;
        }
        if (outcome.printed) {
            // What the printer said besides, say that PRINT.FIL could not be removed.
            if (!outcome.report.empty()) report(file, "printed; " + outcome.report);
            ++printed;
            continue;
        }
        report(file, outcome.report);
        // The printer, not the design, failed: it would fail the same way for the rest.
        not_printed += files.size() - at;
        break;
    }
    summarise(printed, not_printed);
    return not_printed == 0 ? 0 : 1;
}

}  // namespace foundry
