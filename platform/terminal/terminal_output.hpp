#pragma once
// The bytes the terminal backend sends: what turns the cells the terminal shows into the
// cells the forms ask for, with the cheapest cursor moves, colour changes and erases the
// terminal's capabilities allow. An update ends in the colours it used last and the next
// one starts from them, so nothing is reset in between.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace terminal {

// How a cell looks on the terminal.
struct Look {
    static constexpr std::uint8_t bold = 1, reverse = 2, underline = 4;
    static constexpr std::uint8_t line_drawing = 8;  // the character is of the terminal's
                                                     // line-drawing set
    std::int16_t fg = -1;  // colour number; -1 is the terminal's own colour
    std::int16_t bg = -1;
    std::uint8_t attrs = 0;
    bool operator==(const Look&) const = default;
};

struct TerminalCell {
    char32_t ch = U' ';
    Look look;
    bool operator==(const TerminalCell&) const = default;
};

// The terminal's strings as terminfo names and gives them, padding removed; an empty one
// is absent.
struct Capabilities {
    std::string cup;                                  // cursor address
    std::string cuu1, cud1, cub1, cuf1;               // one row or column up, down, left, right
    std::string cuu, cud, cub, cuf;                   // that many
    std::string hpa, vpa;                             // to a column, to a row
    std::string cr;                                   // to the first column
    std::string clear, el, rep;                       // clear, erase to line end, repeat
    std::string sgr0, bold, rev, smul, setaf, setab;  // attributes and colours
    std::string smacs, rmacs;                         // line-drawing set in and out
    bool bce = false;                                 // erases fill in the background colour
};

// The part of the terminal that updates write: its top left cell and its size.
struct Area {
    int top = 0;
    int left = 0;
    int rows = 0;
    int cols = 0;
};

class ScreenWriter {
  public:
    // `surround`: how the terminal is cleared, and so what every cell not written shows.
    ScreenWriter(Capabilities capabilities, Look surround);

    // The terminal's size and the area the updates write (the whole terminal when none is
    // given); the cells of an update are the area's, row by row. Only the area is kept, so
    // the memory taken does not grow with what the terminal reports.
    void set_size(int rows, int cols, std::optional<Area> area = std::nullopt);
    // The terminal may show anything: the next update clears it and writes every cell.
    void invalidate();
    // Appends to `out` what brings the terminal to `cells`.
    void update(const std::vector<TerminalCell>& cells, std::string& out);
    // Appends a cleared terminal in its own colours with `text` centred on it, in as many
    // lines as its width needs.
    void message(std::string_view text, std::string& out);

  private:
    struct Position {
        int row = -1;  // -1: unknown
        int col = -1;
    };

    void clear_all(std::string& out);
    void paint_surround(std::string& out);
    void move_to(int row, int col, std::string& out);
    void set_look(const Look& look, std::string& out);
    void put_char(char32_t ch, std::string& out);
    // Tries the cheap ways to write the changed cells of a row from `col` on; returns the
    // column after what was written, or `col` when none applies.
    int write_run(const std::vector<TerminalCell>& cells, int row, int col, std::string& out);
    std::string gap_rewrite(int row, int from, int to) const;
    // The index in an update's cells of a terminal cell inside the area.
    std::size_t index(int row, int col) const;

    Capabilities caps_;
    bool ansi_attributes_ = false;  // every attribute string is one ESC [ ... m
    Look surround_;
    int rows_ = 0;  // the terminal's size
    int cols_ = 0;
    Area area_;
    std::vector<TerminalCell> shown_;  // what the terminal shows in the area
    bool valid_ = false;
    Position cursor_;
    Look current_;
    bool current_known_ = false;
};

}  // namespace terminal
