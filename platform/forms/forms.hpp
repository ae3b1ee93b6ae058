#pragma once
// The forms layer: modal text-mode forms with labels, text boxes, buttons, horizontal
// scroll bars, list boxes and a menu bar, drawn into an 80 by 25 cell buffer and shown
// through a replaceable backend (the terminal, or a scripted one for tests). It knows
// nothing of what the forms are for. The one include for the code that builds forms.

#include "platform/forms/backend.hpp"   // keys, events and the backend seam
#include "platform/forms/cells.hpp"     // the screen's cells
#include "platform/forms/controls.hpp"  // labels, text boxes, buttons, scroll bars, lists
#include "platform/forms/form.hpp"      // forms
#include "platform/forms/menu_bar.hpp"  // a form's menu bar
#include "platform/forms/palette.hpp"   // the roles of cells and their colours
#include "platform/forms/ui.hpp"        // modal shows on one backend
