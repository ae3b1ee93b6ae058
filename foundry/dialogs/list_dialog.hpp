#pragma once
// The two dialogs that act on an entry of a list (adding from the catalog, removing from the
// mounted items): column heads, the list, the line that says why the rules refused an action,
// the tons and slots left, EXIT and the button that acts. What differs between them is given
// here.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundry/design_file/design_file.hpp"
#include "foundry/dialogs/placed_control.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

struct ListDialog {
    const char* form_name;
    const char* caption;
    forms::Rect outer;
    std::span<const PlacedControl> labels;
    PlacedControl list;
    PlacedControl exit;
    PlacedControl action;
    PlacedControl tons_left;
    PlacedControl slots_left;
    PlacedControl reason;

    // The list's lines, filled in on load.
    std::function<std::vector<std::string>()> lines;
    // The list is filled in again after each action and whenever it receives the focus.
    bool follows_the_design = false;
    // It opens with the first entry selected, so that the action works at once.
    bool opens_on_first = false;
    // The action on the selected entry, by its position from 1; nothing when none is selected.
    // Returns the choice the rules took, or why they refused it.
    struct Acted {
        Verdict verdict;
        std::optional<DesignChoice> choice;  // when taken
    };
    std::function<Acted(int)> act;
    // Hears of each choice the rules took, once the dialog shows the result.
    std::function<void(const DesignChoice&)> taken;
    // What the list is called in the help form's row for Escape ("the catalog").
    const char* list_called;
};

// Builds the form afresh and shows it modally.
void show_list_dialog(forms::Ui& ui, const DesignState& design, const ListDialog& dialog);

}  // namespace foundry
