#include "foundry/dialogs/weapon_action_dialog.hpp"

namespace foundry {

void show_weapon_action_dialog(forms::Ui& ui, DesignState& design) {
    forms::Form form("SEL_WEAPONS", "WEAPONS SELECTION", {3, 3, 8, 33});
    auto& add_weap = form.add_button("ADD_WEAP", "ADD WEAPONS", {0, 5, 3, 21}, 0);
    auto& rem_weap = form.add_button("REM_WEAP", "REMOVE WEAPONS", {3, 5, 3, 21}, 1);

    add_weap.on_click = [&] {
        design.weapon_action = 1;
        form.unload();
    };
    rem_weap.on_click = [&] {
        design.weapon_action = 0;
        form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
