/*
 * Offers the two armor types as buttons, each of which writes its type straight to the design and
 * then closes the form.
 */
#include "foundry/dialogs/armor_t_select.hpp"

#include "foundry/rules/armor_rules.hpp"

namespace foundry {

void show_armor_t_select(forms::Ui& ui, DesignState& design) {
    forms::Form form("ARMOR_T_SELECT", "ARMOR TYPE SELECT", {3, 4, 9, 33});
    auto& command1 = form.add_button("Command1", "FERRO-FIBER ARMOR", {1, 4, 3, 23}, 0);
    auto& command2 = form.add_button("Command2", "STANDARD ARMOR", {4, 4, 3, 23}, 1);

    // The handlers capture locals by reference, which holds because show_modal returns before they
    // go.
    command1.on_click = [&] {
        choose_ferro_fibrous(design);
        form.unload();
    };
    command2.on_click = [&] {
        choose_standard_armor(design);
        form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
