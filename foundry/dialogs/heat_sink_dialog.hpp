#pragma once
#include <optional>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Heat sinks (HEAT_ADD_SUBTRACT). Builds the form afresh, shows it
// modally and returns the heat sinks committed; none when Escape closed it.
std::optional<design_file::HeatSinks> show_heat_sink_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
