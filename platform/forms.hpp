#pragma once
// The forms layer: modal text-mode forms with labels, text boxes, buttons, horizontal
// scroll bars, list boxes and a menu bar, drawn into an 80 by 25 cell buffer and shown
// through a replaceable backend (the terminal, or a scripted one for tests). It knows
// nothing of what the forms are for. The one include for the code that builds forms.

#include "platform/backend.hpp"        // keys, events and the backend seam
#include "platform/cells.hpp"          // the screen's cells
#include "platform/child_program.hpp"  // programs run while the forms wait
#include "platform/controls.hpp"       // labels, text boxes, buttons, scroll bars, lists
#include "platform/form.hpp"           // forms
#include "platform/menu_bar.hpp"       // a form's menu bar
#include "platform/palette.hpp"        // the roles of cells and their colours
#include "platform/ui.hpp"             // modal shows on one backend
