#pragma once
#include <functional>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Weapon removal (REMOVE_WEAP). Builds the form afresh and shows it modally.
// `removed` hears of every REMOVE the rules took.
void show_remove_equipment_dialog(forms::Ui& ui, DesignState& design,
                                  const std::function<void(const DesignChoice&)>& removed = {});

}  // namespace foundry
