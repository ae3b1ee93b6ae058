#pragma once
// Printing a record sheet, as Print on the main screen and --print both do: the folder's
// print lock, PRINT.FIL written, recsheet run, and what came of it.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundry/state/design_state.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/spawn.hpp"

namespace foundry {

// How this run prints: where the sheet goes, what it is called, and who prints it.
struct SheetPrinter {
    // As RECSHEET_PRINTER says (files::printer_destination); empty: taken from it when
    // the sheet is printed.
    std::string destination;
    // The design file's name, which names the sheet's PDF and its page; empty without one.
    std::string title;
    // The design file as given, which no print may write over; empty without one.
    std::string design_file;
    // The record-sheet printer; null: the real recsheet. Tests put their own in place.
    files::ProgramRunner* runner = nullptr;
    // The caller holds the folder's print lock for all its sheets (a run of --print).
    bool folder_locked = false;
};

// How one print ended: recsheet's exit status says whether it was printed.
struct SheetOutcome {
    bool printed = false;
    // Why not, or what the printer said besides; one line or more, shown safely.
    std::string report;
    // Where the sheet went, shown safely ("LPT1.PRN", "|lp").
    std::string destination;
};

// What the user is shown while a print waits: for another print in the same folder, and
// for the printer, each given the wait to run. Either may be empty: then it just runs.
struct PrintShown {
    files::FileLock::WaitShown waiting_for_folder;
    std::function<void(const std::function<void()>& run)> printing;
};

// What a print writes, and which design files it must leave alone.
struct PrintOutputs {
    std::string destination;  // where the sheets go: a file, a device, a |command, a PDF
    bool print_file = true;   // PRINT.FIL is written (not for a force into one PDF)
};

// Why printing would write over an input or lose the sheet, naming both roles ("the PDF
// would replace the design file m.pdf"); nullopt when nothing overlaps. Each design file
// is compared with PRINT.FIL and the destination by device and inode, by name where a file
// is not there yet; a destination that is PRINT.FIL or ERROR.DAT is a printer fault
// ("Device fault: ..."), for then no sheet would be anywhere.
std::optional<std::string> printer_overlap(const PrintOutputs& outputs);
std::optional<std::string> design_overlap(const std::string& design_file,
                                          const PrintOutputs& outputs);
// The same for the heat-sink report ERROR.DAT, which the speed dialog writes on the screens.
std::optional<std::string> heat_sink_report_overlap(const std::string& design_file);

// Whether the printer is a command that is given the terminal while it runs (a pager such
// as less shows the sheet there): every `|command` printer.
bool printer_takes_terminal(const SheetPrinter& printer);

// One sheet: the folder's print lock is held from writing PRINT.FIL in the current
// directory until recsheet has ended, unless the caller holds it already. PRINT.FIL is
// removed when recsheet could not start or could not read it, and only while it is the one
// written here. With `terminal`, a command printer gets this program's standard output (the
// terminal) while it runs.
SheetOutcome print_sheet(const DesignState& design, const SheetPrinter& printer,
                         const PrintShown& shown, bool terminal = false);

// The sheets of several designs in one recsheet run, from their framed records
// (platform/print_file/record_stream.hpp): a force into one PDF.
SheetOutcome print_records(std::string_view records, const SheetPrinter& printer);

// Writes the exchange file of the design whole (PRINT.FIL, read and removed at once: not
// flushed to the disk); one that cannot be written is a platform::FileAccessError.
void write_print_file(const DesignState& design, const std::filesystem::path& path);

// recsheet's words without its name, blank lines left out, each line shown safely: they
// are reported as the printer's.
std::string printer_words(const std::string& report);

}  // namespace foundry
