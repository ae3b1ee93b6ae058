#include "foundry/dialogs/speed_select.hpp"

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/whole_file.hpp"

namespace foundry {

void show_speed_select(forms::Ui& ui, DesignState& design) {
    forms::Form form("SPEED_SELECT", "SELECT SPEED", {7, 21, 11, 25});
    form.add_label("Label1", "WALK SPEED", {1, 7, 1, 11}, 3);
    auto& shown = form.add_text_box("SPEED_DISP", "1", {2, 9, 3, 6}, 0);
    auto& speed = form.add_scroll_bar("SPEED_SCROOL", {5, 5, 1, 14}, 1, {1, 1, 25, 1, 3});
    auto& ok = form.add_button("BTN_OK", "OK", {6, 7, 3, 10}, 2);
    form.on_load = [&] { speed.set_max(walk_speed_maximum(design)); };
    speed.on_change = [&] {
        shown.set_text(" ");
        ui.update_screen();
        shown.set_text(number_text(static_cast<std::int16_t>(speed.value())));
    };
    // The scroll bar opens on speed 1, so OK before any move commits the speed shown.
    ok.on_click = [&] {
        const std::optional<float> sink_difference = commit_speed(design, speed.value());
        if (!sink_difference) return;
        // ERROR.DAT: one line, the heat-sink difference in the exchange-file number form.
        platform::write_whole_file("ERROR.DAT", exchange_text(*sink_difference) + "\r\n",
                                   "ERROR.DAT");
        form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
