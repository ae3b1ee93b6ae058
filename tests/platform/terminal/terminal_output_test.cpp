// The terminal backend's writer: what it sends, fed into a model of an xterm screen, must
// show exactly the cells asked for, on terminals with and without the cheap strings; and
// it must send little.
#include "platform/terminal/terminal_output.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/vt_screen.hpp"

namespace {

using terminal::Capabilities;
using terminal::Look;
using terminal::ScreenWriter;
using terminal::TerminalCell;

// As terminfo gives them for xterm-256color.
Capabilities xterm() {
    Capabilities c;
    c.cup = "\x1b[%i%p1%d;%p2%dH";
    c.cuu1 = "\x1b[A";
    c.cud1 = "\n";
    c.cub1 = "\b";
    c.cuf1 = "\x1b[C";
    c.cuu = "\x1b[%p1%dA";
    c.cud = "\x1b[%p1%dB";
    c.cub = "\x1b[%p1%dD";
    c.cuf = "\x1b[%p1%dC";
    c.hpa = "\x1b[%i%p1%dG";
    c.vpa = "\x1b[%i%p1%dd";
    c.cr = "\r";
    c.clear = "\x1b[H\x1b[2J";
    c.el = "\x1b[K";
    c.rep = "%p1%c\x1b[%p2%{1}%-%db";
    c.sgr0 = "\x1b(B\x1b[m";
    c.bold = "\x1b[1m";
    c.rev = "\x1b[7m";
    c.smul = "\x1b[4m";
    c.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
    c.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
    c.smacs = "\x1b(0";
    c.rmacs = "\x1b(B";
    c.bce = true;
    return c;
}

// A terminal with only the basic strings: no relative moves by count, no column or row
// address, no repeat, no colour-filling erase, attributes that cannot be combined.
Capabilities basic() {
    Capabilities c = xterm();
    for (std::string* absent :
         {&c.cuu1, &c.cuf1, &c.cuu, &c.cud, &c.cub, &c.cuf, &c.hpa, &c.vpa, &c.rep})
        absent->clear();
    c.bce = false;
    c.clear = "\x1b[H\x1b[J";
    c.sgr0 = "\x1b[m\x0f";
    c.setaf = "\x1b[3%p1%dm\x0f";  // not a plain ESC [ ... m: sent on its own
    c.setab = "\x1b[4%p1%dm";
    return c;
}

const Look desktop{7, 0, 0};
const Look dialog{0, 7, 0};
const Look focus{15, 4, 0};

// What the model shows where `wanted` was asked for: a blank shows only its background.
void expect_shows(const test_support::VtScreen& screen, const std::vector<TerminalCell>& wanted,
                  int rows, int cols, const std::string& context) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const TerminalCell& want = wanted[static_cast<std::size_t>(row * cols + col)];
            const test_support::Pen pen = screen.pen_at(row, col);
            const char32_t shown = screen.at(row, col);
            const bool drawing = want.look.attrs & Look::line_drawing;
            const char32_t ch = !drawing         ? want.ch
                                : want.ch == 'q' ? U'─'
                                : want.ch == 'x' ? U'│'
                                                 : want.ch;
            SCOPED_TRACE(context + " at " + std::to_string(row) + "," + std::to_string(col));
            ASSERT_EQ(shown, ch);
            ASSERT_EQ(pen.bg, want.look.bg);
            ASSERT_EQ(pen.reverse, bool(want.look.attrs & Look::reverse));
            ASSERT_EQ(pen.underline, bool(want.look.attrs & Look::underline));
            if (want.ch == U' ' && !pen.reverse) continue;
            ASSERT_EQ(pen.fg, want.look.fg);
            ASSERT_EQ(pen.bold, bool(want.look.attrs & Look::bold));
        }
    }
}

struct Terminal {
    const char* name;
    Capabilities capabilities;
    Look surround;
    int colours;
};

// Random rectangles of text in random looks, update after update: cursor moves, colour
// changes, erases and repeats must all land where they should.
TEST(ScreenWriter, EveryUpdateShowsExactlyTheCellsAskedFor) {
    const Terminal terminals[] = {{"xterm", xterm(), desktop, 16},
                                  {"basic", basic(), Look{}, 8},
                                  {"basic on black", basic(), desktop, 8}};
    const Look looks[] = {desktop,
                          dialog,
                          focus,
                          Look{0, 15, Look::underline},
                          Look{7, 0, Look::reverse | Look::bold},
                          Look{0, 7, Look::line_drawing},
                          Look{}};
    const char32_t texts[] = {U' ', U'A', U'7', U'░', U'█', U'═', U'q', U'x'};
    for (const Terminal& terminal : terminals) {
        for (const auto& [rows, cols] : {std::pair{25, 80}, std::pair{31, 100}}) {
            const std::string context = std::string(terminal.name) + " " + std::to_string(cols) +
                                        "x" + std::to_string(rows);
            std::mt19937 random(7);
            ScreenWriter writer(terminal.capabilities, terminal.surround);
            writer.set_size(rows, cols);
            test_support::VtScreen screen(rows, cols);
            std::vector<TerminalCell> cells(static_cast<std::size_t>(rows * cols),
                                            TerminalCell{U' ', terminal.surround});
            for (int update = 0; update < 150; ++update) {
                for (int block = static_cast<int>(random() % 4); block >= 0; --block) {
                    const int top = static_cast<int>(random() % rows);
                    const int left = static_cast<int>(random() % cols);
                    const int height = 1 + static_cast<int>(random() % 4);
                    const int width = 1 + static_cast<int>(random() % 30);
                    Look look = looks[random() % std::size(looks)];
                    look.fg = static_cast<std::int16_t>(look.fg % terminal.colours);
                    look.bg = static_cast<std::int16_t>(look.bg % terminal.colours);
                    for (int r = top; r < std::min(rows, top + height); ++r) {
                        for (int c = left; c < std::min(cols, left + width); ++c) {
                            char32_t ch = texts[random() % std::size(texts)];
                            // The line-drawing set holds only its own letters.
                            if (look.attrs & Look::line_drawing) ch = random() % 2 ? 'q' : 'x';
                            if (!(look.attrs & Look::line_drawing) && (ch == 'q' || ch == 'x'))
                                ch = U' ';
                            // Long runs of one character, as frames and blank areas are.
                            if (random() % 3 == 0) ch = U' ';
                            cells[static_cast<std::size_t>(r * cols + c)] = TerminalCell{ch, look};
                        }
                    }
                }
                if (update % 50 == 49) writer.invalidate();  // as after a child program
                std::string out;
                writer.update(cells, out);
                screen.feed(out);
                expect_shows(screen, cells, rows, cols,
                             context + ", update " + std::to_string(update));
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

// Updates that cover only an area of the terminal (the screen on a larger one, or the
// part of it that shows on a smaller one) write only there, wherever the area stands; the
// rest shows the surround.
TEST(ScreenWriter, AnAreaIsWrittenWhereItStandsAndNothingElse) {
    const struct {
        const char* name;
        Capabilities capabilities;
        terminal::Area area;
    } cases[] = {{"xterm, the area inside", xterm(), {3, 10, 25, 80}},
                 {"xterm, the area at the right edge", xterm(), {0, 20, 31, 80}},
                 {"basic, the area at the bottom", basic(), {6, 0, 25, 80}}};
    const int rows = 31, cols = 100;
    const Look looks[] = {dialog, Look{7, 4, 0}, Look{7, 0, Look::reverse}, desktop};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        ScreenWriter writer(c.capabilities, desktop);
        writer.set_size(rows, cols, c.area);
        test_support::VtScreen screen(rows, cols);
        // In the surround's colours, whether the erase fills them in or not.
        std::vector<TerminalCell> wanted(static_cast<std::size_t>(rows * cols),
                                         TerminalCell{U' ', desktop});
        std::vector<TerminalCell> cells(static_cast<std::size_t>(c.area.rows * c.area.cols),
                                        TerminalCell{U' ', desktop});
        for (int update = 0; update < 60; ++update) {
            for (TerminalCell& cell : cells)
                if (random() % 5 == 0)
                    cell = TerminalCell{random() % 2 ? U'#' : U' ', looks[random() % 4]};
            std::string out;
            writer.update(cells, out);
            screen.feed(out);
            for (int r = 0; r < c.area.rows; ++r)
                for (int col = 0; col < c.area.cols; ++col)
                    wanted[static_cast<std::size_t>((c.area.top + r) * cols + c.area.left + col)] =
                        cells[static_cast<std::size_t>(r * c.area.cols + col)];
            expect_shows(screen, wanted, rows, cols, "update " + std::to_string(update));
            if (testing::Test::HasFatalFailure()) return;
        }
    }
}

// A dialog on the desktop, as the weight dialog stands: its row of digits and its scroll
// bar's thumb.
std::vector<TerminalCell> weight_dialog(const std::string& digits, int thumb) {
    std::vector<TerminalCell> cells(25 * 80, TerminalCell{U' ', desktop});
    for (int row = 5; row < 18; ++row)
        for (int col = 21; col < 52; ++col) cells[row * 80 + col] = TerminalCell{U' ', dialog};
    for (std::size_t i = 0; i < digits.size(); ++i)
        cells[10 * 80 + 35 + static_cast<int>(i)] = TerminalCell{char32_t(digits[i]), dialog};
    for (int col = 29; col < 46; ++col) cells[12 * 80 + col] = TerminalCell{U'░', focus};
    cells[12 * 80 + thumb] = TerminalCell{U'█', focus};
    return cells;
}

TEST(ScreenWriter, AScrollStepSendsTheChangeAndNoReset) {
    ScreenWriter writer(xterm(), desktop);
    std::string first;
    writer.update(weight_dialog("20", 30), first);
    for (const auto& [digits, thumb] : {std::pair{"25", 31}, std::pair{"30", 32}}) {
        std::string step;
        writer.update(weight_dialog(digits, thumb), step);
        SCOPED_TRACE(digits);
        EXPECT_LE(step.size(), 40u) << step;
        EXPECT_EQ(step.find("\x1b[m"), std::string::npos) << step;
        EXPECT_EQ(step.find("\x1b[0"), std::string::npos) << step;
        EXPECT_EQ(step.find("\x1b[39;49m"), std::string::npos) << step;
    }
    // Nothing changed, nothing sent.
    std::string none;
    writer.update(weight_dialog("30", 32), none);
    EXPECT_EQ(none, "");
}

TEST(ScreenWriter, BlankAreasCostAnEraseNotACellEach) {
    ScreenWriter writer(xterm(), desktop);
    writer.set_size(30, 100);
    std::string out;
    // The whole terminal in the surround's colours: set them, clear.
    writer.update(std::vector<TerminalCell>(30 * 100, TerminalCell{U' ', desktop}), out);
    EXPECT_EQ(out, "\x1b(B\x1b[0;37;40m\x1b[H\x1b[2J");
    // A full row of blanks in another colour from the middle on: one erase to the line end.
    std::vector<TerminalCell> cells(30 * 100, TerminalCell{U' ', desktop});
    for (int col = 50; col < 100; ++col) cells[4 * 100 + col] = TerminalCell{U' ', dialog};
    out.clear();
    writer.update(cells, out);
    EXPECT_EQ(out, "\x1b[5;51H\x1b[30;47m\x1b[K");
}

// The message in as many lines as the width needs, each centred, the block centred too; a
// word wider than the terminal is cut.
TEST(ScreenWriter, MessageStandsCentredInTheTerminalsOwnColours) {
    const std::string text = "Terminal too small: 80 x 24 needed, now 70 x 20";
    const struct {
        int rows;
        int cols;
        int top;
        std::vector<std::string> shown;
    } cases[] = {
        {20, 70, 10, {std::string(11, ' ') + text + std::string(12, ' ')}},
        {10, 30, 4, {" Terminal too small: 80 x 24  ", "     needed, now 70 x 20      "}},
        {9, 12, 3, {"Terminal too", "small: 80 x ", " 24 needed, ", "now 70 x 20 "}},
        {3, 8, 0, {"Terminal", "  too   ", " small: "}},
        {4, 5, 0, {"Termi", " nal ", " too ", "small"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
        ScreenWriter writer(xterm(), desktop);
        writer.set_size(c.rows, c.cols);
        std::string out;
        writer.message(text, out);
        test_support::VtScreen screen(c.rows, c.cols);
        screen.feed(out);
        for (int row = 0; row < c.rows; ++row) {
            const int line = row - c.top;
            const bool in_text = line >= 0 && line < static_cast<int>(c.shown.size());
            EXPECT_EQ(screen.row_text(row),
                      in_text ? c.shown[static_cast<std::size_t>(line)] : std::string(c.cols, ' '))
                << row;
        }
        EXPECT_EQ(screen.pen_at(c.top, 0), test_support::Pen{});
    }
}

}  // namespace
