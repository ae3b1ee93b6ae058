#include "foundry/dialogs/speed_select.hpp"

#include "foundry/rules/engine_rules.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_speed_select(forms::Ui& ui, DesignState& design) {
    forms::Form form("SPEED_SELECT", "SELECT SPEED", {7, 21, 11, 25});
    form.add_label("Label1", "WALK SPEED", {1, 7, 1, 11}, 3);
    auto& shown = form.add_text_box("SPEED_DISP", "1", {2, 9, 3, 6}, 0);
    auto& speed = form.add_scroll_bar("SPEED_SCROOL", {5, 5, 1, 14}, 1, {1, 1, 25, 1, 3});
    auto& ok = form.add_button("BTN_OK", "OK", {6, 7, 3, 10}, 2);
    bool chosen = false;

    form.on_load = [&] { speed.set_max(maximum_walk_speed(design)); };
    speed.on_change = [&] {
        chosen = true;
        shown.set_text(" ");
        ui.update_screen();
        choose_walk_speed(design, speed.value());
        shown.set_text(number_text(design.walk_mp));
    };
    ok.on_click = [&] {
        // The scroll bar still stands on the speed 1 it opened with: that speed counts as
        // chosen, with the figures choosing it computes, not those the search left behind.
        if (!chosen) choose_walk_speed(design, speed.value());
        commit_speed(design);
        form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
