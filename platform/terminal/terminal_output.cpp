#include "platform/terminal/terminal_output.hpp"

#include <term.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/forms/screen_text.hpp"

namespace terminal {

namespace {

std::string format(const std::string& capability, int a) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), a);
    return text ? text : "";
}

std::string format(const std::string& capability, int a, int b) {
    if (capability.empty()) return {};
    const char* text = tiparm(capability.c_str(), a, b);
    return text ? text : "";
}

// The parameters of a string that is one ESC [ ... m, else nothing.
std::optional<std::string_view> sgr_parameters(std::string_view text) {
    if (text.size() < 3 || text.substr(0, 2) != "\x1b[" || text.back() != 'm') return {};
    const std::string_view inner = text.substr(2, text.size() - 3);
    if (inner.find_first_not_of("0123456789;") != std::string_view::npos) return {};
    return inner;
}

bool blank(const TerminalCell& cell) {
    return cell.ch == U' ' &&
           !(cell.look.attrs & (Look::reverse | Look::underline | Look::line_drawing));
}

// A blank shows only its background, so blanks that differ in the foreground look alike.
bool alike(const TerminalCell& a, const TerminalCell& b) {
    return a == b || (blank(a) && blank(b) && a.look.bg == b.look.bg);
}

// The cheapest of the ways that are there (empty ones are not).
std::string cheapest(std::initializer_list<std::string> ways) {
    std::string best;
    for (const std::string& way : ways)
        if (!way.empty() && (best.empty() || way.size() < best.size())) best = way;
    return best;
}

std::string repeated(const std::string& one, int times) {
    if (one.empty()) return {};
    std::string out;
    for (int i = 0; i < times; ++i) out += one;
    return out;
}

// Runs shorter than this are written out: the repeat costs about as much.
constexpr int shortest_repeat = 6;

// The words of `text` in lines of at most `width` characters, so that a message on a
// narrow terminal is read whole; a word longer than a line is cut.
std::vector<std::string_view> wrapped(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(width);
    std::vector<std::string_view> text_lines;
    std::size_t start = text.find_first_not_of(' ');
    while (start != std::string_view::npos) {
        std::size_t end = start;  // after the last word that fits
        for (std::size_t next = start; next < text.size();) {
            const std::size_t word_end = std::min(text.find(' ', next), text.size());
            if (word_end - start > room) break;
            end = word_end;
            next = word_end + 1;
        }
        if (end == start) end = std::min(start + room, text.size());
        text_lines.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(' ', end);
    }
    return text_lines;
}

}  // namespace

ScreenWriter::ScreenWriter(Capabilities capabilities, Look surround)
    : caps_(std::move(capabilities)), surround_(surround) {
    ansi_attributes_ = true;
    for (const std::string* attribute :
         {&caps_.bold, &caps_.rev, &caps_.smul, &caps_.setaf, &caps_.setab}) {
        if (attribute->empty()) continue;
        // The colour strings are checked with a parameter in.
        const std::string sample = attribute == &caps_.setaf || attribute == &caps_.setab
                                       ? format(*attribute, 1)
                                       : *attribute;
        if (!sgr_parameters(sample)) ansi_attributes_ = false;
    }
    set_size(25, 80);
}

void ScreenWriter::set_size(int rows, int cols, std::optional<Area> area) {
    rows_ = rows;
    cols_ = cols;
    area_ = area.value_or(Area{0, 0, rows, cols});
    shown_.assign(static_cast<std::size_t>(area_.rows) * static_cast<std::size_t>(area_.cols),
                  TerminalCell{});
    invalidate();
}

std::size_t ScreenWriter::index(int row, int col) const {
    return static_cast<std::size_t>(row - area_.top) * static_cast<std::size_t>(area_.cols) +
           static_cast<std::size_t>(col - area_.left);
}

void ScreenWriter::invalidate() {
    valid_ = false;
    cursor_ = Position{};
    current_known_ = false;
}

void ScreenWriter::set_look(const Look& look, std::string& out) {
    if (current_known_ && look == current_) return;
    const Look from = current_known_ ? current_ : Look{-2, -2, 0xFF};
    const std::uint8_t visual = Look::bold | Look::reverse | Look::underline;
    const bool reset = !current_known_ || (from.attrs & visual & ~look.attrs) != 0 ||
                       (look.fg < 0 && from.fg >= 0) || (look.bg < 0 && from.bg >= 0);
    const std::uint8_t added = reset ? (look.attrs & visual) : (look.attrs & visual & ~from.attrs);
    const bool set_fg = look.fg >= 0 && (reset || look.fg != from.fg);
    const bool set_bg = look.bg >= 0 && (reset || look.bg != from.bg);

    // The line-drawing set is switched on its own.
    const bool drawing = look.attrs & Look::line_drawing;
    const bool was_drawing = current_known_ && (from.attrs & Look::line_drawing);
    if (drawing && !was_drawing) out += caps_.smacs;
    if (!drawing && (was_drawing || !current_known_)) out += caps_.rmacs;

    if (ansi_attributes_) {
        std::string parameters;
        // An attribute the terminal lacks adds nothing.
        const auto add = [&parameters](std::string_view p) {
            if (p.empty()) return;
            if (!parameters.empty()) parameters += ';';
            parameters += p;
        };
        if (reset) add("0");
        if (added & Look::bold) add(sgr_parameters(caps_.bold).value_or(""));
        if (added & Look::reverse) add(sgr_parameters(caps_.rev).value_or(""));
        if (added & Look::underline) add(sgr_parameters(caps_.smul).value_or(""));
        if (set_fg) add(sgr_parameters(format(caps_.setaf, look.fg)).value_or(""));
        if (set_bg) add(sgr_parameters(format(caps_.setab, look.bg)).value_or(""));
        // "ESC [ 0 m" is "ESC [ m".
        if (parameters == "0") parameters.clear();
        if (!parameters.empty() || reset) out += "\x1b[" + parameters + "m";
    } else {
        if (reset) {
            out += caps_.sgr0;
            // A reset that also leaves the line-drawing set must be followed by entering it.
            if (drawing && !caps_.rmacs.empty() &&
                caps_.sgr0.find(caps_.rmacs) != std::string::npos)
                out += caps_.smacs;
        }
        if (added & Look::bold) out += caps_.bold;
        if (added & Look::reverse) out += caps_.rev;
        if (added & Look::underline) out += caps_.smul;
        if (set_fg) out += format(caps_.setaf, look.fg);
        if (set_bg) out += format(caps_.setab, look.bg);
    }
    current_ = look;
    current_known_ = true;
}

void ScreenWriter::clear_all(std::string& out) {
    // Erases fill in the background colour only where the terminal says so; elsewhere the
    // terminal's own colours are what a cleared cell shows.
    const Look erased = caps_.bce ? surround_ : Look{};
    set_look(erased, out);
    out += caps_.clear;
    cursor_ = Position{0, 0};
    std::fill(shown_.begin(), shown_.end(), TerminalCell{U' ', erased});
    valid_ = true;
    if (!(erased == surround_)) paint_surround(out);
}

// Without an erase that fills in the background colour, the cells around the area are
// written in the surround's look, blank by blank; on a terminal far larger than any screen
// (a size reported wrong) only so many, and the rest keeps the terminal's own colours.
void ScreenWriter::paint_surround(std::string& out) {
    constexpr long most_painted = 1L << 20;
    long painted = 0;
    const auto paint = [&](int row, int from, int to) {
        if (from >= to || painted >= most_painted) return;
        const int count = static_cast<int>(std::min<long>(to - from, most_painted - painted));
        painted += count;
        move_to(row, from, out);
        set_look(surround_, out);
        if (!caps_.rep.empty() && count >= shortest_repeat)
            out += format(caps_.rep, static_cast<int>(U' '), count);
        else
            out.append(static_cast<std::size_t>(count), ' ');
        cursor_.col = from + count;
        if (cursor_.col >= cols_) cursor_ = Position{};
    };
    for (int row = 0; row < rows_ && painted < most_painted; ++row) {
        if (row < area_.top || row >= area_.top + area_.rows) {
            paint(row, 0, cols_);
        } else {
            paint(row, 0, area_.left);
            paint(row, area_.left + area_.cols, cols_);
        }
    }
}

// Rewriting the cells between the cursor and `to` on the same row, when they already show
// the current look in plain characters, can cost less than a move.
std::string ScreenWriter::gap_rewrite(int row, int from, int to) const {
    if (!current_known_ || current_.attrs & Look::line_drawing) return {};
    // Only the area's cells are known.
    if (from < area_.left || to > area_.left + area_.cols) return {};
    std::string text;
    for (int col = from; col < to; ++col) {
        const TerminalCell& cell = shown_[index(row, col)];
        if (cell.ch >= 0x80 || !alike(cell, TerminalCell{cell.ch, current_})) return {};
        text += static_cast<char>(cell.ch);
    }
    return text;
}

void ScreenWriter::move_to(int row, int col, std::string& out) {
    if (cursor_.row == row && cursor_.col == col) return;
    const std::string absolute = format(caps_.cup, row, col);
    if (cursor_.row < 0) {
        out += absolute;
    } else {
        const int rows = row - cursor_.row;
        const int cols = col - cursor_.col;
        std::string vertical;
        if (rows > 0)
            vertical = cheapest(
                {repeated(caps_.cud1, rows), format(caps_.cud, rows), format(caps_.vpa, row)});
        else if (rows < 0)
            vertical = cheapest(
                {repeated(caps_.cuu1, -rows), format(caps_.cuu, -rows), format(caps_.vpa, row)});
        std::string horizontal;
        if (cols > 0) {
            std::string rewrite = rows == 0 ? gap_rewrite(row, cursor_.col, col) : std::string{};
            horizontal = cheapest({std::move(rewrite), repeated(caps_.cuf1, cols),
                                   format(caps_.cuf, cols), format(caps_.hpa, col)});
        } else if (cols < 0) {
            // To the first column, then on from there where the terminal can.
            const std::string onwards =
                cheapest({repeated(caps_.cuf1, col), format(caps_.cuf, col)});
            const std::string from_first = caps_.cr.empty() || (col > 0 && onwards.empty())
                                               ? std::string{}
                                               : caps_.cr + onwards;
            horizontal = cheapest({repeated(caps_.cub1, -cols), format(caps_.cub, -cols),
                                   format(caps_.hpa, col), from_first});
        }
        const bool relative_works =
            (rows == 0 || !vertical.empty()) && (cols == 0 || !horizontal.empty());
        const std::string relative = vertical + horizontal;
        out += relative_works && (absolute.empty() || relative.size() < absolute.size()) ? relative
                                                                                         : absolute;
    }
    cursor_ = Position{row, col};
}

void ScreenWriter::put_char(char32_t ch, std::string& out) {
    forms::append_utf8(out, ch);
    ++cursor_.col;
    // After the terminal's last column the cursor waits to wrap: where it is, is unsure.
    if (cursor_.col >= cols_) cursor_ = Position{};
}

int ScreenWriter::write_run(const std::vector<TerminalCell>& cells, int row, int col,
                            std::string& out) {
    const int area_end = area_.left + area_.cols;
    const TerminalCell& first = cells[index(row, col)];
    int end = col + 1;
    while (end < area_end && alike(cells[index(row, end)], first)) ++end;
    const auto take = [&](int to) {
        std::copy(cells.begin() + static_cast<std::ptrdiff_t>(index(row, col)),
                  cells.begin() + static_cast<std::ptrdiff_t>(index(row, col) + (to - col)),
                  shown_.begin() + static_cast<std::ptrdiff_t>(index(row, col)));
    };

    // Only cells that change make a run worth a string of its own.
    int changed = 0;
    for (int c = col; c < end; ++c)
        if (!alike(shown_[index(row, c)], first)) ++changed;

    // Blanks to the end of the line: one erase, where it erases in their colour and the
    // line ends with the area.
    if (end == cols_ && blank(first) && !caps_.el.empty() && (caps_.bce || first.look.bg < 0)) {
        if (changed > static_cast<int>(caps_.el.size())) {
            move_to(row, col, out);
            set_look(Look{first.look.fg, first.look.bg, 0}, out);
            out += caps_.el;
            take(end);
            return end;
        }
    }

    // A run of one plain character: written once and repeated.
    const bool plain =
        first.ch >= 0x20 && first.ch < 0x7F && !(first.look.attrs & Look::line_drawing);
    if (plain && !caps_.rep.empty() && changed >= shortest_repeat) {
        move_to(row, col, out);
        set_look(first.look, out);
        out += format(caps_.rep, static_cast<int>(first.ch), end - col);
        take(end);
        cursor_.col = end;
        if (end >= cols_) cursor_ = Position{};
        return end;
    }
    return col;
}

void ScreenWriter::update(const std::vector<TerminalCell>& cells, std::string& out) {
    if (!valid_) clear_all(out);
    for (int row = area_.top; row < area_.top + area_.rows; ++row) {
        for (int col = area_.left; col < area_.left + area_.cols;) {
            const std::size_t at = index(row, col);
            if (alike(shown_[at], cells[at])) {
                ++col;
                continue;
            }
            if (const int after = write_run(cells, row, col, out); after != col) {
                col = after;
                continue;
            }
            move_to(row, col, out);
            set_look(cells[at].look, out);
            put_char(cells[at].ch, out);
            shown_[at] = cells[at];
            ++col;
        }
    }
}

void ScreenWriter::message(std::string_view text, std::string& out) {
    set_look(Look{}, out);
    out += caps_.clear;
    const std::vector<std::string_view> text_lines = wrapped(text, std::max(1, cols_));
    const int shown = std::min(static_cast<int>(text_lines.size()), rows_);
    const int top = std::max(0, (rows_ - shown + 1) / 2);
    for (int i = 0; i < shown; ++i) {
        const std::string_view line = text_lines[static_cast<std::size_t>(i)];
        out += format(caps_.cup, top + i, std::max(0, (cols_ - static_cast<int>(line.size())) / 2));
        out += line;
    }
    invalidate();
}

}  // namespace terminal
