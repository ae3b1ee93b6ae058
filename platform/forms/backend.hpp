#pragma once
// The seam between the forms layer and a backend: events in, cells out. The terminal
// backend and the scripted one for tests both stand behind it.

#include <functional>
#include <optional>

#include "platform/forms/cells.hpp"

namespace forms {

enum class Key {
    Character,  // a printable character, in Event::ch
    Enter,
    Escape,
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    F10,
    Backspace,
    Delete,
    F1,
    Redraw  // Ctrl+L: something else wrote on the terminal
};

// Ctrl with a letter, as the terminal sends it: the letter's control character (Ctrl+R is
// U+0012), in an Event of Key::Character.
constexpr char32_t control_character(char letter) {
    return static_cast<char32_t>(letter) & 0x1F;
}

struct Event {
    enum class Kind { Key, Click, Resize } kind = Kind::Key;
    Key key = Key::Character;
    char32_t ch = 0;
    bool alt = false;  // Alt held (also Escape followed at once by the key)
    int row = 0;       // Click: screen cell
    int col = 0;

    static Event key_press(Key k, bool alt = false) { return Event{Kind::Key, k, 0, alt, 0, 0}; }
    static Event character(char32_t c, bool alt = false) {
        return Event{Kind::Key, Key::Character, c, alt, 0, 0};
    }
    static Event click(int row, int col) {
        return Event{Kind::Click, Key::Character, 0, false, row, col};
    }
    static Event resize() { return Event{Kind::Resize, Key::Character, 0, false, 0, 0}; }
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Shows the buffer; a backend sends only what changed since the last call.
    virtual void write_cells(const CellBuffer& screen) = 0;
    // Waits for the next event.
    virtual Event next_event() = 0;
    // An event that is already waiting, without waiting for one.
    virtual std::optional<Event> pending_event() = 0;
    // Sends what was written at once, without waiting for input first: what is shown
    // while the program waits for something else (a child program).
    virtual void flush() = 0;
    // Tells the user an action was refused: the terminal's bell.
    virtual void ring_bell() = 0;
    // The terminal may show something else than was sent: the next write_cells sends the
    // whole screen again.
    virtual void resend_screen() = 0;
    // Runs `work` with the terminal given back as it was before the forms took it (for a
    // program that uses it meanwhile, as after Ctrl+Z), then takes it again; the next
    // write_cells sends the whole screen. Where there is no terminal it just runs.
    virtual void suspend_while(const std::function<void()>& work) { work(); }
};

}  // namespace forms
