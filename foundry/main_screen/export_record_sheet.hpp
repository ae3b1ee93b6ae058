#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "foundry/state/design_state.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Writes the exchange file (340 lines, CR LF) of the design. A file that cannot be created
// or written is a fatal error.
void write_print_file(const DesignState& design, const std::filesystem::path& path);

// recsheet's words without its name, blank lines left out: they are reported as the
// printer's.
std::string printer_words(const std::string& report);

// How one sheet's print ended: recsheet's exit status says whether it was printed.
struct SheetOutcome {
    bool printed = false;
    std::string report;  // why not, or what the printer said besides; one line or more
};

// What a print does while it waits: for another print in the same folder (runs the wait it
// is given; may be empty), and for the printer itself (may throw files::ChildStartFailure).
struct PrinterRun {
    files::FileLock::WaitShown waiting_for_folder;
    std::function<files::ChildResult()> run_printer;
};

// One sheet, as Print and --print both print it: the folder's print lock is held from
// writing PRINT.FIL in the current directory until recsheet has ended. PRINT.FIL is removed
// when recsheet could not start or could not read it, and only while it is the one written
// here.
SheetOutcome print_sheet(const DesignState& design, const PrinterRun& run);

// Print on the main screen: while the sheet is printed a notice says so; a sheet that was
// not printed is reported in the message form. True when it was printed.
bool export_record_sheet(forms::Ui& ui, const DesignState& design);

}  // namespace foundry
