#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Armor type (ARMOR_T_SELECT). Builds the form afresh and shows it modally.
void show_armor_t_select(forms::Ui& ui, DesignState& design);

}  // namespace foundry
