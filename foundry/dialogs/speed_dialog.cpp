#include "foundry/dialogs/speed_dialog.hpp"

#include "foundry/dialogs/scroll_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/whole_file.hpp"

namespace foundry {

design_file::Walk show_speed_dialog(forms::Ui& ui, DesignState& design) {
    // The scroll bar opens on speed 1, so OK before any move commits the speed shown.
    const auto commit = [&design, &ui](int walk_mp) {
        Verdict verdict = commit_speed(design, walk_mp);
        if (!verdict) return verdict;
        // ERROR.DAT: one line, the heat-sink difference in the exchange-file number form.
        // Nothing reads it back, so a file that cannot be written is shown and the design,
        // its speed committed, goes on.
        try {
            files::write_whole_file(
                "ERROR.DAT",
                exchange_text(design_figures(design).engine_sink_places.difference) + "\r\n",
                "ERROR.DAT");
        } catch (const platform::FileAccessError& error) {
            ui.show_message(error.what());
        }
        return verdict;
    };
    // It has no way back, so OK has always committed when it closes.
    return {*show_scroll_dialog(
        ui, {.form_name = "SPEED_SELECT",
             .caption = "SELECT SPEED",
             .outer = {7, 21, 11, 25},
             .label = PlacedControl{"Label1", "WALK SPEED", {1, 7, 1, 11}, 3},
             .shown = {"SPEED_DISP", "1", {2, 9, 3, 6}, 0},
             .scroll_bar = {"SPEED_SCROOL", "", {5, 5, 1, 14}, 1},
             .settings = {1, 1, 25, 1, 3},
             .ok = {"BTN_OK", "OK", {6, 7, 3, 10}, 2},
             .shown_text = [](int value) { return number_text(static_cast<std::int16_t>(value)); },
             .blank_while_computing = true,
             .maximum = [&design] { return walk_speed_maximum(design); },
             .commit = commit})};
}

}  // namespace foundry
