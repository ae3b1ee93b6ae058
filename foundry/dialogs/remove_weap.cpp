/*
 * Runs the removal form directly on the design: the list shows the mounted items, REMOVE takes out
 * the selected one, and the weight and slots left are shown below. All that is displayed is read
 * again from the design after each removal, and the form stays open until EXIT.
 */
#include "foundry/dialogs/remove_weap.hpp"

#include <utility>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_remove_weap(forms::Ui& ui, DesignState& design) {
    forms::Form form("REMOVE_WEAP", "REMOVE WEAPONS", {3, 12, 20, 59});
    form.add_label("Label3", "WEAPON", {1, 7, 1, 8}, 7);
    form.add_label("Label4", "WT", {1, 27, 1, 3}, 8);
    form.add_label("Label5", "CRITS", {1, 32, 1, 5}, 9);
    form.add_label("Label7", "HEAT", {1, 39, 1, 4}, 10);
    form.add_label("Label8", "DAM", {1, 44, 1, 5}, 11);
    auto& list1 = form.add_list_box("List1", {2, 6, 11, 45}, 0);
    form.add_label("Label1", "WEIGHT", {14, 6, 1, 7}, 5);
    form.add_label("Label2", "CRITICALS", {14, 14, 1, 8}, 6);
    auto& exit_btn = form.add_button("EXIT_BTN", "EXIT", {15, 25, 3, 10}, 2);
    auto& remove = form.add_button("REMOVE", "REMOVE", {15, 39, 3, 11}, 1);
    auto& weight_text = form.add_text_box("WEIGHT_TEXT", "0", {15, 5, 3, 8}, 3);
    auto& crit_text = form.add_text_box("CRIT_TEXT", "0", {15, 15, 3, 5}, 4);

    // The list is cleared first, since the lines are added one by one and would otherwise pile up.
    auto rebuild_mounted_list = [&] {
        list1.clear();
        for (auto& line : mounted_list_lines(design)) list1.add_item(std::move(line));
    };
    auto show_remaining = [&] {
        crit_text.set_text(number_text(design.crits_remaining));
        weight_text.set_text(number_text(design.tonnage_remaining));
    };
    form.on_load = [&] {
        rebuild_mounted_list();
        show_remaining();
    };
    // The list gets its own copy of the lambda, but the captures still refer to locals here, which
    // live until show_modal returns.
    list1.on_got_focus = rebuild_mounted_list;
    // List entry n is slot n + 1.
    remove.on_click = [&] {
        // A negative index means that nothing is selected.
        if (list1.selected() < 0) return;
        // The result is not looked at: the list and the figures are redrawn from the design
        // whether or not the item went.
        remove_equipment(design, list1.selected() + 1);
        rebuild_mounted_list();
        show_remaining();
    };
    exit_btn.on_click = [&] { form.unload(); };
    ui.show_modal(form);
}

}  // namespace foundry
