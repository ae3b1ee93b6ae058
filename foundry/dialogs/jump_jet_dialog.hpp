#pragma once
#include <optional>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Jump jets (JUMP_SELECT). Builds the form afresh, shows it modally
// and returns the jets committed; none when Escape closed it.
std::optional<design_file::JumpJets> show_jump_jet_dialog(forms::Ui& ui, DesignState& design);

}  // namespace foundry
