#pragma once
#include <functional>

#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Weapon removal (REMOVE_WEAP). Builds the form afresh and shows it modally.
// `removed` hears of every REMOVE the rules took, with its list position (from 1).
void show_remove_equipment_dialog(forms::Ui& ui, DesignState& design,
                                  const std::function<void(int)>& removed = {});

}  // namespace foundry
