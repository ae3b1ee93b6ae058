#pragma once
#include <filesystem>

#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Writes the exchange file (340 lines, CR LF) of the design. A file that cannot be created
// or written is a fatal error.
void write_print_file(const DesignState& design, const std::filesystem::path& path);

// Writes PRINT.FIL in the current directory, then runs the record-sheet printer and waits.
void export_record_sheet(forms::Ui& ui, const DesignState& design);

}  // namespace foundry
