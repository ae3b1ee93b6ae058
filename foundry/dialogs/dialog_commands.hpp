#pragma once
// The command the editing dialogs share.

#include "platform/forms/forms.hpp"

namespace foundry {

// Escape in a dialog that edits the design after its set-up: it closes as if it had never
// been opened.
inline const forms::Command& add_close_unchanged(forms::Form& form) {
    return form.add_command(
        {[&form] { form.unload(); },
         {forms::Event::key_press(forms::Key::Escape)},
         {"Escape in the dialog", "close it as if never opened: nothing changes"}});
}

}  // namespace foundry
