#pragma once
#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// Credits once, then design after design until Exit (which unwinds as forms::ProgramExit).
void run_program(forms::Ui& ui, DesignState& design);

}  // namespace foundry
