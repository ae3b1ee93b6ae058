#pragma once
// A small model of an xterm screen, enough to follow what a terminal program draws: cursor
// moves, erases (in the background colour, as xterm erases), scroll regions, line insert
// and delete, character repeat, the line-drawing character set, UTF-8, colours and
// attributes, and the alternate screen. The harness reads it to know when a frame is
// complete; the terminal backend's tests read it to know what a terminal would show.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The colours and attributes a cell was written or erased with.
struct Pen {
    int fg = -1;  // colour number; -1 the terminal's own
    int bg = -1;
    bool bold = false, reverse = false, underline = false;
    bool operator==(const Pen&) const = default;
};

class VtScreen {
  public:
    VtScreen(int rows, int cols);

    void feed(std::string_view bytes);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Row as UTF-8 text, trailing blanks kept.
    std::string row_text(int row) const;
    // Every row, trailing blanks removed, '\n' after each.
    std::string text() const;
    bool contains(std::string_view text) const;
    char32_t at(int row, int col) const;
    Pen pen_at(int row, int col) const;

    // Application cursor keys (DECCKM): arrows are then sent as ESC O x, else ESC [ x.
    bool application_cursor() const { return application_cursor_; }
    // Counts of full repaints begun: alternate screen entered or whole screen erased.
    int repaints() const { return repaints_; }
    // Answers the terminal owes the program (cursor position reports); taken once.
    std::string take_replies();

  private:
    struct Cursor {
        int row = 0;
        int col = 0;
        bool pending_wrap = false;
    };
    struct Glyph {
        char32_t ch = U' ';
        Pen pen;
    };
    using Line = std::vector<Glyph>;

    void print(char32_t ch);
    void control(unsigned char byte);
    void escape(unsigned char final_byte);
    void csi(unsigned char final_byte);
    void set_mode(bool on);
    void set_pen();
    void line_feed();
    void scroll_up(int top, int bottom, int count);
    void scroll_down(int top, int bottom, int count);
    void erase(int row, int from_col, int to_col);  // [from, to)
    void clear_all();
    int param(std::size_t index, int fallback) const;
    void move_to(int row, int col);

    int rows_, cols_;
    std::vector<Line> main_, alternate_;
    std::vector<Line>* lines_;
    Cursor cursor_, saved_cursor_;
    Pen pen_;
    int top_ = 0, bottom_;  // scroll region, inclusive
    bool line_drawing_g0_ = false, line_drawing_g1_ = false, shifted_out_ = false;
    bool application_cursor_ = false;
    char32_t last_printed_ = U' ';
    int repaints_ = 0;
    std::string replies_;

    // Parser state.
    enum class State { Ground, Escape, Charset, Csi, String, StringEscape } state_ = State::Ground;
    char charset_slot_ = '(';
    std::string params_;
    char32_t utf8_char_ = 0;
    int utf8_left_ = 0;
};

}  // namespace test_support
