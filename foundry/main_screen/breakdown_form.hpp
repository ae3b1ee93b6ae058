#pragma once
#include "foundry/rules/breakdown.hpp"
#include "platform/forms/forms.hpp"

namespace foundry {

// The breakdown form (BREAKDOWN) over the main screen: where the figures come from, section
// by section, in a list that scrolls, until CLOSE or Escape.
void show_breakdown(forms::Ui& ui, const Breakdown& breakdown);

}  // namespace foundry
