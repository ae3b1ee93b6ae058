#pragma once
// Reading the screen by cells, as the forms place their controls.

#include <string>

#include "platform/forms.hpp"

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
