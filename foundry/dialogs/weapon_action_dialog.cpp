/*
 * Offers two buttons through the shared choice dialog, each tied to the WeaponAction it returns;
 * opening the list chosen is left to the caller.
 */
#include "foundry/dialogs/weapon_action_dialog.hpp"

#include "foundry/dialogs/choice_dialog.hpp"

namespace foundry {

std::optional<WeaponAction> show_weapon_action_dialog(forms::Ui& ui) {
    forms::Form form("SEL_WEAPONS", "WEAPONS SELECTION", {3, 3, 8, 33});
    return show_choice_dialog<WeaponAction>(
        ui, form,
        {{"ADD_WEAP", "ADD WEAPONS", {0, 5, 3, 21}, WeaponAction::Add},
         {"REM_WEAP", "REMOVE WEAPONS", {3, 5, 3, 21}, WeaponAction::Remove}});
}

}  // namespace foundry
