#include "foundry/dialogs/armor_type_dialog.hpp"

#include "foundry/dialogs/screen_keys.hpp"

namespace foundry {

std::optional<ArmorType> show_armor_type_dialog(forms::Ui& ui) {
    forms::Form form("ARMOR_T_SELECT", "ARMOR TYPE SELECT", {3, 4, 9, 33});
    auto& command1 = form.add_button("Command1", "FERRO-FIBER ARMOR", {1, 4, 3, 23}, 0);
    auto& command2 = form.add_button("Command2", "STANDARD ARMOR", {4, 4, 3, 23}, 1);

    std::optional<ArmorType> chosen;
    command1.on_click = [&] {
        chosen = ArmorType::FerroFibrous;
        form.unload();
    };
    command2.on_click = [&] {
        chosen = ArmorType::Standard;
        form.unload();
    };
    form.on_cancel = [&form] { form.unload(); };
    form.help_keys = editing_dialog_keys;
    ui.show_modal(form);
    return chosen;
}

}  // namespace foundry
