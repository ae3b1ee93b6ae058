/*
 * Draws blanks, text and frame lines into a cell buffer through one clipped write, so a shape may
 * reach past the clip and only its visible part lands. That write tests the clip alone, not the
 * size of the screen. Role and focus are read from the painter at each write, so a caller sets
 * them before drawing.
 */
#include "platform/forms/painter.hpp"

#include <algorithm>

namespace forms {

Rect intersect(const Rect& a, const Rect& b) {
    const int top = std::max(a.row, b.row);
    const int left = std::max(a.col, b.col);
    const int bottom = std::min(a.row + a.rows, b.row + b.rows);
    const int right = std::min(a.col + a.cols, b.col + b.cols);
    // Rectangles that do not meet get size zero, not a negative one: rows 0 to 2 against rows 5 to
    // 6 give top 5, bottom 3, so 0 rows.
    return Rect{top, left, std::max(0, bottom - top), std::max(0, right - left)};
}

bool contains(const Rect& r, int row, int col) {
    return row >= r.row && row < r.row + r.rows && col >= r.col && col < r.col + r.cols;
}

Rect inside(const Rect& r) {
    return Rect{r.row + 1, r.col + 1, r.rows - 2, r.cols - 2};
}

void Painter::put(int row, int col, char32_t ch, bool marked) const {
    if (!contains(clip, row, col)) return;
    screen.at(row, col) = Cell{ch, role, focused, marked};
}

void Painter::fill(const Rect& r, char32_t ch) const {
    for (int row = r.row; row < r.row + r.rows; ++row)
        for (int col = r.col; col < r.col + r.cols; ++col) put(row, col, ch);
}

void Painter::text(int row, int col, const std::u32string& s, int width, int marked) const {
    for (int i = 0; i < width; ++i) {
        const auto k = static_cast<std::size_t>(i);
        put(row, col + i, k < s.size() ? s[k] : U' ', i == marked);
    }
}

void Painter::frame(const Rect& r, const Box& box) const {
    // A smaller frame would have its corners on top of each other.
    if (r.rows < 2 || r.cols < 2) return;
    const int bottom = r.row + r.rows - 1;
    const int right = r.col + r.cols - 1;
    put(r.row, r.col, box.top_left);
    put(r.row, right, box.top_right);
    put(bottom, r.col, box.bottom_left);
    put(bottom, right, box.bottom_right);
    for (int col = r.col + 1; col < right; ++col) {
        put(r.row, col, box.horizontal);
        put(bottom, col, box.horizontal);
    }
    for (int row = r.row + 1; row < bottom; ++row) {
        put(row, r.col, box.vertical);
        put(row, right, box.vertical);
    }
}

}  // namespace forms
