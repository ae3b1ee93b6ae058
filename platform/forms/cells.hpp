#pragma once
// The screen as the forms layer draws it: 80 by 25 cells, each a character with its role.

#include <string>
#include <vector>

#include "platform/forms/palette.hpp"

namespace forms {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;

struct Rect {
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;
};

struct Cell {
    char32_t ch = U' ';
    Role role = Role::Dialog;
    // Part of the control that has the focus: drawn in the Focus role's colours where the
    // terminal has 16 colours, else highlighted over its own role's look.
    bool focused = false;
    bool marked = false;  // a menu caption's selecting letter (drawn distinguished)
    bool operator==(const Cell&) const = default;
};

// Where the user's eye is on the screen: the form on top and, within it, what has the
// focus (the focused control, or the menu bar's highlighted entry or open drop-down). A
// terminal smaller than the screen shows the part around them.
struct Attention {
    Rect form{0, 0, screen_rows, screen_cols};
    Rect focus{0, 0, screen_rows, screen_cols};
};

class CellBuffer {
  public:
    CellBuffer();
    // Inline: every control draws through it, cell by cell.
    Cell& at(int row, int col) {
        if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) outside_screen();
        return cells_[static_cast<std::size_t>(row * screen_cols + col)];
    }
    const Cell& at(int row, int col) const { return const_cast<CellBuffer*>(this)->at(row, col); }
    // Row as UTF-8 text, trailing blanks kept (80 characters).
    std::string row_text(int row) const;
    // All 25 rows joined by '\n', trailing blanks of each row removed.
    std::string text() const;
    const Attention& attention() const { return attention_; }
    void set_attention(const Attention& attention) { attention_ = attention; }

  private:
    [[noreturn]] static void outside_screen();
    std::vector<Cell> cells_;
    Attention attention_;
};

}  // namespace forms
