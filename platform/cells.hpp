#pragma once
// The screen as the forms layer draws it: 80 by 25 cells, each a character with its role.

#include <string>
#include <vector>

#include "platform/palette.hpp"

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

class CellBuffer {
  public:
    CellBuffer();
    Cell& at(int row, int col);
    const Cell& at(int row, int col) const;
    // Row as UTF-8 text, trailing blanks kept (80 characters).
    std::string row_text(int row) const;
    // All 25 rows joined by '\n', trailing blanks of each row removed.
    std::string text() const;

  private:
    std::vector<Cell> cells_;
};

}  // namespace forms
