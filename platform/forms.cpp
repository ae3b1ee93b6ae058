/*
 * Draws forms of controls and menus into a grid of character cells and turns keys and clicks into
 * calls of the handlers they carry. Ui keeps a stack of shown forms: it takes events from the
 * backend, hands each key or click to the top form, then brings the cells up to date and passes
 * them to the backend. A form offers an event to its menu first, then to the control concerned.
 * Controls never draw by themselves: a change marks them dirty in their form, and the next screen
 * update draws what is marked. Drawing runs from the bottom form up, and within a form in the
 * order the controls were added, so later ones lie on top.
 */
#include "platform/forms.hpp"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace forms {

namespace {

// ---------------------------------------------------------------------------------------
// Text: captions arrive as UTF-8; each code point takes one cell.

char32_t printable(char32_t ch) {
    // Control characters from data files must never reach the terminal as such.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return U' ';
    return ch;
}

// The first byte tells the length of the sequence, and each byte after it adds six bits. The bytes
// C3 A9 give 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is é. Never fails: what cannot be decoded
// is taken byte by byte.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t ch = 0;
        if (byte < 0x80) {
            length = 1;
            ch = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            ch = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            ch = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            ch = byte & 0x07;
        }
        // A length of 0 is left for a byte that cannot start a sequence. The length is held
        // against the end of the text first, so the loop below never reads beyond it.
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            ch = (ch << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Not UTF-8: take the byte as Latin-1, as older text files are.
            out.push_back(printable(byte));
            // Only the one byte is used up; those after it may start a proper character. "\xE9t"
            // claims three bytes but has two, so it gives é and then t.
            ++i;
            continue;
        }
        out.push_back(printable(ch));
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Appends the UTF-8 bytes of one code point, the way back from decode. U+2502, the line │, becomes
// E2 94 82: its top four bits, then twice six bits.
void encode(char32_t ch, std::string& out) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

// A menu caption without its "&" and the position of the marked letter ("&&" is "&").
struct MenuText {
    std::u32string text;
    // Index into `text`, so counted without the "&" signs; -1 when no letter is marked.
    int marked = -1;
};

// "Save && E&xit" gives the text "Save & Exit" with marked = 8, the x. The first mark counts; a
// later single "&" is dropped without marking anything.
MenuText menu_text(const std::string& caption) {
    MenuText result;
    const std::u32string raw = decode(caption);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // A "&" at the very end has nothing to mark and stays in the text as it is.
        if (raw[i] == U'&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != U'&' && result.marked < 0)
                result.marked = static_cast<int>(result.text.size());
        }
        result.text.push_back(raw[i]);
    }
    return result;
}

// ASCII letters only; other characters compare as they are when a menu letter is looked up.
char32_t upper(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') ? ch - U'a' + U'A' : ch;
}

// ---------------------------------------------------------------------------------------
// Drawing: every write is clipped to a rectangle of the screen.

Rect intersect(const Rect& a, const Rect& b) {
    const int top = std::max(a.row, b.row);
    const int left = std::max(a.col, b.col);
    const int bottom = std::min(a.row + a.rows, b.row + b.rows);
    const int right = std::min(a.col + a.cols, b.col + b.cols);
    // Rectangles that do not meet get a size of 0, not a negative one: rows 0 to 4 against row 10
    // give top 10 and bottom 5, so 0 rows. No cell lies in such a rectangle, so nothing is drawn
    // through it.
    return Rect{top, left, std::max(0, bottom - top), std::max(0, right - left)};
}

// The far edges are outside: a rectangle at column 2 with 3 columns holds columns 2, 3 and 4.
bool contains(const Rect& r, int row, int col) {
    return row >= r.row && row < r.row + r.rows && col >= r.col && col < r.col + r.cols;
}

constexpr Rect whole_screen{0, 0, screen_rows, screen_cols};

// The constants below fill these fields by position, so their order must match.
struct Box {
    char32_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr Box single_box{U'┌', U'┐', U'└', U'┘', U'─', U'│'};
constexpr Box double_box{U'╔', U'╗', U'╚', U'╝', U'═', U'║'};

// A brush for one drawing job. It refers to the screen, so a copy with other colours paints on the
// same cells; changing a field affects only what is put afterwards.
struct Painter {
    CellBuffer& screen;
    Rect clip;
    Colour fg;
    Colour bg;
    bool focused = false;

    void put(int row, int col, char32_t ch, bool marked = false) const {
        // Cells outside are dropped silently, so callers need not check their coordinates. The
        // clip must itself lie within the screen, since CellBuffer::at throws for a cell beyond
        // it.
        if (!contains(clip, row, col)) return;
        screen.at(row, col) = Cell{ch, fg, bg, focused, marked};
    }
    void fill(const Rect& r, char32_t ch = U' ') const {
        for (int row = r.row; row < r.row + r.rows; ++row)
            for (int col = r.col; col < r.col + r.cols; ++col) put(row, col, ch);
    }
    // Text cut or padded with blanks to `width` cells.
    void text(int row, int col, const std::u32string& s, int width, int marked = -1) const {
        // `marked` is a position in `s`; the default -1 matches no cell. The padding also wipes
        // what stood there before.
        for (int i = 0; i < width; ++i) {
            const auto k = static_cast<std::size_t>(i);
            put(row, col + i, k < s.size() ? s[k] : U' ', i == marked);
        }
    }
    void frame(const Rect& r, const Box& box) const {
        // With less than two rows or columns, opposite corners would fall on the same cell.
        if (r.rows < 2 || r.cols < 2) return;
        const int bottom = r.row + r.rows - 1;
        const int right = r.col + r.cols - 1;
        put(r.row, r.col, box.top_left);
        put(r.row, right, box.top_right);
        put(bottom, r.col, box.bottom_left);
        put(bottom, right, box.bottom_right);
        // The edges run between the corners, which are already in place.
        for (int col = r.col + 1; col < right; ++col) {
            put(r.row, col, box.horizontal);
            put(bottom, col, box.horizontal);
        }
        for (int row = r.row + 1; row < bottom; ++row) {
            put(row, r.col, box.vertical);
            put(row, right, box.vertical);
        }
    }
};

// The area within a one-cell frame: 3 x 10 at (5, 5) gives 1 x 8 at (6, 6). A size below 2 turns
// negative here, which the drawing loops and contains treat as empty.
Rect inside(const Rect& r) {
    return Rect{r.row + 1, r.col + 1, r.rows - 2, r.cols - 2};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CellBuffer

CellBuffer::CellBuffer() : cells_(static_cast<std::size_t>(screen_rows * screen_cols)) {}

// Cells lie row after row: with 80 columns, row 2, column 5 is cell 2 * 80 + 5 = 165. Both
// coordinates are checked, as a column too large would otherwise land in the next row.
Cell& CellBuffer::at(int row, int col) {
    if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols)
        throw std::out_of_range("screen cell outside 80 x 25");
    return cells_[static_cast<std::size_t>(row * screen_cols + col)];
}

const Cell& CellBuffer::at(int row, int col) const {
    // Shares the range check. Casting const away is harmless because the other overload changes
    // nothing and the cell is handed out as const again.
    return const_cast<CellBuffer*>(this)->at(row, col);
}

// The full width of the row, blanks at its end included; text() is the one that trims them.
std::string CellBuffer::row_text(int row) const {
    std::string out;
    for (int col = 0; col < screen_cols; ++col) encode(at(row, col).ch, out);
    return out;
}

std::string CellBuffer::text() const {
    std::string out;
    for (int row = 0; row < screen_rows; ++row) {
        std::string line = row_text(row);
        // For a row of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        if (row > 0) out += '\n';
        out += line;
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// Control

Control::Control(Form& form, std::string name, Rect rect, int tab_order)
    : form_(form), name_(std::move(name)), rect_(rect), tab_order_(tab_order) {}

// The form holds the one focus pointer, so two of its controls can never both have the focus.
bool Control::has_focus() const {
    return form_.focused() == this;
}
// While the menu is in use the highlight belongs to it. The control keeps the focus all the same
// and shows it again once the menu is closed.
bool Control::shows_focus() const {
    return has_focus() && !form_.menu_active();
}
// By default a control has no use for keys; overrides return true for a key they took.
bool Control::handle_key(const Event&) {
    return false;
}
// Row and column count from the control's own top left corner, not from the screen's.
void Control::handle_click(int, int) {}
// Only notes that the control must be drawn again; the cells change at the next Form::draw_dirty.
void Control::invalidate() {
    form_.invalidate(this);
}

// A control's rectangle is relative to the client area, whose top left corner the form passes in
// as the origin.
Rect Control::screen_rect(int origin_row, int origin_col) const {
    return Rect{origin_row + rect_.row, origin_col + rect_.col, rect_.rows, rect_.cols};
}

// Cut to the client area, so that a control too large for its form cannot paint over the frame or
// the menu bar, and to the screen, because a form may reach beyond its edge.
Rect Control::clip(int origin_row, int origin_col) const {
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
    const FormColours colours = form_.colours();
    const Painter p{screen, clip(origin_row, origin_col), colours.fg, colours.bg};
    const Rect r = screen_rect(origin_row, origin_col);
    // The whole rectangle is blanked, though the caption takes only its first row; nothing of an
    // earlier drawing stays in the rows below.
    p.fill(r);
    p.text(r.row, r.col, decode(caption_), r.cols);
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
    const FormColours colours = form_.colours();
    const Painter p{screen, clip(origin_row, origin_col), colours.fg, colours.bg};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    if (r.rows >= 3) {
        // Framed: the text starts right after the left frame line, so a box of the
        // width of its number shows the whole number.
        p.frame(r, single_box);
        // The middle row of the box, and two cells less than its width for the frame lines. With 3
        // rows the text is on the second.
        p.text(r.row + r.rows / 2, r.col + 1, decode(text_), r.cols - 2);
    } else {
        // Too low for a frame, so the text gets the full width.
        p.text(r.row, r.col, decode(text_), r.cols);
    }
}

// ---------------------------------------------------------------------------------------
// Button

Button::Button(Form& form, std::string name, std::string caption, Rect rect, int tab_order)
    : Control(form, std::move(name), rect, tab_order), caption_(std::move(caption)) {}

// Keys and the mouse both end here. The check matters: calling an empty std::function throws.
void Button::click() {
    if (on_click) on_click();
}

void Button::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    const FormColours colours = form_.colours();
    const Painter p{screen, clip(origin_row, origin_col), colours.fg, colours.bg, shows_focus()};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    Rect text_area = r;
    if (r.rows >= 3) {
        p.frame(r, single_box);
        text_area = inside(r);
    }
    const std::u32string caption = decode(caption_);
    // A caption wider than the button is cut at its right end. Otherwise the spare cells are
    // split: "OK" in 10 cells starts (10 - 2) / 2 = 4 cells in. With an even number of rows the
    // upper of the two middle ones is used.
    const int width = std::min<int>(static_cast<int>(caption.size()), text_area.cols);
    const int col = text_area.col + (text_area.cols - width) / 2;
    p.text(text_area.row + (text_area.rows - 1) / 2, col, caption, width);
}

bool Button::handle_key(const Event& event) {
    // Combinations with Alt are left alone, so Alt with a blank does not press the button.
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
    // Done last, when max_ has been raised to min_ where needed: std::clamp requires that the
    // lower bound is not above the upper one.
    value_ = std::clamp(value_, min_, max_);
}

// Takes a value beyond either end and stops at that end, so the key and click code can add or
// subtract without checking.
void ScrollBar::set_value(int value) {
    value = std::clamp(value, min_, max_);
    // No change, no on_change: an arrow key at the end of the range does not call the handler
    // again.
    if (value == value_) return;
    value_ = value;
    invalidate();
    // Called last, so that the handler already reads the new value and may set another.
    if (on_change) on_change();
}

// A value above the new maximum is lowered with it, but on_change is not called, unlike in
// set_value. A maximum below min_ becomes min_.
void ScrollBar::set_max(int max) {
    max_ = std::max(max, min_);
    value_ = std::min(value_, max_);
    invalidate();
}

// Position of the thumb, counted from 0 at the first cell after the left arrow.
int ScrollBar::thumb_col() const {
    const int track = rect().cols - 2;
    // Also keeps the division below from meeting a span of 0.
    if (track <= 1 || max_ == min_) return 0;
    // Nearest track cell; long, so that a maximum of 32767 cannot overflow.
    const long long span = max_ - min_;
    // Adding half the divisor before dividing rounds to the nearest cell. With 10 track cells, a
    // range of 0 to 100 and value 50: (50 * 9 * 2 + 100) / 200 = 5; value 100 gives 9, the last
    // cell.
    return static_cast<int>(((value_ - min_) * static_cast<long long>(track - 1) * 2 + span) /
                            (span * 2));
}

void ScrollBar::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    const FormColours colours = form_.colours();
    const Painter p{screen, clip(origin_row, origin_col), colours.fg, colours.bg, shows_focus()};
    const Rect r = screen_rect(origin_row, origin_col);
    p.fill(r);
    const int row = r.row + (r.rows - 1) / 2;
    // Two arrows and a thumb need three cells; a narrower bar stays blank, and handle_click
    // ignores it by the same limit.
    if (r.cols < 3) return;
    p.put(row, r.col, U'◄');
    p.put(row, r.col + r.cols - 1, U'►');
    for (int col = r.col + 1; col < r.col + r.cols - 1; ++col) p.put(row, col, U'░');
    // After the track, since it replaces one of its cells.
    p.put(row, r.col + 1 + thumb_col(), U'█');
}

// The keys count as used even when the value is already at its end and nothing changes.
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
            set_value(value_ + large_change_);
            return true;
        case Key::Home:
            set_value(min_);
            return true;
        case Key::End:
            set_value(max_);
            return true;
        default:
            return false;
    }
}

// The arrows make a small step, the track on either side of the thumb a large one; a click on the
// thumb itself does nothing. `col - 1` turns the column within the bar into a track position as
// thumb_col counts it.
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

// The rows between the two frame lines, but at least 1, so that paging in a very low list still
// moves.
int ListBox::visible_rows() const {
    return std::max(1, rect().rows - 2);
}

void ListBox::add_item(std::string item) {
    items_.push_back(std::move(item));
    invalidate();
}

// The selection stays with its entry: with entry 4 selected, removing entry 2 makes it 3. Removing
// the selected entry leaves none selected.
void ListBox::remove_item(int index) {
    if (index < 0 || index >= count())
        throw std::out_of_range("list entry " + std::to_string(index));
    items_.erase(items_.begin() + index);
    if (selected_ == index)
        selected_ = -1;
    else if (selected_ > index)
        --selected_;
    // Keeps the last rows filled when the list gets shorter. Ten entries with 5 visible and top_ =
    // 5: after one removal the limit is 9 - 5 = 4, and top_ follows.
    top_ = std::clamp(top_, 0, std::max(0, count() - visible_rows()));
    invalidate();
}

void ListBox::clear() {
    items_.clear();
    selected_ = -1;
    top_ = 0;
    invalidate();
}

// -1 clears the selection and leaves the view where it is; any other index must be that of an
// entry.
void ListBox::set_selected(int index) {
    if (index < -1 || index >= count())
        throw std::out_of_range("list entry " + std::to_string(index));
    selected_ = index;
    scroll_to_selection();
    invalidate();
}

// Moves the view no further than needed: with 5 rows visible from entry 0, selecting entry 7 sets
// top_ to 7 - 5 + 1 = 3, so entries 3 to 7 show.
void ListBox::scroll_to_selection() {
    if (selected_ < 0) return;
    if (selected_ < top_) top_ = selected_;
    if (selected_ >= top_ + visible_rows()) top_ = selected_ - visible_rows() + 1;
}

// Moves the view only. The selected entry may go out of sight; it comes back when set_selected is
// next called for it.
void ListBox::scroll_by(int rows) {
    top_ = std::clamp(top_ + rows, 0, std::max(0, count() - visible_rows()));
    invalidate();
}

void ListBox::draw(CellBuffer& screen, int origin_row, int origin_col) const {
    // List boxes keep their own colours whatever the form's.
    const bool focus = shows_focus();
    // Focus shows on the frame (and the selected entry); the empty rows keep the list's colours.
    Painter p{screen, clip(origin_row, origin_col), Colour::Black, Colour::LightGrey, false};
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
        // A copy per row, so the swapped colours of the selected entry do not carry over to the
        // rows after it.
        Painter entry = p;
        if (selected) {
            entry.fg = Colour::LightGrey;
            entry.bg = Colour::Black;
            entry.focused = focus;
        }
        entry.text(area.row + i, area.col, decode(items_[static_cast<std::size_t>(index)]),
                   area.cols);
    }
    // Shown only when entries are hidden and there is a row for each arrow.
    if (count() > area.rows && area.rows >= 2) {
        // Vertical indicator on the right frame line: arrows, track and position.
        const int col = r.col + r.cols - 1;
        p.put(area.row, col, U'▲');
        p.put(area.row + area.rows - 1, col, U'▼');
        const int track = area.rows - 2;
        for (int i = 0; i < track; ++i) p.put(area.row + 1 + i, col, U'░');
        if (track > 0) {
            const int span = count() - area.rows;
            // Rounded to the nearest cell as in ScrollBar::thumb_col. With 20 entries and 10 rows,
            // track is 8 and span 10: top_ = 5 gives (5 * 7 * 2 + 10) / 20 = 4, and top_ = 10
            // gives 7, the last cell. The span is above 0, as entries are hidden.
            const int pos = (top_ * (track - 1) * 2 + span) / (span * 2);
            p.put(area.row + 1 + pos, col, U'█');
        }
    }
}

bool ListBox::handle_key(const Event& event) {
    if (event.kind != Event::Kind::Key || event.alt) return false;
    const int last = count() - 1;
    const int page = visible_rows();
    // May leave the range in the switch; it is brought back before use. Without a selection the
    // moving keys start at the first entry, except End.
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
    // An empty list has last = -1, which std::clamp must not get as its upper bound. The key still
    // counts as used.
    if (last >= 0) set_selected(std::clamp(target, 0, last));
    return true;
}

void ListBox::handle_click(int row, int col) {
    const int rows = rect().rows;
    // The right frame line works as a scroll bar only while draw shows one there; otherwise it is
    // plain frame and a click on it does nothing.
    const bool indicator = count() > visible_rows() && col == rect().cols - 1;
    // The arrows move by one entry. Between them the half of the box decides, not the position
    // mark: in a box of 12 rows, row 5 pages up and row 6 pages down. The selection stays as it
    // is.
    if (indicator) {
        if (row == 1)
            scroll_by(-1);
        else if (row == rows - 2)
            scroll_by(1);
        else if (row > 1 && row < rows - 2)
            scroll_by(row * 2 < rows ? -visible_rows() : visible_rows());
        return;
    }
    if (row < 1 || row > rows - 2 || col < 1 || col > rect().cols - 2) return;
    // Row 0 is the frame, so row 1 is the entry at top_: with top_ = 3, a click on row 2 picks
    // entry 4. Blank rows after the last entry pick nothing.
    const int index = top_ + row - 1;
    if (index < count()) set_selected(index);
}

// Called by Form::set_focus once this list holds the focus. The handler may refill the list.
void ListBox::got_focus() {
    invalidate();
    if (on_got_focus) on_got_focus();
}

// ---------------------------------------------------------------------------------------
// MenuBar

int MenuBar::add_menu(std::string name, std::string caption) {
    // The returned index is the one add_entry expects. Commands share the same numbering, as they
    // stand in the bar too.
    items_.push_back(Item{std::move(name), std::move(caption), {}, {}});
    return static_cast<int>(items_.size()) - 1;
}

void MenuBar::add_entry(int menu, std::string name, std::string caption,
                        std::function<void()> on_click) {
    // at() throws std::out_of_range for an index no item has.
    items_.at(static_cast<std::size_t>(menu))
        .entries.push_back(Entry{std::move(name), std::move(caption), std::move(on_click)});
}

// The empty list of entries is what makes it a command: choosing it runs on_click where a menu
// would drop down.
void MenuBar::add_command(std::string name, std::string caption, std::function<void()> on_click) {
    items_.push_back(Item{std::move(name), std::move(caption), std::move(on_click), {}});
}

// ---------------------------------------------------------------------------------------
// Form

Form::Form(std::string name, std::string caption, Rect outer, FormColours colours)
    : name_(std::move(name)), caption_(std::move(caption)), outer_(outer), colours_(colours) {}

Form::~Form() = default;

template <class C, class... Args>
C& Form::add(Args&&... args) {
    // Each control lives in its own allocation, owned by the form. The reference returned here
    // therefore stays valid when controls_ grows.
    auto control = std::make_unique<C>(*this, std::forward<Args>(args)...);
    C& result = *control;
    controls_.push_back(std::move(control));
    invalidate(&result);
    return result;
}

Label& Form::add_label(std::string name, std::string caption, Rect rect, int tab_order) {
    return add<Label>(std::move(name), std::move(caption), rect, tab_order);
}

TextBox& Form::add_text_box(std::string name, std::string text, Rect rect, int tab_order) {
    return add<TextBox>(std::move(name), std::move(text), rect, tab_order);
}

Button& Form::add_button(std::string name, std::string caption, Rect rect, int tab_order) {
    return add<Button>(std::move(name), std::move(caption), rect, tab_order);
}

ScrollBar& Form::add_scroll_bar(std::string name, Rect rect, int tab_order,
                                ScrollSettings settings) {
    return add<ScrollBar>(std::move(name), rect, tab_order, settings);
}

ListBox& Form::add_list_box(std::string name, Rect rect, int tab_order) {
    return add<ListBox>(std::move(name), rect, tab_order);
}

MenuBar& Form::menu_bar() {
    if (!menu_) {
        // Made on first use. The bar takes a row from the client area and so shifts every control
        // down by one, hence the full redraw.
        menu_ = std::make_unique<MenuBar>();
        whole_dirty_ = true;
    }
    return *menu_;
}

// The first control added under that name, or null when there is none.
Control* Form::find(const std::string& name) const {
    for (const auto& control : controls_)
        if (control->name() == name) return control.get();
    return nullptr;
}

// The room left by the frame and the menu bar. A form of 10 x 40 at (2, 5) with a menu gives 7 x
// 38 at (4, 6).
Rect Form::client_area() const {
    const int menu_rows = menu_ ? 1 : 0;
    return Rect{outer_.row + 1 + menu_rows, outer_.col + 1,
                std::max(0, outer_.rows - 2 - menu_rows), std::max(0, outer_.cols - 2)};
}

void Form::set_focus(Control* control) {
    // Setting the same focus again does not call got_focus a second time.
    if (control == focused_) return;
    // Both the old and the new holder are redrawn, since the highlight moves from one to the
    // other. Null takes the focus away.
    if (focused_) invalidate(focused_);
    focused_ = control;
    if (control) {
        invalidate(control);
        // Last, so that a handler sees the new focus in place and may move it on.
        control->got_focus();
    }
}

// Puts a form that was shown before back to its starting state. The focus is dropped without
// marking its control, as the whole form is drawn anyway.
void Form::begin_show() {
    unloaded_ = false;
    focused_ = nullptr;
    if (menu_) close_menu();
    whole_dirty_ = true;
    dirty_.clear();
}

// The lowest tab order wins, and among equals the control added first. Without a control that
// takes the focus, nothing changes.
void Form::focus_first() {
    Control* first = nullptr;
    for (const auto& control : controls_)
        if (control->takes_focus() && (!first || control->tab_order() < first->tab_order()))
            first = control.get();
    if (first) set_focus(first);
}

void Form::focus_next(int direction) {
    std::vector<Control*> order;
    for (const auto& control : controls_)
        if (control->takes_focus()) order.push_back(control.get());
    if (order.empty()) return;
    // Stable, so that controls with the same tab order keep the order in which they were added, as
    // in focus_first.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tab_order() < b->tab_order();
    });
    const auto n = static_cast<int>(order.size());
    const auto at = std::find(order.begin(), order.end(), focused_);
    // Without a current focus, going forward starts at the first control and going back at the
    // last. Otherwise the step wraps round; adding n keeps the left side of % from being negative:
    // from 0 back among 3 is (0 - 1 + 3) % 3 = 2.
    int index = 0;
    if (at == order.end())
        index = direction > 0 ? 0 : n - 1;
    else
        index = (static_cast<int>(at - order.begin()) + direction + n) % n;
    set_focus(order[static_cast<std::size_t>(index)]);
}

// Null marks the whole form. A control is listed once, however often it changes before the next
// drawing.
void Form::invalidate(const Control* control) {
    if (!control) {
        whole_dirty_ = true;
        return;
    }
    if (std::find(dirty_.begin(), dirty_.end(), control) == dirty_.end()) dirty_.push_back(control);
}

void Form::draw(CellBuffer& screen) const {
    const Painter p{screen, intersect(outer_, whole_screen), colours_.fg, colours_.bg};
    p.fill(outer_);
    p.frame(outer_, double_box);
    const std::u32string caption = decode(caption_);
    if (!caption.empty() && outer_.cols > 4) {
        // Four cells are kept free for the two corners and the two blanks: a form 20 wide shows at
        // most 16 characters of its caption.
        const std::u32string shown =
            U" " + caption.substr(0, static_cast<std::size_t>(outer_.cols - 4)) + U" ";
        const int width = static_cast<int>(shown.size());
        p.text(outer_.row, outer_.col + (outer_.cols - width) / 2, shown, width);
    }
    const Rect client = client_area();
    // A control added later covers an earlier one where they overlap; handle_event searches in
    // reverse to match. The menu comes last, as an open drop-down lies over them all.
    for (const auto& control : controls_) control->draw(screen, client.row, client.col);
    draw_menu(screen);
}

// Draws only what is marked, then clears the marks. Drawing nothing is fine: the cells in `screen`
// still hold the last state.
void Form::draw_dirty(CellBuffer& screen) {
    if (whole_dirty_) {
        draw(screen);
    } else if (!dirty_.empty()) {
        const Rect client = client_area();
        for (const Control* control : dirty_) control->draw(screen, client.row, client.col);
        // An open drop-down lies over the controls.
        if (menu_ && menu_->open_) draw_menu(screen);
    }
    whole_dirty_ = false;
    dirty_.clear();
}

// The bar: each item is its caption between two blanks, the first one column in.
Rect Form::menu_item_rect(int item) const {
    // Two cells in: the frame and the free column. With outer_.col = 0 and the items "File" and
    // "Edit", the first starts at column 2 and is 6 wide, the second starts at column 8. The
    // captions are measured without their "&".
    int col = outer_.col + 2;
    for (int i = 0; i < item; ++i)
        col += static_cast<int>(
                   menu_text(menu_->items_[static_cast<std::size_t>(i)].caption).text.size()) +
               2;
    const int width =
        static_cast<int>(
            menu_text(menu_->items_[static_cast<std::size_t>(item)].caption).text.size()) +
        2;
    return Rect{outer_.row + 1, col, 1, width};
}

// Needs an active item. Two cells of the extra width are frame and two are blanks round the
// caption: with the entries "Open" and "Save as" the box is 7 + 4 = 11 wide and 2 + 2 = 4 high.
// Drawing and clicking both use this rectangle, so they agree on where an entry is.
Rect Form::drop_down_rect() const {
    const auto& item = menu_->items_[static_cast<std::size_t>(menu_->active_)];
    int widest = 0;
    for (const auto& entry : item.entries)
        widest = std::max(widest, static_cast<int>(menu_text(entry.caption).text.size()));
    const Rect bar = menu_item_rect(menu_->active_);
    return Rect{bar.row + 1, bar.col, static_cast<int>(item.entries.size()) + 2, widest + 4};
}

void Form::draw_menu(CellBuffer& screen) const {
    if (!menu_) return;
    const Rect frame_inside = inside(outer_);
    Painter p{screen, intersect(frame_inside, whole_screen), colours_.fg, colours_.bg};
    p.fill(Rect{outer_.row + 1, outer_.col + 1, 1, outer_.cols - 2});
    for (std::size_t i = 0; i < menu_->items_.size(); ++i) {
        const MenuText text = menu_text(menu_->items_[i].caption);
        const Rect r = menu_item_rect(static_cast<int>(i));
        p.focused = menu_->active_ == static_cast<int>(i);
        // The blank in front of the caption moves the marked letter one cell to the right.
        p.text(r.row, r.col, U" " + text.text + U" ", r.cols,
               text.marked < 0 ? -1 : text.marked + 1);
    }
    if (!menu_->open_) return;
    // The drop-down may hang below the form's frame but not off the screen.
    p.clip = whole_screen;
    // The last item of the bar may have left it set, and the box itself is not highlighted.
    p.focused = false;
    const Rect box = drop_down_rect();
    p.fill(box);
    p.frame(box, single_box);
    const auto& entries = menu_->items_[static_cast<std::size_t>(menu_->active_)].entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuText text = menu_text(entries[i].caption);
        p.focused = menu_->entry_ == static_cast<int>(i);
        // Padded to the full inner width, so the highlight covers the whole row and not just the
        // caption.
        p.text(box.row + 1 + static_cast<int>(i), box.col + 1, U" " + text.text, box.cols - 2,
               text.marked < 0 ? -1 : text.marked + 1);
    }
}

// Makes the item active and opens its drop-down at the first entry. An item without entries only
// becomes active, so open_ being true means there is at least one entry; the code that uses entry_
// relies on that.
void Form::open_menu_item(int item) {
    menu_->active_ = item;
    menu_->open_ = !menu_->items_[static_cast<std::size_t>(item)].entries.empty();
    menu_->entry_ = 0;
    whole_dirty_ = true;
}

// Needs menu_ to exist. An active_ of -1 means the menu is not in use.
void Form::close_menu() {
    menu_->active_ = -1;
    menu_->open_ = false;
    menu_->entry_ = 0;
    whole_dirty_ = true;
}

void Form::run_menu_action(const std::function<void()>& action) {
    // Copied first: the handler may change the menu it was started from.
    const std::function<void()> run = action;
    // Before the action, which may show another form or handle events and should find the menu put
    // away.
    close_menu();
    if (run) run();
}

// The first item that marks the letter, in either case, or -1. An item without a mark is never
// found.
int Form::menu_item_for_letter(char32_t ch) const {
    for (std::size_t i = 0; i < menu_->items_.size(); ++i) {
        const MenuText text = menu_text(menu_->items_[i].caption);
        if (text.marked >= 0 &&
            upper(text.text[static_cast<std::size_t>(text.marked)]) == upper(ch))
            return static_cast<int>(i);
    }
    return -1;
}

// In an open drop-down a marked letter runs its entry; otherwise, and for Alt with a
// letter at any time, it opens or runs the bar item it marks.
bool Form::handle_menu_letter(const Event& event) {
    MenuBar& menu = *menu_;
    if (menu.open_) {
        const auto& entries = menu.items_[static_cast<std::size_t>(menu.active_)].entries;
        for (const auto& entry : entries) {
            const MenuText text = menu_text(entry.caption);
            if (text.marked >= 0 &&
                upper(text.text[static_cast<std::size_t>(text.marked)]) == upper(event.ch)) {
                // The search ends here: the action may have changed the entries the loop runs
                // over.
                run_menu_action(entry.on_click);
                return true;
            }
        }
    }
    const int item = menu_item_for_letter(event.ch);
    // A letter that marks nothing is swallowed while the menu is in use; otherwise, as with Alt
    // and an unknown letter, it goes on to the focused control.
    if (item < 0) return menu.active_ >= 0;
    const auto& target = menu.items_[static_cast<std::size_t>(item)];
    if (target.entries.empty())
        run_menu_action(target.on_click);
    else
        open_menu_item(item);
    return true;
}

// True when the menu took the key; false lets handle_event pass it on.
bool Form::handle_menu_key(const Event& event) {
    MenuBar& menu = *menu_;
    const int items = static_cast<int>(menu.items_.size());
    // An empty bar takes no keys, which also keeps `% items` below from dividing by 0.
    if (items == 0) return false;
    if (event.key == Key::Character && (event.alt || menu.active_ >= 0))
        return handle_menu_letter(event);
    if (menu.active_ < 0) {
        if (event.key != Key::F10) return false;
        // F10 only enters the bar: the first item becomes active, and the drop-down that
        // open_menu_item may have opened is shut again.
        open_menu_item(0);
        menu.open_ = false;
        return true;
    }
    auto& item = menu.items_[static_cast<std::size_t>(menu.active_)];
    const int entries = static_cast<int>(item.entries.size());
    switch (event.key) {
        case Key::Escape:
        case Key::F10:
            close_menu();
            return true;
        case Key::Left:
        case Key::Right: {
            const bool was_open = menu.open_;
            // Going left adds items - 1 instead of subtracting 1, which wraps without a negative
            // value: from 0 among 3 items, (0 + 2) % 3 = 2.
            open_menu_item((menu.active_ + (event.key == Key::Right ? 1 : items - 1)) % items);
            // The drop-down follows along only if one was open before. Passing a command closes
            // it, and it stays closed on the next item.
            menu.open_ = menu.open_ && was_open;
            return true;
        }
        case Key::Up:
        case Key::Down:
            if (menu.open_) {
                // Wraps at both ends. An open drop-down has entries, so the divisor is not 0.
                menu.entry_ = (menu.entry_ + (event.key == Key::Down ? 1 : entries - 1)) % entries;
                whole_dirty_ = true;
            } else if (event.key == Key::Down) {
                if (entries > 0)
                    open_menu_item(menu.active_);
                else
                    run_menu_action(item.on_click);
            }
            return true;
        case Key::Enter:
            // Enter runs the highlighted entry of an open drop-down; on the bar it opens a menu or
            // runs a command.
            if (menu.open_)
                run_menu_action(item.entries[static_cast<std::size_t>(menu.entry_)].on_click);
            else if (entries > 0)
                open_menu_item(menu.active_);
            else
                run_menu_action(item.on_click);
            return true;
        default:
            return true;  // the menu holds the keyboard while it is in use
    }
}

bool Form::handle_menu_click(int row, int col) {
    MenuBar& menu = *menu_;
    // The drop-down is tested before the bar and the controls because it lies on top of them.
    if (menu.open_) {
        const Rect box = drop_down_rect();
        if (contains(inside(box), row, col)) {
            const auto& item = menu.items_[static_cast<std::size_t>(menu.active_)];
            // The first entry is one row below the top frame line: a box at row 2 clicked at row 4
            // gives entry 4 - 2 - 1 = 1.
            run_menu_action(item.entries[static_cast<std::size_t>(row - box.row - 1)].on_click);
            return true;
        }
        if (contains(box, row, col)) return true;  // its frame
    }
    for (int i = 0; i < static_cast<int>(menu.items_.size()); ++i) {
        if (!contains(menu_item_rect(i), row, col)) continue;
        const auto& item = menu.items_[static_cast<std::size_t>(i)];
        // A command runs at once; a click on the title of the open menu closes it, and on any
        // other title opens that menu instead.
        if (item.entries.empty())
            run_menu_action(item.on_click);
        else if (menu.open_ && menu.active_ == i)
            close_menu();
        else
            open_menu_item(i);
        return true;
    }
    if (menu.active_ >= 0) {
        // A click elsewhere only puts the menu away.
        close_menu();
        // Reported as used, so the control under the pointer does not get this click.
        return true;
    }
    return false;
}

void Form::handle_event(const Event& event) {
    if (event.kind == Event::Kind::Key) {
        // The menu comes before Tab and the controls; while it is in use it keeps all keys to
        // itself.
        if (menu_ && handle_menu_key(event)) return;
        if (event.key == Key::Tab && !event.alt) {
            focus_next(1);
            return;
        }
        if (event.key == Key::BackTab) {
            focus_next(-1);
            return;
        }
        if (focused_) focused_->handle_key(event);
        return;
    }
    if (event.kind != Event::Kind::Click) return;
    if (menu_ && handle_menu_click(event.row, event.col)) return;
    const Rect client = client_area();
    // From the last added to the first, so the control drawn on top gets the click.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* control = it->get();
        // Only the part within the client area can be clicked, as only that part is drawn.
        const Rect r =
            intersect(Rect{client.row + control->rect().row, client.col + control->rect().col,
                           control->rect().rows, control->rect().cols},
                      client);
        if (!contains(r, event.row, event.col)) continue;
        // The search stops even so: a control that takes no focus still shields what lies beneath
        // it.
        if (!control->takes_focus()) return;
        // Focus first: a got-focus handler may rebuild what the click then picks from.
        set_focus(control);
        // The handler may have unloaded the form; a click must not act on it then.
        if (unloaded_) return;
        control->handle_click(event.row - client.row - control->rect().row,
                              event.col - client.col - control->rect().col);
        return;
    }
}

// ---------------------------------------------------------------------------------------
// Ui

Ui::Ui(Backend& backend, ChildProgramRunner* runner) : backend_(backend), runner_(runner) {}

namespace {
// Takes the form off the show stack however its show ends.
struct StackEntry {
    std::vector<Form*>& stack;
    // Runs on an exception too, such as the ProgramExit that exit_program throws, so the stack
    // never keeps a form whose show has ended.
    ~StackEntry() { stack.pop_back(); }
};
}  // namespace

// Returns only when the form is unloaded. A handler may call it again for another form, which then
// gets the keys and clicks until it is done.
void Ui::show_modal(Form& form) {
    form.begin_show();
    stack_.push_back(&form);
    {
        // The block ends before the redraw further down, so the finished form is already off the
        // stack and is not drawn again.
        StackEntry entry{stack_};
        // Before the first drawing and before the default focus, so the handler can fill the
        // controls and choose the focus itself. If it unloads the form, nothing is shown and the
        // event loop is not entered.
        if (form.on_load) form.on_load();
        if (!form.unloaded() && !form.focused()) form.focus_first();
        if (!form.unloaded()) {
            // Drawn before on_paint, so that the handler finds the form on the screen; what it
            // changes is brought out by update_screen.
            redraw_all();
            if (form.on_paint) form.on_paint();
            update_screen();
        }
        while (!form.unloaded()) {
            dispatch(backend_.next_event());
            update_screen();
        }
    }
    // Uncover the form beneath a nested show.
    if (!stack_.empty()) redraw_all();
}

// For a handler that works for long: deals with the events already waiting and returns when there
// are none, without waiting for more.
void Ui::do_events() {
    if (stack_.empty()) return;
    // Kept from the start, so the loop watches the form that was on top at the call and stops once
    // that one is unloaded.
    Form* shown = stack_.back();
    while (!shown->unloaded()) {
        const std::optional<Event> event = backend_.pending_event();
        if (!event) break;
        dispatch(*event);
        update_screen();
    }
}

void Ui::dispatch(const Event& event) {
    if (stack_.empty()) return;
    // A resize concerns every form on the stack; keys and clicks go to the top one alone, which is
    // what makes it modal.
    if (event.kind == Event::Kind::Resize) {
        redraw_all();
        for (Form* form : stack_)
            if (form->on_paint) form->on_paint();
        update_screen();
        return;
    }
    stack_.back()->handle_event(event);
}

void Ui::run_child_program(const std::string& program) {
    ChildProgramRunner& runner = runner_ ? *runner_ : default_runner_;
    // The child gets the terminal to itself. Each suspend is matched by one resume, also when the
    // runner throws; the exception then goes on to the caller, and the redraw is skipped.
    backend_.suspend();
    try {
        runner.run(program);
    } catch (...) {
        backend_.resume();
        throw;
    }
    backend_.resume();
    // The child may have written over the screen, so all forms are drawn anew, the lowest first,
    // and each may paint its own part again.
    redraw_all();
    for (Form* form : stack_)
        if (form->on_paint) form->on_paint();
    update_screen();
}

void Ui::exit_program() {
    // Unwinds through every show_modal in progress, each of which takes its form off the stack.
    throw ProgramExit{};
}

void Ui::update_screen() {
    // A change to a form under the top one is drawn by redrawing the stack in order, so
    // the forms above stay on top.
    bool lower_dirty = false;
    // The top form is left out, as draw_dirty can handle it alone. Writing i + 1 < size() instead
    // of i < size() - 1 keeps an empty stack from wrapping round to a huge number.
    for (std::size_t i = 0; i + 1 < stack_.size(); ++i)
        lower_dirty = lower_dirty || stack_[i]->dirty();
    if (lower_dirty) {
        redraw_all();
        // redraw_all has already passed the cells to the backend.
        return;
    }
    if (!stack_.empty()) stack_.back()->draw_dirty(screen_);
    backend_.write_cells(screen_);
}

void Ui::redraw_all() {
    // Starts from a blank screen, which is how a form that has left the stack disappears from it.
    for (int row = 0; row < screen_rows; ++row)
        for (int col = 0; col < screen_cols; ++col)
            screen_.at(row, col) = Cell{U' ', Colour::LightGrey, Colour::Black, false, false};
    for (Form* form : stack_) {
        // Marks the whole form, so that draw_dirty paints all of it over the forms below and
        // clears its marks.
        form->invalidate(nullptr);
        form->draw_dirty(screen_);
    }
    backend_.write_cells(screen_);
}

}  // namespace forms
