#pragma once
#include "foundry/rules/design_choices.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// Technology, engine and structure selection (SELECT_ENGINE). Builds the form afresh, shows it
// modally and returns the technology CONTINUE committed through `commit`.
Technology show_technology_dialog(forms::Ui& ui, DesignState& design,
                                  Verdict (*commit)(DesignState&,
                                                    const Technology&) = commit_technology);

}  // namespace foundry
