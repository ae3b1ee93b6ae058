/*
 * Lets the user pick the number of extra heat sinks by describing a form to the shared scroll
 * dialog, which runs it. The limit, the opening value and the commit are lambdas over the design,
 * so they read its state at the moment the dialog calls them.
 */
#include "foundry/dialogs/heat_sink_dialog.hpp"

#include "foundry/dialogs/scroll_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

std::optional<design_file::HeatSinks> show_heat_sink_dialog(forms::Ui& ui, DesignState& design) {
    // It opens on the design's heat sinks: OK on them changes nothing.
    const std::optional<int> extra = show_scroll_dialog(
        ui, {.form_name = "HEAT_ADD_SUBTRACT",
             .caption = "HEAT SINKS",
             .outer = {8, 27, 9, 22},
             .shown = {"Text1", "0", {0, 7, 3, 6}, 0},
             .scroll_bar = {"HEAT_SCROLL", "", {3, 3, 1, 14}, 1},
             .settings = {0, 0, 32767, 1, 1},
             .ok = {"Command1", "OK", {4, 6, 3, 8}, 2},
             .shown_text = [](int value) { return number_text(static_cast<std::int16_t>(value)); },
             .maximum = [&design] { return extra_heat_sink_maximum(design); },
             .opens_at = [&design] { return int{design.chosen.extra_heat_sinks}; },
             .commit =
                 [&design](int value) {
                     // The default Verdict counts as accepted. With 4 extra sinks and OK pressed
                     // at 4, the commit rule is skipped, yet the dialog closes and the caller
                     // still receives 4.
                     if (value == design.chosen.extra_heat_sinks) return Verdict{};
                     return commit_extra_heat_sinks(design, value);
                 },
             .cancels = true});
    if (!extra) return std::nullopt;
    return design_file::HeatSinks{*extra};
}

}  // namespace foundry
