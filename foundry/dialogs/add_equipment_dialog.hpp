#pragma once
#include <functional>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Weapon and equipment list for adding (WEAP_LIST). Builds the form afresh and shows it modally.
// `added` hears of every ADD the rules took.
void show_add_equipment_dialog(forms::Ui& ui, DesignState& design,
                               const std::function<void(const DesignChoice&)>& added = {});

}  // namespace foundry
