/*
 * Runs a scroll bar form that commits the number of jump jets straight to the design.
 */
#include "foundry/dialogs/jump_select.hpp"

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_jump_select(forms::Ui& ui, DesignState& design) {
    forms::Form form("JUMP_SELECT", "JUMP JETS", {3, 11, 9, 23});
    auto& text1 = form.add_text_box("Text1", "0", {0, 7, 3, 6}, 0);
    auto& jump_scroll = form.add_scroll_bar(
        "JUMP_SCROLL", {3, 3, 1, 15}, 1,
        {.value = 0, .min = 0, .max = 32767, .small_change = 1, .large_change = 1});
    auto& command1 = form.add_button("Command1", "OK", {4, 6, 3, 8}, 2);

    // Every opening chooses the jets anew.
    form.on_load = [&] { jump_scroll.set_max(jump_jet_maximum(design)); };
    jump_scroll.on_change = [&] {
        text1.set_text(number_text(static_cast<std::int16_t>(jump_scroll.value())));
    };
    // The form closes only when the rules take the number; otherwise the user can scroll on and
    // press OK again.
    command1.on_click = [&] {
        if (commit_jump_jets(design, jump_scroll.value())) form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
