#pragma once
// Terminal help for when no forms display is in charge of the terminal: the record-sheet
// printer reporting a failure.

namespace terminal {

// Waits for one key on standard input, unechoed and without waiting for Enter; returns
// at once when standard input is not a terminal.
void wait_for_key();

}  // namespace terminal
