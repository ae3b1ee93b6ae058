#pragma once
// The keys the program's own screens give a meaning, beside the forms layer's: listed by
// the help forms of those screens (F1), and in the README's keys table.

#include "platform/forms/forms.hpp"

namespace foundry {

// On every screen: the set-up dialogs have no Exit.
inline constexpr forms::KeyHelp every_screen_keys[] = {
    {"Ctrl+C", "end the program at once (the set-up has no Exit)"},
};

inline constexpr forms::KeyHelp main_screen_keys[] = {
    {"P, R, E, bar highlighted", "Print, Restart, Exit"},
};

inline constexpr forms::KeyHelp adding_list_keys[] = {
    {"Enter on the list", "press ADD for the selected entry"},
};

inline constexpr forms::KeyHelp removal_list_keys[] = {
    {"Enter on the list", "press REMOVE for the selected entry"},
};

}  // namespace foundry
