#include "foundry/flow/run_program.hpp"

#include "foundry/dialogs/armor_t_select.hpp"
#include "foundry/dialogs/armor_tn_select.hpp"
#include "foundry/dialogs/credits.hpp"
#include "foundry/dialogs/heat_add_subtract.hpp"
#include "foundry/dialogs/jump_select.hpp"
#include "foundry/dialogs/remove_weap.hpp"
#include "foundry/dialogs/sel_weapons.hpp"
#include "foundry/dialogs/select_engine.hpp"
#include "foundry/dialogs/speed_select.hpp"
#include "foundry/dialogs/weap_list.hpp"
#include "foundry/dialogs/weight_mech.hpp"
#include "foundry/main_screen/main_menu.hpp"
#include "foundry/state/design_data.hpp"

namespace foundry {

namespace {

// The dialogs the main menu's choice codes lead to; any other code shows none.
void show_chosen_dialogs(forms::Ui& ui, DesignState& design) {
    switch (design.menu_choice) {
        case 1:
            show_armor_tn_select(ui, design, show_armor_t_select(ui));
            break;
        case 2:
            show_heat_add_subtract(ui, design);
            break;
        case 3:
            show_jump_select(ui, design);
            break;
        case 5:
            show_sel_weapons(ui, design);
            // Every answer but "add", including none yet, leads to removal.
            if (design.weapon_action == 1)
                show_weap_list(ui, design);
            else
                show_remove_weap(ui, design);
            break;
        default:
            break;
    }
}

}  // namespace

void run_program(forms::Ui& ui, DesignState& design) {
    show_credits(ui);
    for (;;) {
        design.restart_flag = 0;
        reset_design(design);
        show_weight_mech(ui, design);
        show_select_engine(ui, design);
        // Only now are the weight and the technology base known, and the speed dialog
        // needs the engine table.
        load_design_data(design);
        show_speed_select(ui, design);
        do {
            show_main_menu(ui, design);
            show_chosen_dialogs(ui, design);
        } while (design.restart_flag != 1);
    }
}

}  // namespace foundry
