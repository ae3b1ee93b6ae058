#pragma once
#include <filesystem>

#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Writes the exchange file (340 lines, CR LF), running compute_cost_and_value between its
// lines 26 and 27. A file that cannot be created or written is a fatal error.
void write_print_file(DesignState& design, const std::filesystem::path& path);

// Writes PRINT.FIL in the current directory, then runs the record-sheet printer and waits.
void export_record_sheet(forms::Ui& ui, DesignState& design);

}  // namespace foundry
