#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// The main screen (MAIN_MENU) with its menu bar; shown modally by the flow.
void show_main_menu(forms::Ui& ui, DesignState& design);

}  // namespace foundry
