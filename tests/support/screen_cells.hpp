#pragma once
// Reading the screen by cells, as the forms place their controls.

#include <string>

#include "platform/forms/forms.hpp"

namespace test_support {

// `count` cells of `row` from `col` as text; cells that are not plain ASCII read as '?'.
inline std::string cells_text(const forms::CellBuffer& screen, int row, int col, int count) {
    std::string text;
    for (int c = col; c < col + count && c < forms::screen_cols; ++c) {
        const char32_t ch = screen.at(row, c).ch;
        text += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    return text;
}

}  // namespace test_support

namespace test_support {

// A field of the main screen, by its client-area row and column (the client area starts
// below the caption and menu bar lines, inside the frame).
inline std::string main_screen_text(const forms::CellBuffer& screen, int row, int col, int width) {
    return cells_text(screen, row + 2, col + 1, width);
}

// `text` cut or filled with blanks to `width`, as a one-row field shows it.
inline std::string as_shown(const std::string& text, int width) {
    std::string shown = text.substr(0, static_cast<std::size_t>(width));
    shown.resize(static_cast<std::size_t>(width), ' ');
    return shown;
}

}  // namespace test_support
