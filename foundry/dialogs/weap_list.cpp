/*
 * Fills a list box with the equipment catalog and adds the selected entry to the design on each
 * press of ADD. The additions go directly into the shared DesignState, so EXIT only closes the
 * form and takes nothing back. The remaining tonnage and criticals are read again from the design
 * on load and after each addition.
 */
#include "foundry/dialogs/weap_list.hpp"

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_weap_list(forms::Ui& ui, DesignState& design) {
    forms::Form form("WEAP_LIST", "WEAPON EQUIPMENT LIST", {3, 0, 21, 80});
    form.add_label("Label1", "WEAPON NAME", {1, 1, 1, 12}, 1);
    form.add_label("Label2", "HEAT ", {1, 23, 1, 5}, 2);
    form.add_label("Label3", "DAM", {1, 29, 1, 4}, 3);
    form.add_label("Label4", "MIN", {1, 35, 1, 3}, 4);
    form.add_label("Label5", "SHORT", {1, 39, 1, 6}, 5);
    form.add_label("Label6", "MED", {1, 46, 1, 4}, 6);
    form.add_label("Label7", "LONG", {1, 51, 1, 5}, 7);
    form.add_label("Label8", "TONS", {1, 56, 1, 5}, 8);
    form.add_label("Label9", "CRITS", {1, 63, 1, 5}, 9);
    form.add_label("Label10", "AMMO", {1, 69, 1, 5}, 10);
    auto& weapon_list = form.add_list_box("WEAPON_LIST", {2, 1, 12, 77}, 0);
    form.add_label("Label11", "TONNAGE", {15, 8, 1, 10}, 15);
    form.add_label("Label12", "CRITICALS", {15, 19, 1, 10}, 16);
    auto& exit_btn = form.add_button("EXIT_BTN", "EXIT", {16, 52, 3, 10}, 14);
    auto& add_btn = form.add_button("ADD_BTN", "ADD", {16, 64, 3, 11}, 13);
    auto& weight_text2 = form.add_text_box("WEIGHT_TEXT2", "0", {16, 9, 3, 8}, 11);
    auto& crit_text2 = form.add_text_box("CRIT_TEXT2", "0", {16, 21, 3, 5}, 12);

    auto show_remaining = [&] {
        weight_text2.set_text(number_text(design.tonnage_remaining));
        crit_text2.set_text(number_text(design.crits_remaining));
    };
    // Rows are added in catalog order with none left out. ADD relies on this to turn a row into an
    // item, so sorting or filtering the list here would make it add the wrong entry.
    form.on_load = [&] {
        for (int item = 1; item <= design.catalog_count; ++item)
            weapon_list.add_item(catalog_line(design, item));
        show_remaining();
    };
    // The selection stays, so the same item can be added again at once.
    add_btn.on_click = [&] {
        // A negative selection means that no row is selected, and ADD then does nothing.
        if (weapon_list.selected() < 0) return;
        // The list counts rows from 0 and the catalog counts items from 1, so the first row, 0,
        // adds item 1.
        add_equipment(design, weapon_list.selected() + 1);
        show_remaining();
    };
    exit_btn.on_click = [&] { form.unload(); };
    ui.show_modal(form);
}

}  // namespace foundry
