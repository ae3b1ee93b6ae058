#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Weapon and equipment list for adding (WEAP_LIST). Builds the form afresh and shows it modally.
void show_weap_list(forms::Ui& ui, DesignState& design);

}  // namespace foundry
