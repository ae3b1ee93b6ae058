#pragma once
// The design as the record-sheet printer gets it: the record of PRINT.FIL
// (platform/print_file/print_file_layout.hpp) and its text. Pure: no file is touched.

#include <string>

#include "foundry/state/design_state.hpp"
#include "platform/print_file/print_file_layout.hpp"

namespace foundry {

// The design as the record sheet shows it: every figure as the main screen shows it.
print_file::Record print_file_record(const DesignState& design);

// The record line by line (340 lines), each ended by CR LF: texts between quotes exactly as
// held, numbers in their exchange form.
std::string print_file_text(const print_file::Record& record);
std::string print_file_text(const DesignState& design);

}  // namespace foundry
