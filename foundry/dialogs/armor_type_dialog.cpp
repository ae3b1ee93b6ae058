#include "foundry/dialogs/armor_type_dialog.hpp"

#include "foundry/dialogs/choice_dialog.hpp"

namespace foundry {

std::optional<ArmorType> show_armor_type_dialog(forms::Ui& ui, ArmorType current) {
    forms::Form form("ARMOR_T_SELECT", "ARMOR TYPE SELECT", {3, 4, 9, 33});
    // Before any armor is chosen the focus is on the first button.
    return show_choice_dialog<ArmorType>(
        ui, form,
        {{"Command1", "FERRO-FIBER ARMOR", {1, 4, 3, 23}, ArmorType::FerroFibrous},
         {"Command2", "STANDARD ARMOR", {4, 4, 3, 23}, ArmorType::Standard}},
        current);
}

}  // namespace foundry
