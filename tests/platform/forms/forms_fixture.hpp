#pragma once
// What the forms tests share: a scripted backend with a Ui on it, and a way to look at
// the screen from inside a running show.

#include <functional>
#include <ostream>
#include <string>

#include "platform/forms/forms.hpp"
#include "support/scripted_backend.hpp"

namespace forms {

// Roles by name in test failures.
inline void PrintTo(Role role, std::ostream* out) {
    constexpr const char* names[] = {"Dialog", "MainScreen", "List",   "Selection",
                                     "Focus",  "Menu",       "Desktop"};
    *out << names[static_cast<int>(role)];
}

}  // namespace forms

namespace forms_test {

// `count` cells of a screen row from `col`, as UTF-8 text.
inline std::string cells(const forms::CellBuffer& screen, int row, int col, int count) {
    const std::string line = screen.row_text(row);
    std::size_t from = line.size(), to = line.size();
    int cell = -1;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        ++cell;
        if (cell == col) from = i;
        if (cell == col + count) {
            to = i;
            break;
        }
    }
    return line.substr(from, to - from);
}

// The command of a button whose clicks the test does not look at.
inline const forms::Command& unwatched(forms::Form& form) {
    return form.add_command({[] {}});
}

// A command that counts its runs.
inline const forms::Command& counted(forms::Form& form, int& runs) {
    return form.add_command({[&runs] { ++runs; }});
}

struct Screen {
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};

    // Queues `look`, then ends the show of `form` (the loop needs one more event to see
    // the unload: Delete, which no control uses).
    void look_then_close(forms::Form& form, std::function<void()> look) {
        backend.then(std::move(look)).then([&form] { form.unload(); }).key(forms::Key::Delete);
    }
    // A cell of the screen. A struct rather than a pair to unpack: a lambda can capture it,
    // where clang refuses to capture a structured binding.
    struct At {
        int row, col;
    };
    // The cell of `control` at (row, col) inside it, on the screen.
    static At cell(const forms::Form& form, const std::string& control, int row = 0, int col = 0) {
        const forms::Rect client = form.client_area();
        const forms::Rect r = form.find(control)->rect();
        return {client.row + r.row + row, client.col + r.col + col};
    }
    Screen& click(const forms::Form& form, const std::string& control, int row = 0, int col = 0) {
        const auto [r, c] = cell(form, control, row, col);
        backend.click(r, c);
        return *this;
    }
};

}  // namespace forms_test
