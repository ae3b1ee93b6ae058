#include "foundry/dialogs/armor_tonnage_dialog.hpp"

#include <algorithm>

#include "foundry/dialogs/scroll_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

std::optional<design_file::Armor> show_armor_tonnage_dialog(forms::Ui& ui, DesignState& design,
                                                            ArmorType type) {
    // Counts half tons. It opens on the design's armor, cut to what armor of `type` may
    // weigh, with that maximum already set; OK on the armor as it is changes nothing.
    const auto maximum = [&design, type] { return armor_half_ton_maximum(design, type); };
    const int current = design.chosen.armor_half_tons;
    const bool same_type = type == design.chosen.armor_type;
    const std::optional<int> half_tons = show_scroll_dialog(
        ui, {.form_name = "ARMOR_TN_SELECT",
             .caption = "ARMOR TONNAGE",
             .outer = {3, 13, 9, 26},
             .shown = {"ARMOR_TONS", "0", {0, 8, 3, 8}, 0},
             .scroll_bar = {"ARMOR_SCROLL", "", {3, 5, 1, 14}, 1},
             .settings = {.value = 0, .min = 0, .max = 20, .small_change = 1, .large_change = 5},
             .ok = {"Command1", "OK", {4, 8, 3, 8}, 2},
             .shown_text = [](int value) { return number_text(static_cast<float>(value) / 2.0f); },
             .maximum = maximum,
             .maximum_on_every_change = true,
             .opens_at = [&] { return std::min<int>(current, maximum()); },
             .commit =
                 [&](int value) {
                     if (same_type && value == current) return Verdict{};
                     return commit_armor(design, type, value);
                 },
             .cancels = true});
    if (!half_tons) return std::nullopt;
    return design_file::Armor{type, *half_tons};
}

}  // namespace foundry
