#pragma once
// The dialogs that offer a choice between buttons (the armor type, add or remove): a button
// chooses its value and closes the form, Escape closes it with none chosen.

#include <initializer_list>
#include <optional>

#include "foundry/dialogs/dialog_commands.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

template <class Choice>
struct ChoiceButton {
    const char* name;
    const char* caption;
    forms::Rect place;
    Choice value;
};

// Shows `form` with a button for each of `buttons`, in tab order as given. It opens with
// the focus on the button of `current`, or on the first when none has that value.
template <class Choice>
std::optional<Choice> show_choice_dialog(forms::Ui& ui, forms::Form& form,
                                         std::initializer_list<ChoiceButton<Choice>> buttons,
                                         std::optional<Choice> current = std::nullopt) {
    std::optional<Choice> chosen;
    forms::Button* opens_on = nullptr;
    int tab = 0;
    for (const ChoiceButton<Choice>& button : buttons) {
        forms::Button& added =
            form.add_button(button.name, button.caption, button.place, tab++,
                            form.add_command({[&chosen, &form, value = button.value] {
                                chosen = value;
                                form.unload();
                            }}));
        if (current && button.value == *current) opens_on = &added;
    }
    if (opens_on) form.on_load = [&form, opens_on] { form.set_focus(opens_on); };
    add_close_unchanged(form);
    ui.show_modal(form);
    return chosen;
}

}  // namespace foundry
