#pragma once
#include <functional>

#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Weapon and equipment list for adding (WEAP_LIST). Builds the form afresh and shows it modally.
// `added` hears of every ADD the rules took, with its catalog position (from 1).
void show_add_equipment_dialog(forms::Ui& ui, DesignState& design,
                               const std::function<void(int)>& added = {});

}  // namespace foundry
