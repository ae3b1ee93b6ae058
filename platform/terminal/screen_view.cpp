#include "platform/terminal/screen_view.hpp"

#include <algorithm>

#include "platform/forms/painter.hpp"

namespace terminal {

namespace {

// A stretch of one axis: its first cell and its length.
struct Span {
    int start;
    int length;
};

// The first screen cell the view shows on one axis, `size` of the screen's `extent`: the
// whole form, centred, where it fits; else the focus whole (its start when it is larger
// than the view), within the form as far as it goes, moving no more than it must from
// `current`.
int place(int current, int size, int extent, Span form, Span focus) {
    const int last = extent - size;
    if (last <= 0) return 0;
    if (form.length <= size) return std::clamp(form.start - (size - form.length) / 2, 0, last);
    const int seen = std::min(focus.length, size);
    const int high = std::min(form.start + form.length - size, focus.start);
    const int low = std::min(high, std::max(form.start, focus.start + seen - size));
    return std::clamp(std::clamp(current, low, high), 0, last);
}

bool same(const forms::Rect& a, const forms::Rect& b) {
    return a.row == b.row && a.col == b.col && a.rows == b.rows && a.cols == b.cols;
}

}  // namespace

void ScreenView::set_terminal(int rows, int cols) {
    too_small_ = rows < smallest_rows || cols < smallest_cols;
    partial_ = !too_small_ && (rows < forms::screen_rows - 1 || cols < forms::screen_cols);
    extent_rows_ = rows >= forms::screen_rows ? forms::screen_rows : forms::screen_rows - 1;
    const int shown_rows = too_small_ ? 0 : std::min(rows, extent_rows_);
    const int shown_cols = too_small_ ? 0 : std::min(cols, forms::screen_cols);
    area_ = Area{(rows - shown_rows) / 2, (cols - shown_cols) / 2, shown_rows, shown_cols};
    top_ = 0;
    left_ = 0;
    form_ = forms::Rect{-1, -1, 0, 0};  // placed afresh at the next follow
    more_ = Edges{};
}

void ScreenView::follow(const forms::CellBuffer& screen) {
    if (!partial_) return;
    const forms::Attention& eye = screen.attention();
    const forms::Rect form =
        forms::intersect(eye.form, forms::Rect{0, 0, extent_rows_, forms::screen_cols});
    // A form shown anew is looked at from its top left.
    if (!same(form, form_)) {
        top_ = form.row;
        left_ = form.col;
        form_ = form;
    }
    top_ = place(top_, area_.rows, extent_rows_, {form.row, form.rows},
                 {eye.focus.row, eye.focus.rows});
    left_ = place(left_, area_.cols, forms::screen_cols, {form.col, form.cols},
                  {eye.focus.col, eye.focus.cols});

    const auto drawn = [&screen](int from_row, int to_row, int from_col, int to_col) {
        for (int row = from_row; row < to_row; ++row)
            for (int col = from_col; col < to_col; ++col)
                if (screen.at(row, col).role != forms::Role::Desktop) return true;
        return false;
    };
    more_.up = drawn(0, top_, 0, forms::screen_cols);
    more_.down = drawn(top_ + area_.rows, extent_rows_, 0, forms::screen_cols);
    more_.left = drawn(0, extent_rows_, 0, left_);
    more_.right = drawn(0, extent_rows_, left_ + area_.cols, forms::screen_cols);
}

std::optional<char32_t> ScreenView::mark_at(int row, int col) const {
    if (more_.up && row == 0 && col == area_.cols / 2) return U'▲';
    if (more_.down && row == area_.rows - 1 && col == area_.cols / 2) return U'▼';
    if (more_.left && col == 0 && row == area_.rows / 2) return U'◄';
    if (more_.right && col == area_.cols - 1 && row == area_.rows / 2) return U'►';
    return std::nullopt;
}

std::optional<std::pair<int, int>> ScreenView::screen_cell(int row, int col) const {
    const int r = row - area_.top;
    const int c = col - area_.left;
    if (r < 0 || r >= area_.rows || c < 0 || c >= area_.cols || mark_at(r, c)) return std::nullopt;
    return std::pair{top_ + r, left_ + c};
}

}  // namespace terminal
