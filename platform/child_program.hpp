#pragma once
// Terminal help around child programs, for when the forms display is not in charge of
// the terminal.

namespace forms {

// Waits for one key on standard input, unechoed and without waiting for Enter; returns
// at once when standard input is not a terminal.
void wait_for_key();

}  // namespace forms
