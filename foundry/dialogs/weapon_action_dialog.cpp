#include "foundry/dialogs/weapon_action_dialog.hpp"

#include "foundry/dialogs/screen_keys.hpp"

namespace foundry {

std::optional<WeaponAction> show_weapon_action_dialog(forms::Ui& ui) {
    forms::Form form("SEL_WEAPONS", "WEAPONS SELECTION", {3, 3, 8, 33});
    auto& add_weap = form.add_button("ADD_WEAP", "ADD WEAPONS", {0, 5, 3, 21}, 0);
    auto& rem_weap = form.add_button("REM_WEAP", "REMOVE WEAPONS", {3, 5, 3, 21}, 1);

    // The form closes through its two buttons, or through Escape with neither chosen.
    std::optional<WeaponAction> chosen;
    add_weap.on_click = [&] {
        chosen = WeaponAction::Add;
        form.unload();
    };
    rem_weap.on_click = [&] {
        chosen = WeaponAction::Remove;
        form.unload();
    };
    form.on_cancel = [&form] { form.unload(); };
    form.help_keys = editing_dialog_keys;
    ui.show_modal(form);
    return chosen;
}

}  // namespace foundry
