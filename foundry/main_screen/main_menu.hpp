#pragma once
#include <functional>

#include "foundry/state/design_state.hpp"
#include "platform/forms.hpp"

namespace foundry {

// The main screen (MAIN_MENU) with its menu bar; shown modally by the flow.
// `lam_toggled` hears of every LAM conversion toggle the rules took; Exit and Restart
// act only when `may_leave`, if given, allows it.
void show_main_menu(forms::Ui& ui, DesignState& design,
                    const std::function<void()>& lam_toggled = {},
                    const std::function<bool()>& may_leave = {});

}  // namespace foundry
