/*
 * Draws a form's controls into the cell buffer and turns keys and clicks into changes of their
 * state. A change stores the new value and then calls invalidate, which marks the control for its
 * form to draw later. Drawing starts from the corner of the form's client area and goes through a
 * Painter given the control's clip. Keys arrive while the control has the focus, with true
 * returned for a used one; clicks arrive in the control's own coordinates. Callbacks and commands
 * run inside these calls, so they can change the form meanwhile.
 */
#include "platform/forms/controls.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/forms/form.hpp"
#include "platform/forms/painter.hpp"
#include "platform/forms/screen_text.hpp"

namespace forms {

namespace {

// The cell of a position indicator on a track of `track` cells (more than none) at `offset`
// of `span` steps (more than none): the nearest one. Long, so that a span of 32767 cannot
// overflow.
int thumb_cell(long long offset, long long span, int track) {
    // Adding span before dividing by twice the span rounds to the nearest cell. Offset 25 of span
    // 100 on 8 cells is (25 * 7 * 2 + 100) / 200 = 2, for an exact 1.75. Offset 0 gives cell 0,
    // and an offset equal to span gives the last cell, track - 1.
    return static_cast<int>((offset * (track - 1) * 2 + span) / (span * 2));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Control

Control::Control(Form& form, std::string name, Rect rect, int tab_order)
    : form_(form), name_(std::move(name)), rect_(rect), tab_order_(tab_order) {}

bool Control::has_focus() const {
    return form_.focused() == this;
}
bool Control::shows_focus() const {
    return has_focus() && !form_.menu_active();
}
bool Control::handle_key(const Event&) {
    return false;
}
void Control::handle_click(int, int) {}
void Control::invalidate() {
    form_.invalidate(this);
}

Rect Control::screen_rect(int origin_row, int origin_col) const {
    return Rect{origin_row + rect_.row, origin_col + rect_.col, rect_.rows, rect_.cols};
}

Rect Control::clip(int origin_row, int origin_col) const {
    // The screen is part of the intersection because a form's frame can reach past it, and
    // CellBuffer::at accepts only cells within 25 rows and 80 columns.
    return intersect(intersect(screen_rect(origin_row, origin_col), form_.client_area()),
                     whole_screen);
}

// ---------------------------------------------------------------------------------------
// Label

Label::Label(Form& form, std::string name, std::string caption, Rect rect, int tab_order)
    : Control(form, std::move(name), rect, tab_order), caption_(std::move(caption)) {}

void Label::set_caption(std::string caption) {
    caption_ = std::move(caption);
    invalidate();
}

void Label::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    const Painter p{screen, clip(origin_row, origin_col), form_.role()};
    const Rect r = screen_rect(origin_row, origin_col);
    // Blanks the whole rectangle first, so that a shorter caption leaves nothing of the one before
    // it.
    p.fill(r);
    p.text(r.row, r.col, screen_text(caption_), r.cols);
}

// ---------------------------------------------------------------------------------------
// TextBox

TextBox::TextBox(Form& form, std::string name, std::string text, Rect rect, int tab_order)
    : Control(form, std::move(name), rect, tab_order), text_(std::move(text)) {}

void TextBox::set_text(std::string text) {
    text_ = std::move(text);
    invalidate();
}

void TextBox::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    const Painter p{screen, clip(origin_row, origin_col), form_.role()};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    if (r.rows >= 3) {
        // Framed: the text starts right after the left frame line, so a box of the
        // width of its number shows the whole number.
        p.frame(r, single_box);
        // Integer division finds the middle row, offset 1 of 3; the two frame lines take two
        // columns from the text.
        p.text(r.row + r.rows / 2, r.col + 1, screen_text(text_), r.cols - 2);
    } else {
        p.text(r.row, r.col, screen_text(text_), r.cols);
    }
}

// ---------------------------------------------------------------------------------------
// Button

Button::Button(Form& form, std::string name, std::string caption, Rect rect, int tab_order,
               const Command& command)
    : Control(form, std::move(name), rect, tab_order),
      caption_(std::move(caption)),
      command_(command) {}

void Button::click() {
    // The button holds a reference, not a copy, so the command must live as long as the button.
    // Form::add_command keeps it at a fixed address and refuses one without an action.
    command_.action();
}

void Button::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    const Painter p{screen, clip(origin_row, origin_col), form_.role(), shows_focus()};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    Rect text_area = r;
    if (r.rows >= 3) {
        p.frame(r, single_box);
        text_area = inside(r);
    }
    const std::u32string caption = screen_text(caption_);
    // A caption wider than the area is cut on the right. A shorter one is centred, with an odd
    // blank left over on the right: in 10 columns, 5 characters start 2 columns in.
    const int width = std::min<int>(static_cast<int>(caption.size()), text_area.cols);
    const int col = text_area.col + (text_area.cols - width) / 2;
    p.text(text_area.row + (text_area.rows - 1) / 2, col, caption, width);
}

bool Button::handle_key(const Event& event) {
    if (event.kind != Event::Kind::Key || event.alt) return false;
    if (event.key == Key::Enter || (event.key == Key::Character && event.ch == U' ')) {
        click();
        return true;
    }
    return false;
}

void Button::handle_click(int, int) {
    click();
}

// ---------------------------------------------------------------------------------------
// ScrollBar

ScrollBar::ScrollBar(Form& form, std::string name, Rect rect, int tab_order,
                     ScrollSettings settings)
    : Control(form, std::move(name), rect, tab_order),
      value_(settings.value),
      min_(settings.min),
      max_(std::max(settings.max, settings.min)),
      small_change_(settings.small_change),
      large_change_(settings.large_change) {
    // The bounds are in order by now, as std::clamp requires, because max_ was raised to min_ if
    // it was lower.
    value_ = std::clamp(value_, min_, max_);
}

void ScrollBar::set_value(int value) {
    value = std::clamp(value, min_, max_);
    // Also ends a step at a bound: Right at the maximum clamps back to the same value, so neither
    // a redraw nor on_change follows.
    if (value == value_) return;
    value_ = value;
    invalidate();
    // Called last, so the handler reads the new value. A handler that sets this same value again
    // ends at the test above.
    if (on_change) on_change();
}

void ScrollBar::set_max(int max) {
    max_ = std::max(max, min_);
    // Only the upper bound moved, so std::min is enough: lowering the maximum from 100 to 40 turns
    // a value of 70 into 40. Code that follows the value through on_change is not told.
    value_ = std::min(value_, max_);
    invalidate();
}

int ScrollBar::thumb_col() const {
    const int track = rect().cols - 2;
    // With one track cell or none the thumb cannot move, and equal bounds would make thumb_cell
    // divide by zero.
    if (track <= 1 || max_ == min_) return 0;
    return thumb_cell(value_ - min_, max_ - min_, track);
}

void ScrollBar::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    const Painter p{screen, clip(origin_row, origin_col), form_.role(), shows_focus()};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    const int row = r.row + (r.rows - 1) / 2;
    // Too narrow for two arrows and a track cell, so only the blank fill remains; handle_click
    // ignores such a bar too.
    if (r.cols < 3) return;
    p.put(row, r.col, U'◄');
    p.put(row, r.col + r.cols - 1, U'►');
    for (int col = r.col + 1; col < r.col + r.cols - 1; ++col) p.put(row, col, U'░');
    // Drawn after the track because it replaces one of its cells; the extra 1 skips the left
    // arrow.
    p.put(row, r.col + 1 + thumb_col(), U'█');
}

bool ScrollBar::handle_key(const Event& event) {
    if (event.kind != Event::Kind::Key || event.alt) return false;
    switch (event.key) {
        case Key::Left:
            set_value(value_ - small_change_);
            return true;
        case Key::Right:
            set_value(value_ + small_change_);
            return true;
        case Key::PageUp:
            set_value(value_ - large_change_);
            return true;
        case Key::PageDown:
            // set_value clamps, so a step past a bound lands on it: from 95, a step of 10 with a
            // maximum of 100 gives 100.
            set_value(value_ + large_change_);
            return true;
        case Key::Home:
            set_value(min_);
            return true;
        case Key::End:
            set_value(max_);
            return true;
        case Key::Enter:
            // A dialog of one scroll bar and its OK button: Enter is done choosing.
            if (Button* ok = form_.default_button()) {
                ok->click();
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Column 0 is the left arrow and the track starts at column 1, hence col - 1 against thumb_col. A
// click on the track moves one large step towards the click, not to it, and a click on the thumb
// changes nothing.
void ScrollBar::handle_click(int, int col) {
    if (rect().cols < 3) return;
    if (col == 0) {
        set_value(value_ - small_change_);
    } else if (col == rect().cols - 1) {
        set_value(value_ + small_change_);
    } else if (col - 1 < thumb_col()) {
        set_value(value_ - large_change_);
    } else if (col - 1 > thumb_col()) {
        set_value(value_ + large_change_);
    }
}

// ---------------------------------------------------------------------------------------
// ListBox

ListBox::ListBox(Form& form, std::string name, Rect rect, int tab_order)
    : Control(form, std::move(name), rect, tab_order) {}

int ListBox::visible_rows() const {
    // Two rows go to the frame. A lower box still reports 1, so that a page is at least one entry.
    return std::max(1, rect().rows - 2);
}

void ListBox::add_item(std::string item) {
    items_.push_back(std::move(item));
    invalidate();
}

void ListBox::remove_item(int index) {
    if (index < 0 || index >= count())
        throw std::out_of_range("list entry " + std::to_string(index));
    items_.erase(items_.begin() + index);
    // Keeps the selection on the same entry: with entry 5 selected, removing entry 2 makes it
    // entry 4. Removing the selected entry leaves none selected, not its neighbour.
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    // With fewer entries the last page starts earlier: 10 entries in 4 rows allow a top of 6, 9
    // entries only 5.
    top_ = std::clamp(top_, 0, std::max(0, count() - visible_rows()));
    invalidate();
}

void ListBox::clear() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
    invalidate();
}

void ListBox::set_selected(int index) {
    if (index < -1 || index >= count())
        throw std::out_of_range("list entry " + std::to_string(index));
    selected_ = index;
    scroll_to_selection();
    invalidate();
}

void ListBox::scroll_to_selection() {
    if (selected_ < 0) return;
    if (selected_ < top_) top_ = selected_;
    // Scrolls just far enough: with 5 rows, top 0 and entry 7 selected, the top becomes 3 and
    // entries 3 to 7 show.
    if (selected_ >= top_ + visible_rows()) top_ = selected_ - visible_rows() + 1;
}

int ListBox::thumb_row() const {
    // Asked only while the indicator shows: there are more entries than rows.
    const int track = visible_rows() - 2;
    // Two of the rows hold the arrows, the rest is track. 30 entries in 10 rows with top 10 give
    // thumb_cell(10, 20, 8), which is 4.
    return track > 0 ? thumb_cell(top_, count() - visible_rows(), track) : 0;
}

void ListBox::scroll_by(int rows) {
    // Moves only the view; the selection stays as it is and may scroll out of sight.
    top_ = std::clamp(top_ + rows, 0, std::max(0, count() - visible_rows()));
    invalidate();
}

void ListBox::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    // A list box looks the same on any form. Focus shows on the frame (and the selected
    // entry); the empty rows keep the list's look.
    const bool focus = shows_focus();
    Painter p{screen, clip(origin_row, origin_col), Role::List};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    p.focused = focus;
    p.frame(r, single_box);
    p.focused = false;
    const Rect area = inside(r);
    for (int i = 0; i < area.rows; ++i) {
        const int index = top_ + i;
        if (index >= count()) break;
        const bool selected = index == selected_;
        // A copy for each entry, so the selection's role and focus do not carry over to the next
        // row.
        Painter entry = p;
        if (selected) {
            entry.role = Role::Selection;
            entry.focused = focus;
        }
        entry.text(area.row + i, area.col, screen_text(items_[static_cast<std::size_t>(index)]),
                   area.cols);
    }
    // Comes after the frame because it overwrites part of it. Two rows are the least that hold
    // both arrows.
    if (count() > area.rows && area.rows >= 2) {
        // Vertical indicator on the right frame line: arrows, track and position.
        const int col = r.col + r.cols - 1;
        p.put(area.row, col, U'▲');
        p.put(area.row + area.rows - 1, col, U'▼');
        const int track = area.rows - 2;
        for (int i = 0; i < track; ++i) p.put(area.row + 1 + i, col, U'░');
        if (track > 0) p.put(area.row + 1 + thumb_row(), col, U'█');
    }
}

namespace {

char32_t folded(char32_t ch) {
    // Only a to z are folded; other letters, such as accented ones, must match exactly.
    return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
}

}  // namespace

// After the selection, round to it again; an entry's leading blanks do not count.
int ListBox::next_starting_with(char32_t ch) const {
    // Starting at step 1 tries the selected entry last, so typing a letter again walks through its
    // entries. With entry 2 of 5 selected the order is 3, 4, 0, 1, 2; with none selected, -1 makes
    // it start at entry 0. An empty list does not enter the loop, which keeps the modulo from
    // dividing by zero.
    for (int step = 1; step <= count(); ++step) {
        const int index = (selected_ + step) % count();
        const std::u32string text = screen_text(items_[static_cast<std::size_t>(index)]);
        const std::size_t first = text.find_first_not_of(U' ');
        if (first != std::u32string::npos && folded(text[first]) == folded(ch)) return index;
    }
    return -1;
}

bool ListBox::handle_key(const Event& event) {
    if (event.kind != Event::Kind::Key || event.alt) return false;
    if (event.key == Key::Enter) {
        if (!on_enter) return false;
        on_enter->action();
        return true;
    }
    if (event.key == Key::Character) {
        // The search looks at an entry's first character that is not a blank, so a space could
        // match nothing.
        if (event.ch == U' ') return false;
        const int index = next_starting_with(event.ch);
        // Without a match the selection stays, but the key still counts as used.
        if (index >= 0) set_selected(index);
        return true;
    }
    const int last = count() - 1;
    const int page = visible_rows();
    // With no selection, the arrow and paging keys start at the first entry.
    int target = selected_;
    switch (event.key) {
        case Key::Up:
            target = selected_ < 0 ? 0 : selected_ - 1;
            break;
        case Key::Down:
            target = selected_ < 0 ? 0 : selected_ + 1;
            break;
        case Key::PageUp:
            target = selected_ < 0 ? 0 : selected_ - page;
            break;
        case Key::PageDown:
            target = selected_ < 0 ? 0 : selected_ + page;
            break;
        case Key::Home:
            target = 0;
            break;
        case Key::End:
            target = last;
            break;
        default:
            return false;
    }
    // Holds the target within the list: PageDown by 5 from entry 3 of 7 aims at 8 and selects 6.
    // An empty list must be skipped, since last is then -1 and std::clamp needs its bounds in
    // order.
    if (last >= 0) set_selected(std::clamp(target, 0, last));
    return true;
}

void ListBox::handle_click(int row, int col) {
    const int rows = rect().rows;
    const bool indicator = count() > visible_rows() && col == rect().cols - 1;
    if (indicator) {
        // The arrows scroll by one entry, the track by a page towards the click.
        const int thumb = 2 + thumb_row();
        // Rows count from the control's top: 0 is the frame, 1 the upper arrow and 2 the first
        // track cell, which is why thumb starts from 2. A click on the thumb does nothing.
        if (row == 1)
            scroll_by(-1);
        else if (row == rows - 2)
            scroll_by(1);
        else if (row > 1 && row < rows - 2 && row != thumb)
            scroll_by(row < thumb ? -visible_rows() : visible_rows());
        return;
    }
    if (row < 1 || row > rows - 2 || col < 1 || col > rect().cols - 2) return;
    // Row 1 shows the top entry, so with top 4 a click on row 3 selects entry 6. A click on a
    // blank row below the last entry leaves the selection alone.
    const int index = top_ + row - 1;
    if (index < count()) set_selected(index);
}

void ListBox::got_focus() {
    invalidate();
    // Form::set_focus has stored the focus before this call, so has_focus is already true in the
    // handler.
    if (on_got_focus) on_got_focus();
}

}  // namespace forms
