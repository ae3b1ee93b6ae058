#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Heat sinks (HEAT_ADD_SUBTRACT). Builds the form afresh and shows it modally.
void show_heat_sink_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
