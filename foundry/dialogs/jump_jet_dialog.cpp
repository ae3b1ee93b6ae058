/*
 * Lets the user pick the number of jump jets through the shared scroll dialog, supplying the
 * layout, the limit, the opening value and the commit. The design changes only inside the commit
 * lambda, when OK is pressed on a different value.
 */
#include "foundry/dialogs/jump_jet_dialog.hpp"

#include "foundry/dialogs/scroll_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

std::optional<design_file::JumpJets> show_jump_jet_dialog(forms::Ui& ui, DesignState& design) {
    // It opens on the design's jets: OK on them changes nothing.
    const std::optional<int> jets = show_scroll_dialog(
        ui, {.form_name = "JUMP_SELECT",
             .caption = "JUMP JETS",
             .outer = {3, 11, 9, 23},
             .shown = {"Text1", "0", {0, 7, 3, 6}, 0},
             .scroll_bar = {"JUMP_SCROLL", "", {3, 3, 1, 15}, 1},
             .settings = {0, 0, 32767, 1, 1},
             .ok = {"Command1", "OK", {4, 6, 3, 8}, 2},
             .shown_text = [](int value) { return number_text(static_cast<std::int16_t>(value)); },
             .maximum = [&design] { return jump_jet_maximum(design); },
             .opens_at = [&design] { return int{design.chosen.jump_mp}; },
             .commit =
                 [&design](int value) {
                     if (value == design.chosen.jump_mp) return Verdict{};
                     // A refusal passes straight back to the scroll dialog, which reports the
                     // reason and stays open for another value.
                     return commit_jump_jets(design, value);
                 },
             .cancels = true});
    // Empty means Escape; zero jets committed with OK is a value and is returned as such.
    if (!jets) return std::nullopt;
    return design_file::JumpJets{*jets};
}

}  // namespace foundry
