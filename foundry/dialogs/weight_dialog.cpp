/*
 * Describes the weight form as data for the shared scroll dialog, which runs it and gives back the
 * raw scroll bar value that OK committed. That value is snapped to a tonnage here before it is
 * returned.
 */
#include "foundry/dialogs/weight_dialog.hpp"

#include "foundry/dialogs/scroll_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"
#include "foundry/rules/weight_rules.hpp"

namespace foundry {

// The same snap is applied for the text, the commit and the result, so all three agree on the
// tonnage. Setting cancels would let the dialog return no value, and the dereference here would
// then be invalid.
design_file::Weight show_weight_dialog(forms::Ui& ui, DesignState& design) {
    // It has no way back, so OK has always committed when it closes.
    return {snap_tonnage(*show_scroll_dialog(
        ui,
        {.form_name = "WEIGHT_MECH",
         .caption = "WEIGHT",
         .outer = {5, 21, 13, 31},
         .label = PlacedControl{"Label1", "SELECT MECH WEIGHT", {1, 4, 1, 20}, 0},
         .shown = {"TXT_WEIGHT", "20", {3, 11, 3, 6}, 1},
         .scroll_bar = {"WT_SELECT", "", {6, 7, 1, 15}, 2},
         .settings = {lightest_tonnage, lightest_tonnage, heaviest_tonnage, 5, 10},
         .ok = {"BTN_OK", "OK", {8, 9, 3, 10}, 3},
         .shown_text = [](int value) { return number_text(snap_tonnage(value)); },
         .blank_while_computing = true,
         .commit = [&design](int value) { return commit_weight(design, snap_tonnage(value)); }}))};
}

}  // namespace foundry
