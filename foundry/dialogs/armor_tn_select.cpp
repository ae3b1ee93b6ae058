#include "foundry/dialogs/armor_tn_select.hpp"

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_armor_tn_select(forms::Ui& ui, DesignState& design, ArmorType type) {
    forms::Form form("ARMOR_TN_SELECT", "ARMOR TONNAGE", {3, 13, 9, 26});
    auto& armor_tons = form.add_text_box("ARMOR_TONS", "0", {0, 8, 3, 8}, 0);
    // Counts half tons; until it first moves its maximum is the form's own 20.
    auto& armor_scroll = form.add_scroll_bar(
        "ARMOR_SCROLL", {3, 5, 1, 14}, 1,
        {.value = 0, .min = 0, .max = 20, .small_change = 1, .large_change = 5});
    auto& command1 = form.add_button("Command1", "OK", {4, 8, 3, 8}, 2);

    // A value above the new maximum is brought down to it before it is read.
    armor_scroll.on_change = [&] {
        armor_scroll.set_max(armor_half_ton_maximum(design, type));
        armor_tons.set_text(number_text(static_cast<float>(armor_scroll.value()) / 2.0f));
    };
    command1.on_click = [&] {
        if (commit_armor(design, type, armor_scroll.value())) form.unload();
    };
    ui.show_modal(form);
}

}  // namespace foundry
