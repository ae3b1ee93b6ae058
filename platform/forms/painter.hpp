#pragma once
// Drawing inside the forms layer: rectangles of cells, frames and text, every write clipped
// to a rectangle of the screen.

#include <string>

#include "platform/forms/cells.hpp"

namespace forms {

inline constexpr Rect whole_screen{0, 0, screen_rows, screen_cols};

Rect intersect(const Rect& a, const Rect& b);
bool contains(const Rect& r, int row, int col);
Rect inside(const Rect& r);  // within a frame line

struct Box {
    char32_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
inline constexpr Box single_box{U'┌', U'┐', U'└', U'┘', U'─', U'│'};
inline constexpr Box double_box{U'╔', U'╗', U'╚', U'╝', U'═', U'║'};

struct Painter {
    CellBuffer& screen;
    Rect clip;
    Role role;
    bool focused = false;

    void put(int row, int col, char32_t ch, bool marked = false) const;
    void fill(const Rect& r, char32_t ch = U' ') const;
    // Text cut or padded with blanks to `width` cells; the cell `marked` is marked.
    void text(int row, int col, const std::u32string& s, int width, int marked = -1) const;
    void frame(const Rect& r, const Box& box) const;
};

}  // namespace forms
