#pragma once
#include <functional>
#include <string>

#include "foundry/flow/print_sheet.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// The commands of the main screen that close it and hand over to the flow.
enum class MainMenuCommand { Armor, HeatSinks, JumpJets, Weapons, Restart, Exit, Undo, Redo };

// The main screen (MAIN_MENU) with its menu bar; shown modally by the flow until one of the
// commands above is chosen (LAM conversion and Print act in place).
// With the menu not in use, u or Alt+Backspace is Undo and Ctrl+R Redo.
// `lam_toggled` hears of every LAM conversion toggle the rules took. The bottom row names
// `design_file`, the file that keeps the design (empty: none); after Print the row above
// says where the sheet went, until the next key. Print prints through `printer`. `shown`
// runs once the screen shows the design, before any key is taken (what it shows stands over
// the screen).
MainMenuCommand show_main_menu(forms::Ui& ui, DesignState& design,
                               const std::function<void()>& lam_toggled = {},
                               const std::string& design_file = {},
                               const SheetPrinter& printer = {},
                               const std::function<void()>& shown = {});

}  // namespace foundry
