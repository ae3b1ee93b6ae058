#pragma once
// The help form: the keys of the screen it is shown over, from one table of the layer's own
// keys (each for the kind of control or form it works on), the form's commands and the rows
// the program adds. Ui shows it for F1 (a layer internal); any key or click puts it away.

#include <memory>
#include <span>
#include <vector>

#include "platform/forms/form.hpp"

namespace forms {

// What a row of the layer's keys needs on a form to be of use there.
enum class KeysFor {
    Focus,        // two or more controls that take the focus
    Buttons,      // a button
    ScrollBars,   // a scroll bar
    ScrollBarOk,  // a scroll bar and the one button that Enter on it presses
    Lists,        // a list box
    MenuBar,      // a menu bar
    EveryForm
};

struct LayerKey {
    KeysFor where;
    KeyHelp help;
};

// The layer's keys, in the order a help form lists them.
std::span<const LayerKey> layer_keys();

// The rows for `form`: the layer's keys that work on it, the first letters of its menu
// bar, the rows of its commands in the order declared, then `program_keys` (those of
// every screen of the program), then the keys of every form.
std::vector<KeyHelp> keys_of(const Form& form, std::span<const KeyHelp> program_keys);

// The form listing `rows` in two columns, centred within the 24 rows every terminal shows,
// with the line that says how to go back below them.
std::unique_ptr<Form> help_form(const std::vector<KeyHelp>& rows);

}  // namespace forms
