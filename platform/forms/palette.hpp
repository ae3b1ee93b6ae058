#pragma once
// The palette: every cell on the screen has a role, and this table alone gives each role its
// colours. The forms say what a cell is for; the terminal backend turns the colours into
// the terminal's own, and the scripted backend tells tests what each cell shows.

#include <cstdint>

namespace forms {

enum class Colour : std::uint8_t { Black, LightGrey, BrightWhite, Blue };
inline constexpr int colour_count = 4;

enum class Role : std::uint8_t {
    Dialog,      // a dialog's face, frame and controls
    MainScreen,  // the same on the main screen
    List,        // a list box, on any form
    Selection,   // a list's selected entry
    Focus,       // the focused control, on a terminal of 16 colours (else reverse video)
    Menu,        // the menu bar and its drop-down
    Desktop      // the screen around and under the forms
};

struct ColourPair {
    Colour fg = Colour::Black;
    Colour bg = Colour::LightGrey;
    bool operator==(const ColourPair&) const = default;
};

constexpr ColourPair palette(Role role) {
    switch (role) {
        case Role::MainScreen:
        case Role::Menu:
            return {Colour::Black, Colour::BrightWhite};
        case Role::Selection:
        case Role::Desktop:
            return {Colour::LightGrey, Colour::Black};
        case Role::Focus:
            return {Colour::BrightWhite, Colour::Blue};
        case Role::Dialog:
        case Role::List:
            break;
    }
    return {Colour::Black, Colour::LightGrey};
}

}  // namespace forms
