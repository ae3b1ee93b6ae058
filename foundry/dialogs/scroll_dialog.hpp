#pragma once
// The dialogs that choose one number on a scroll bar (weight, speed, heat sinks, jump jets,
// armor tons): an optional label, the framed text that shows the choice, the scroll bar and
// OK. What differs between them is given here; nothing of the design changes before OK.

#include <functional>
#include <optional>
#include <string>

#include "foundry/dialogs/placed_control.hpp"
#include "foundry/rules/refusals.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

struct ScrollDialog {
    const char* form_name;
    const char* caption;
    forms::Rect outer;
    std::optional<PlacedControl> label{};
    PlacedControl shown;  // the text box
    PlacedControl scroll_bar;
    forms::ScrollSettings settings;
    PlacedControl ok;

    // The text for a value of the scroll bar.
    std::function<std::string(int)> shown_text;
    // The text is blanked and the blank sent to the screen before each new value is shown.
    bool blank_while_computing = false;
    // The largest value the rules allow; empty: the form's own maximum stands.
    std::function<int()> maximum{};
    // The maximum is worked out again on every change instead of once on load.
    bool maximum_on_every_change = false;
    // The value it opens at, the design's own: the maximum is set and the text shown for it
    // on load, and a maximum below it is raised to it, so that OK keeps the design. Empty:
    // it opens at the form's own value, with the form's own text.
    std::function<int()> opens_at{};
    // OK: commits the value; the dialog closes when the rules took it.
    std::function<Verdict(int)> commit;
    // Escape closes the dialog with nothing committed (the set-up dialogs have no way back).
    bool cancels = false;
};

// Builds the form afresh, shows it modally and returns the value OK committed; none when
// Escape closed it.
std::optional<int> show_scroll_dialog(forms::Ui& ui, const ScrollDialog& dialog);

}  // namespace foundry
