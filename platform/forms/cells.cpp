/*
 * Keeps the screen as one row-major vector of cells, blank at first, and turns its characters into
 * UTF-8 text without their roles.
 */
#include "platform/forms/cells.hpp"

#include <stdexcept>

#include "platform/forms/screen_text.hpp"

namespace forms {

CellBuffer::CellBuffer() : cells_(static_cast<std::size_t>(screen_rows * screen_cols)) {}

void CellBuffer::outside_screen() {
    throw std::out_of_range("screen cell outside 80 x 25");
}

std::string CellBuffer::row_text(int row) const {
    std::string out;
    for (int col = 0; col < screen_cols; ++col) append_utf8(out, at(row, col).ch);
    return out;
}

std::string CellBuffer::text() const {
    std::string out;
    for (int row = 0; row < screen_rows; ++row) {
        std::string line = row_text(row);
        // A blank row finds npos, and npos + 1 wraps to 0, so the whole line goes.
        line.erase(line.find_last_not_of(' ') + 1);
        if (row > 0) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace forms
