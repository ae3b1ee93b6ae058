#pragma once
#include "foundry/flow/print_sheet.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

class KeptDesign;

// Credits once, then design after design until Exit (which unwinds as forms::ProgramExit).
// Every change after the set-up can be undone and redone on the main screen. With `kept`,
// every committed choice is recorded in the design file, and undo goes on back through the
// changes it held; a design it restored opens on the main screen at once, without the
// credits and the set-up dialogs. Print prints through `printer`.
void run_program(forms::Ui& ui, DesignState& design, KeptDesign* kept = nullptr,
                 const SheetPrinter& printer = {});

}  // namespace foundry
