#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Technology, engine and structure selection (SELECT_ENGINE). Builds the form afresh and shows it
// modally.
void show_technology_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
