#pragma once
// A control of a dialog as its form definition places it.

#include <span>

#include "platform/forms/forms.hpp"

namespace foundry {

struct PlacedControl {
    const char* name;
    const char* text;  // caption or initial text
    forms::Rect rect;
    int tab_order;
};

// The column heads and captions of a dialog, as one table.
inline void add_labels(forms::Form& form, std::span<const PlacedControl> labels) {
    for (const PlacedControl& l : labels) form.add_label(l.name, l.text, l.rect, l.tab_order);
}

}  // namespace foundry
