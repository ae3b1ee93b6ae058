/*
 * Shows a modal form that picks a tonnage on a scroll bar and commits it to the design on OK. The
 * form closes only when the commit accepts the weight.
 */
#include "foundry/dialogs/weight_mech.hpp"

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"
#include "foundry/rules/weight_rules.hpp"

namespace foundry {

void show_weight_mech(forms::Ui& ui, DesignState& design) {
    forms::Form form("WEIGHT_MECH", "WEIGHT", {5, 21, 13, 31});
    form.add_label("Label1", "SELECT MECH WEIGHT", {1, 4, 1, 20}, 0);
    auto& shown = form.add_text_box("TXT_WEIGHT", "20", {3, 11, 3, 6}, 1);
    auto& weight = form.add_scroll_bar("WT_SELECT", {6, 7, 1, 15}, 2, {20, 20, 100, 5, 10});
    auto& ok = form.add_button("BTN_OK", "OK", {8, 9, 3, 10}, 3);

    form.on_load = [&weight] { weight.set_value(lightest_tonnage); };
    weight.on_change = [&] {
        // The blank must reach the screen before the new text is set, or it would never be seen.
        shown.set_text(" ");
        ui.update_screen();
        shown.set_text(number_text(snap_tonnage(weight.value())));
    };
    ok.on_click = [&] {
        // The scroll bar may rest between tonnages, so its value is snapped here just as it is for
        // the text shown.
        if (commit_weight(design, snap_tonnage(weight.value()))) form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
