#pragma once
#include "foundry/flow/print_sheet.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Print on the main screen: while the sheet is printed a notice says so (a command printer
// has the terminal instead, the screen given back after it); a sheet that was not printed
// is reported in the message form. Returns how it ended.
SheetOutcome export_record_sheet(forms::Ui& ui, const DesignState& design,
                                 const SheetPrinter& printer = {});

}  // namespace foundry
