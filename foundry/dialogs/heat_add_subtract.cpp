/*
 * Runs a scroll bar form that commits the number of extra heat sinks straight to the design.
 */
#include "foundry/dialogs/heat_add_subtract.hpp"

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_heat_add_subtract(forms::Ui& ui, DesignState& design) {
    forms::Form form("HEAT_ADD_SUBTRACT", "HEAT SINKS", {8, 27, 9, 22});
    auto& text1 = form.add_text_box("Text1", "0", {0, 7, 3, 6}, 0);
    // The 32767 stands only until the load handler sets the maximum the design allows. It is also
    // the largest std::int16_t, so the cast for the text loses nothing.
    auto& heat_scroll = form.add_scroll_bar(
        "HEAT_SCROLL", {3, 3, 1, 14}, 1,
        {.value = 0, .min = 0, .max = 32767, .small_change = 1, .large_change = 1});
    auto& command1 = form.add_button("Command1", "OK", {4, 6, 3, 8}, 2);

    // Every opening chooses the whole addition anew.
    form.on_load = [&] { heat_scroll.set_max(extra_heat_sink_maximum(design)); };
    heat_scroll.on_change = [&] {
        text1.set_text(number_text(static_cast<std::int16_t>(heat_scroll.value())));
    };
    // A refused commit leaves the form open with the value as it was.
    command1.on_click = [&] {
        if (commit_extra_heat_sinks(design, heat_scroll.value())) form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
