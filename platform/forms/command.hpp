#pragma once
// A form's commands: each declared once, with what it does, the keys that reach it and its
// row in the help form. A menu entry, a button, Enter on a list and the form's own keys all
// refer to one, so every way to a command runs the same action.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/backend.hpp"

namespace forms {

// A row of a help form: keys, and what they do.
struct KeyHelp {
    std::string keys;
    std::string what;
};

struct Command {
    std::function<void()> action;
    // Keys that run it whatever has the focus, while the menu bar is not in use: Key
    // events as the backend gives them (a character, with or without Alt, or a key).
    std::vector<Event> keys{};
    // Its row in the help form. Required with keys; a command reached only through a
    // button or a menu entry needs none, the layer's rows tell how to reach those.
    KeyHelp help{};

    bool has_help() const { return !help.keys.empty(); }
    // Whether `event` is one of its keys.
    bool answers(const Event& event) const;
};

}  // namespace forms
