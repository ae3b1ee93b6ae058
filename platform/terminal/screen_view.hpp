#pragma once
// Which part of the forms' 80 x 25 screen the terminal shows, and where on the terminal.
// A terminal of 80 x 24 or more shows the whole screen, centred on a larger one (24 rows
// leave off the last, which holds only a bottom frame line). A smaller one, down to the
// smallest size, shows a part of its own size: the whole form on top where it fits, else
// the part around the focus, moving no more than it must as the focus moves; a mark on an
// edge tells that more is drawn beyond it. Clicks on the terminal are taken back to the
// screen's cells.

#include <optional>
#include <utility>

#include "platform/forms/cells.hpp"
#include "platform/terminal/terminal_output.hpp"

namespace terminal {

class ScreenView {
  public:
    // The smallest terminal: the tallest control that takes the focus (the catalog's list,
    // 12 rows with its frame) and the main screen's list of mounted items (39 columns) are
    // seen whole, and so is every button, scroll bar and menu.
    static constexpr int smallest_rows = 12;
    static constexpr int smallest_cols = 40;

    void set_terminal(int rows, int cols);
    bool too_small() const { return too_small_; }
    // Where the shown part stands on the terminal, and its size.
    const Area& area() const { return area_; }
    // The screen cell at the top left of the shown part.
    int top() const { return top_; }
    int left() const { return left_; }

    // Moves the shown part to where `screen` has the eye, and notes the edges beyond which
    // more is drawn.
    void follow(const forms::CellBuffer& screen);

    // The mark on a cell of the shown part (from its top left), if one stands there.
    std::optional<char32_t> mark_at(int row, int col) const;
    // The screen cell a terminal cell shows; none outside the shown part or on a mark.
    std::optional<std::pair<int, int>> screen_cell(int row, int col) const;

  private:
    struct Edges {
        bool up = false, down = false, left = false, right = false;
    };

    bool too_small_ = false;
    bool partial_ = false;                  // only a part of the screen shows
    int extent_rows_ = forms::screen_rows;  // the screen's rows the view may show
    Area area_{0, 0, forms::screen_rows, forms::screen_cols};
    int top_ = 0;
    int left_ = 0;
    forms::Rect form_{};  // the form followed last: a new one is placed afresh
    Edges more_;
};

}  // namespace terminal
