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
    {"P, R, E, bar highlighted", "Print, Restart, Exit (asked before work is lost)"},
    {"u, or Alt+Backspace", "undo the last change (not past the set-up)"},
    {"Ctrl+R", "redo the change undone last"},
};

// The dialogs that edit the design after its set-up.
inline constexpr forms::KeyHelp editing_dialog_keys[] = {
    {"Escape in the dialog", "close it as if never opened: nothing changes"},
};

inline constexpr forms::KeyHelp adding_list_keys[] = {
    {"Enter on the list", "press ADD for the selected entry"},
    {"Escape on the catalog", "EXIT; what ADD did stays (u takes it back)"},
};

inline constexpr forms::KeyHelp removal_list_keys[] = {
    {"Enter on the list", "press REMOVE for the selected entry"},
    {"Escape on the mounted", "EXIT; what REMOVE did stays (u takes it back)"},
};

}  // namespace foundry
