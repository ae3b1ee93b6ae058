/*
 * Keeps a grid of character cells in step with the bytes a terminal program writes, so that a test
 * can ask what a terminal would show. Bytes enter through feed(), a state machine that sends text
 * to print(), control characters to control(), and finished escape sequences to escape() or csi().
 * Those change the shared cursor, pen, scroll region and the grid that lines_ points to, main or
 * alternate; the reading methods look at that same grid. Answers to cursor position requests
 * collect in replies_ until take_replies() fetches them.
 */
#include "support/vt_screen.hpp"

#include <algorithm>

#include "platform/forms/screen_text.hpp"

namespace test_support {

namespace {

// The line-drawing set that ESC ( 0 selects, for the characters curses uses.
char32_t line_drawing(char32_t ch) {
    switch (ch) {
        case 'j':
            return U'┘';
        case 'k':
            return U'┐';
        case 'l':
            return U'┌';
        case 'm':
            return U'└';
        case 'n':
            return U'┼';
        case 'q':
            return U'─';
        case 't':
            return U'├';
        case 'u':
            return U'┤';
        case 'v':
            return U'┴';
        case 'w':
            return U'┬';
        case 'x':
            return U'│';
        case 'a':
            return U'▒';
        case '`':
            return U'◆';
        case '~':
            return U'·';
        case '0':
            return U'█';
        // Characters without a drawing form pass through, so a space or a capital letter stays
        // itself while the set is selected.
        default:
            return ch;
    }
}

}  // namespace

// alternate_ is copied from main_ and lines_ takes its address, so main_ has to stay declared
// before both.
VtScreen::VtScreen(int rows, int cols)
    : rows_(rows),
      cols_(cols),
      main_(static_cast<std::size_t>(rows), Line(static_cast<std::size_t>(cols))),
      alternate_(main_),
      lines_(&main_),
      bottom_(rows - 1) {}

// The row is not range-checked. A character beyond ASCII takes several bytes in the result, so a
// byte offset in it is not a column number; use at() for that.
std::string VtScreen::row_text(int row) const {
    std::string out;
    for (const Glyph& glyph : (*lines_)[static_cast<std::size_t>(row)])
        forms::append_utf8(out, glyph.ch);
    return out;
}

char32_t VtScreen::at(int row, int col) const {
    return (*lines_)[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].ch;
}

Pen VtScreen::pen_at(int row, int col) const {
    return (*lines_)[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].pen;
}

std::string VtScreen::text() const {
    std::string out;
    for (int row = 0; row < rows_; ++row) {
        std::string line = row_text(row);
        // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the whole
        // line is erased and only the '\n' remains.
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + '\n';
    }
    return out;
}

// Looks at one row at a time: text that wraps onto the next row is not found. Trailing blanks are
// kept here, so they can be part of a match.
bool VtScreen::contains(std::string_view text) const {
    for (int row = 0; row < rows_; ++row)
        if (row_text(row).find(text) != std::string::npos) return true;
    return false;
}

std::string VtScreen::take_replies() {
    std::string out;
    out.swap(replies_);
    return out;
}

// The parser state lives in members, so a sequence or a UTF-8 character may be split between two
// calls at any byte.
void VtScreen::feed(std::string_view bytes) {
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        switch (state_) {
            case State::Ground:
                // Each continuation byte adds six bits. E2 94 80 starts with 2, becomes 0x94, then
                // 0x2500, and is printed as '─' when the count reaches 0.
                if (utf8_left_ > 0 && (byte & 0xC0) == 0x80) {
                    utf8_char_ = (utf8_char_ << 6) | (byte & 0x3F);
                    if (--utf8_left_ == 0) print(utf8_char_);
                    continue;
                }
                // Any other byte drops a character left half read. A continuation byte with no
                // lead byte before it matches no branch below and is ignored.
                utf8_left_ = 0;
                if (byte == 0x1B) {
                    state_ = State::Escape;
                } else if (byte < 0x20 || byte == 0x7F) {
                    control(byte);
                } else if (byte < 0x80) {
                    // Only ASCII goes through the line-drawing set; characters decoded from UTF-8
                    // are printed as they are.
                    const bool drawing = shifted_out_ ? line_drawing_g1_ : line_drawing_g0_;
                    print(drawing ? line_drawing(byte) : byte);
                } else if ((byte & 0xE0) == 0xC0) {
                    utf8_char_ = byte & 0x1F;
                    utf8_left_ = 1;
                } else if ((byte & 0xF0) == 0xE0) {
                    utf8_char_ = byte & 0x0F;
                    utf8_left_ = 2;
                } else if ((byte & 0xF8) == 0xF0) {
                    utf8_char_ = byte & 0x07;
                    utf8_left_ = 3;
                }
                break;
            case State::Escape:
                if (byte == '[') {
                    params_.clear();
                    state_ = State::Csi;
                } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
                    state_ = State::String;
                } else if (byte == '(' || byte == ')' || byte == '*' || byte == '+') {
                    charset_slot_ = static_cast<char>(byte);
                    state_ = State::Charset;
                } else {
                    escape(byte);
                    state_ = State::Ground;
                }
                break;
            // The byte that names the set is consumed for all four slots, so it is not printed as
            // text; only the slots '(' and ')' are remembered.
            case State::Charset:
                if (charset_slot_ == '(') line_drawing_g0_ = byte == '0';
                if (charset_slot_ == ')') line_drawing_g1_ = byte == '0';
                state_ = State::Ground;
                break;
            case State::Csi:
                if (byte >= 0x40 && byte <= 0x7E) {
                    csi(byte);
                    // An ESC inside a sequence abandons it and begins a new one.
                    state_ = State::Ground;
                } else if (byte == 0x1B) {
                    state_ = State::Escape;
                } else {
                    params_ += static_cast<char>(byte);
                }
                break;
            case State::String:  // OSC, DCS and the like: skipped up to BEL or ST
                if (byte == 0x07) state_ = State::Ground;
                if (byte == 0x1B) state_ = State::StringEscape;
                break;
            case State::StringEscape:
                // ESC and a backslash end the string; after another byte the skipping goes on.
                state_ = byte == '\\' ? State::Ground : State::String;
                break;
        }
    }
}

// Writing the last column leaves the cursor there and only notes a wrap; the next character
// carries it out. With 80 columns the 80th character stays at column 79 and the 81st goes to
// column 0 of the next row. So filling the bottom right cell does not scroll the screen by itself.
void VtScreen::print(char32_t ch) {
    if (cursor_.pending_wrap) {
        cursor_.pending_wrap = false;
        cursor_.col = 0;
        line_feed();
    }
    (*lines_)[static_cast<std::size_t>(cursor_.row)][static_cast<std::size_t>(cursor_.col)] =
        Glyph{ch, pen_};
    // Kept after the line-drawing mapping, so a repeat (CSI b) draws the same symbol even if the
    // set has changed since.
    last_printed_ = ch;
    if (cursor_.col == cols_ - 1)
        cursor_.pending_wrap = true;
    else
        ++cursor_.col;
}

void VtScreen::control(unsigned char byte) {
    switch (byte) {
        case '\r':
            cursor_.col = 0;
            cursor_.pending_wrap = false;
            break;
        // The column stays: a new line at the left edge needs '\r' as well.
        case '\n':
        case 0x0B:
        case 0x0C:
            cursor_.pending_wrap = false;
            line_feed();
            break;
        case '\b':
            if (cursor_.col > 0) --cursor_.col;
            cursor_.pending_wrap = false;
            break;
        case '\t':
            // Tab stops are every 8 columns: from column 3 to 8, from 76 to 80, which is cut to 79
            // on an 80-column screen. The cells passed over keep their content.
            cursor_.col = std::min(cols_ - 1, (cursor_.col / 8 + 1) * 8);
            break;
        case 0x0E:
            shifted_out_ = true;
            break;
        case 0x0F:
            shifted_out_ = false;
            break;
        default:
            break;  // BEL and the rest change nothing on the screen
    }
}

void VtScreen::escape(unsigned char final_byte) {
    switch (final_byte) {
        // There is one saved cursor, shared with CSI s and u and with mode 1049; a later save
        // replaces the earlier one. It holds the noted wrap as well as the position.
        case '7':
            saved_cursor_ = cursor_;
            break;
        case '8':
            cursor_ = saved_cursor_;
            break;
        case 'D':
            line_feed();
            break;
        case 'E':
            cursor_.col = 0;
            line_feed();
            break;
        // The reverse of a line feed: at the top of the scroll region the region moves down,
        // elsewhere the cursor goes up and stops at row 0.
        case 'M':
            if (cursor_.row == top_)
                scroll_down(top_, bottom_, 1);
            else if (cursor_.row > 0)
                --cursor_.row;
            break;
        case 'c':
            clear_all();
            move_to(0, 0);
            top_ = 0;
            bottom_ = rows_ - 1;
            break;
        default:
            break;  // keypad modes and the like
    }
}

// Reads the parameter at `index`, counted from 0, after skipping a prefix such as '?'. Missing,
// empty and 0 all give the fallback: "5" gives 5 for index 0 and the fallback for index 1.
int VtScreen::param(std::size_t index, int fallback) const {
    std::size_t start = 0;
    while (start < params_.size() && (params_[start] < '0' || params_[start] > ';')) ++start;
    for (std::size_t i = 0; i < index; ++i) {
        start = params_.find(';', start);
        if (start == std::string::npos) return fallback;
        ++start;
    }
    int value = 0;
    bool any = false;
    for (std::size_t i = start; i < params_.size() && params_[i] >= '0' && params_[i] <= '9'; ++i) {
        value = value * 10 + (params_[i] - '0');
        any = true;
    }
    return any && value != 0 ? value : fallback;
}

// Clamping here keeps the cursor inside the grid, which the unchecked indexing in print() and
// csi() relies on. An explicit move also cancels a noted wrap.
void VtScreen::move_to(int row, int col) {
    cursor_.row = std::clamp(row, 0, rows_ - 1);
    cursor_.col = std::clamp(col, 0, cols_ - 1);
    cursor_.pending_wrap = false;
}

void VtScreen::csi(unsigned char final_byte) {
    const bool private_mode = !params_.empty() && params_[0] == '?';
    // Sequences with intermediates (cursor style, soft reset, ...) draw nothing.
    if (params_.find_first_of(" !\"$'") != std::string::npos) return;
    // Without this, ESC [ > 4 ; 2 m would reach set_pen(), where std::stoi throws on the '>'. The
    // '?' sequences go on, as set_mode() needs them.
    if (!private_mode && !params_.empty() && (params_[0] == '>' || params_[0] == '=')) return;
    const int n = param(0, 1);
    auto& line = (*lines_)[static_cast<std::size_t>(cursor_.row)];
    switch (final_byte) {
        case 'A':
            // The top margin stops the cursor only if it starts at or below it. With top_ 5 and n
            // 10, row 7 goes to 5, but row 3 goes to 0. Moving down mirrors this at bottom_.
            move_to(std::max(cursor_.row - n, cursor_.row >= top_ ? top_ : 0), cursor_.col);
            break;
        case 'B':
        case 'e':
            move_to(std::min(cursor_.row + n, cursor_.row <= bottom_ ? bottom_ : rows_ - 1),
                    cursor_.col);
            break;
        case 'C':
        case 'a':
            move_to(cursor_.row, cursor_.col + n);
            break;
        case 'D':
            move_to(cursor_.row, cursor_.col - n);
            break;
        case 'E':
            move_to(cursor_.row + n, 0);
            break;
        case 'F':
            move_to(cursor_.row - n, 0);
            break;
        // Positions in sequences count from 1 and cells from 0: ESC [ 5 G moves to column 4.
        case 'G':
        case '`':
            move_to(cursor_.row, n - 1);
            break;
        case 'd':
            move_to(n - 1, cursor_.col);
            break;
        case 'H':
        case 'f':
            move_to(param(0, 1) - 1, param(1, 1) - 1);
            break;
        case 'J': {
            // Read again with fallback 0, because n turns a missing or zero mode into 1, which is
            // a different erase.
            const int mode = param(0, 0);
            if (mode == 0) {
                erase(cursor_.row, cursor_.col, cols_);
                for (int row = cursor_.row + 1; row < rows_; ++row) erase(row, 0, cols_);
            } else if (mode == 1) {
                for (int row = 0; row < cursor_.row; ++row) erase(row, 0, cols_);
                // The cell under the cursor is erased too; the + 1 is there because the end column
                // is exclusive.
                erase(cursor_.row, 0, cursor_.col + 1);
            } else {
                clear_all();
                ++repaints_;
            }
            break;
        }
        case 'K': {
            const int mode = param(0, 0);
            if (mode == 0) erase(cursor_.row, cursor_.col, cols_);
            if (mode == 1) erase(cursor_.row, 0, cursor_.col + 1);
            if (mode == 2) erase(cursor_.row, 0, cols_);
            break;
        }
        case 'X':
            erase(cursor_.row, cursor_.col, std::min(cols_, cursor_.col + n));
            break;
        case '@': {
            const auto at = line.begin() + cursor_.col;
            // At column 78 of 80, a count of 5 becomes 2. The insertion makes the row too long for
            // a moment, and the resize drops what was pushed past the right edge.
            const int count = std::min(n, cols_ - cursor_.col);
            line.insert(at, static_cast<std::size_t>(count), Glyph{U' ', Pen{-1, pen_.bg}});
            line.resize(static_cast<std::size_t>(cols_));
            break;
        }
        case 'P': {
            const auto at = line.begin() + cursor_.col;
            const int count = std::min(n, cols_ - cursor_.col);
            line.erase(at, at + count);
            // The cells right of the deleted ones have moved left; the row is filled up again with
            // blanks in the pen's background.
            line.resize(static_cast<std::size_t>(cols_), Glyph{U' ', Pen{-1, pen_.bg}});
            break;
        }
        // Inserting or deleting lines scrolls just the part of the region from the cursor's row
        // down; with the cursor outside the region nothing happens.
        case 'L':
            if (cursor_.row >= top_ && cursor_.row <= bottom_) scroll_down(cursor_.row, bottom_, n);
            break;
        case 'M':
            if (cursor_.row >= top_ && cursor_.row <= bottom_) scroll_up(cursor_.row, bottom_, n);
            break;
        case 'S':
            scroll_up(top_, bottom_, n);
            break;
        case 'T':
            scroll_down(top_, bottom_, n);
            break;
        case 'b':
            // Goes through print(), so repeated characters wrap and scroll like any others.
            for (int i = 0; i < n; ++i) print(last_printed_);
            break;
        case 'r':
            // On 25 rows, "5;20" gives rows 4 to 19, and no parameters give the whole screen.
            // bottom_ is kept at or below top_, so the region has at least one row, as the scroll
            // methods need.
            top_ = std::clamp(param(0, 1) - 1, 0, rows_ - 1);
            bottom_ = std::clamp(param(1, rows_) - 1, top_, rows_ - 1);
            move_to(0, 0);
            break;
        case 's':
            saved_cursor_ = cursor_;
            break;
        case 'u':
            cursor_ = saved_cursor_;
            break;
        case 'n':
            // The position is reported counting from 1: the top left cell answers ESC [ 1 ; 1 R.
            if (!private_mode && param(0, 0) == 6)
                replies_ += "\x1b[" + std::to_string(cursor_.row + 1) + ";" +
                            std::to_string(cursor_.col + 1) + "R";
            break;
        case 'h':
            set_mode(true);
            break;
        case 'l':
            set_mode(false);
            break;
        case 'm':
            set_pen();
            break;
        default:
            break;  // window operations (t) and the like
    }
}

void VtScreen::set_pen() {
    std::vector<int> codes;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(params_.find(';', start), params_.size());
        // An empty piece counts as 0, so a bare ESC [ m resets the pen.
        codes.push_back(end == start ? 0 : std::stoi(params_.substr(start, end - start)));
        if (end == params_.size()) break;
        start = end + 1;
    }
    // Codes apply from left to right: "0;1;31" resets the pen, then sets bold, then colour 1.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int c = codes[i];
        if (c == 0) pen_ = Pen{};
        if (c == 1) pen_.bold = true;
        if (c == 4) pen_.underline = true;
        if (c == 7) pen_.reverse = true;
        if (c == 22) pen_.bold = false;
        if (c == 24) pen_.underline = false;
        if (c == 27) pen_.reverse = false;
        if (c >= 30 && c <= 37) pen_.fg = c - 30;
        if (c >= 40 && c <= 47) pen_.bg = c - 40;
        // The bright colours are numbers 8 to 15: code 91 gives 9.
        if (c >= 90 && c <= 97) pen_.fg = c - 90 + 8;
        if (c >= 100 && c <= 107) pen_.bg = c - 100 + 8;
        if (c == 39) pen_.fg = -1;
        if (c == 49) pen_.bg = -1;
        // A colour by number takes three codes: "38;5;196" sets the foreground to 196. The two
        // extra codes are skipped so that they are not read as attributes of their own.
        if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
            (c == 38 ? pen_.fg : pen_.bg) = codes[i + 2];
            i += 2;
        }
    }
}

void VtScreen::set_mode(bool on) {
    if (params_.empty() || params_[0] != '?') return;
    for (std::size_t i = 0;; ++i) {
        // One sequence may set several modes; -1 marks the end of the list.
        const int mode = param(i, -1);
        if (mode < 0) break;
        if (mode == 1) application_cursor_ = on;
        if (mode == 47 || mode == 1047 || mode == 1049) {
            // Saved before the switch and restored after switching back, since both grids share
            // one cursor.
            if (mode == 1049 && on) saved_cursor_ = cursor_;
            lines_ = on ? &alternate_ : &main_;
            if (on) {
                // erase() works through lines_, so the switch has to come first; otherwise the
                // main screen would be wiped, whose content must be there again when the program
                // leaves.
                clear_all();
                ++repaints_;
            }
            if (mode == 1049 && !on) cursor_ = saved_cursor_;
        }
    }
}

// Scrolls only from the last row of the region. Below the region the cursor moves down until the
// last row of the screen, then stays.
void VtScreen::line_feed() {
    if (cursor_.row == bottom_)
        scroll_up(top_, bottom_, 1);
    else if (cursor_.row < rows_ - 1)
        ++cursor_.row;
}

// The rotation carries the top lines to the bottom, where they are blanked. For rows 0 to 4 and
// count 2, rows 2 to 4 become 0 to 2, and rows 3 and 4 are erased. The count is capped at the
// region's height to keep the rotation inside it.
void VtScreen::scroll_up(int top, int bottom, int count) {
    auto& lines = *lines_;
    count = std::min(count, bottom - top + 1);
    std::rotate(lines.begin() + top, lines.begin() + top + count, lines.begin() + bottom + 1);
    for (int row = bottom - count + 1; row <= bottom; ++row) erase(row, 0, cols_);
}

// The mirror of scroll_up(): for rows 0 to 4 and count 2, rows 0 to 2 become 2 to 4, and rows 0
// and 1 are erased.
void VtScreen::scroll_down(int top, int bottom, int count) {
    auto& lines = *lines_;
    count = std::min(count, bottom - top + 1);
    std::rotate(lines.begin() + top, lines.begin() + bottom + 1 - count,
                lines.begin() + bottom + 1);
    for (int row = top; row < top + count; ++row) erase(row, 0, cols_);
}

// Blanks take the current background but no other attribute, so pen_at() on an erased cell tells
// which colour it was erased in. Columns are clamped; the row must be valid.
void VtScreen::erase(int row, int from_col, int to_col) {
    auto& line = (*lines_)[static_cast<std::size_t>(row)];
    std::fill(line.begin() + std::clamp(from_col, 0, cols_),
              line.begin() + std::clamp(to_col, 0, cols_), Glyph{U' ', Pen{-1, pen_.bg}});
}

// Clears only the grid in use and leaves the cursor where it is.
void VtScreen::clear_all() {
    for (int row = 0; row < rows_; ++row) erase(row, 0, cols_);
}

}  // namespace test_support
