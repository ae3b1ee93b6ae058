// The part of the screen a terminal shows: the whole screen from 80 x 24 up, the open form
// where it fits, else the focus, moving no more than it must; marks where more is drawn
// beyond an edge; clicks taken back to the screen's cells.
#include "platform/terminal/screen_view.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

using forms::Rect;
using terminal::ScreenView;

// A screen with one form drawn on the desktop, the eye on `focus` within it.
forms::CellBuffer screen_with(const Rect& form, const Rect& focus) {
    forms::CellBuffer screen;
    for (int row = 0; row < forms::screen_rows; ++row)
        for (int col = 0; col < forms::screen_cols; ++col)
            screen.at(row, col).role = row >= form.row && row < form.row + form.rows &&
                                               col >= form.col && col < form.col + form.cols
                                           ? forms::Role::Dialog
                                           : forms::Role::Desktop;
    screen.set_attention(forms::Attention{form, focus});
    return screen;
}

// The marks shown, as the edges they stand on: u(p), d(own), l(eft), r(ight).
std::string marks(const ScreenView& view) {
    const terminal::Area& a = view.area();
    std::string found;
    for (const auto& [edge, row, col] : {std::tuple{'u', 0, a.cols / 2},
                                         {'d', a.rows - 1, a.cols / 2},
                                         {'l', a.rows / 2, 0},
                                         {'r', a.rows / 2, a.cols - 1}})
        if (view.mark_at(row, col)) found += edge;
    return found;
}

const Rect main_screen{0, 0, 25, 80};
const Rect mounted_list{3, 39, 11, 39};
const Rect build_options{1, 2, 1, 15};
const Rect exit_command{1, 31, 1, 6};
const Rect speed_dialog{7, 21, 11, 25};
const Rect catalog_dialog{3, 0, 21, 80};
const Rect catalog_list{5, 1, 12, 77};
const Rect catalog_exit{20, 53, 3, 10};

// Step after step on one view, as a user moves the focus and resizes the terminal.
TEST(ScreenView, ShowsTheFormWhereItFitsElseFollowsTheFocus) {
    const struct {
        const char* what;
        int rows, cols;  // the terminal
        Rect form, focus;
        terminal::Area area;  // where the shown part stands on the terminal
        int top, left;        // the screen cell at its top left
        const char* marks;
    } steps[] = {
        {"the whole screen", 25, 80, main_screen, mounted_list, {0, 0, 25, 80}, 0, 0, ""},
        {"24 rows: the last left off", 24, 80, main_screen, mounted_list, {0, 0, 24, 80}, 0, 0, ""},
        {"larger: centred", 31, 100, main_screen, mounted_list, {3, 10, 25, 80}, 0, 0, ""},
        {"a dialog that fits: whole, centred",
         18,
         60,
         speed_dialog,
         speed_dialog,
         {0, 0, 18, 60},
         4,
         4,
         ""},
        {"the main screen: its list",
         18,
         60,
         main_screen,
         mounted_list,
         {0, 0, 18, 60},
         0,
         18,
         "dlr"},
        {"the menu bar highlighted",
         18,
         60,
         main_screen,
         build_options,
         {0, 0, 18, 60},
         0,
         2,
         "dlr"},
        {"Exit is in view: no move",
         18,
         60,
         main_screen,
         exit_command,
         {0, 0, 18, 60},
         0,
         2,
         "dlr"},
        {"the tmux pane", 23, 80, main_screen, mounted_list, {0, 0, 23, 80}, 0, 0, "d"},
        {"the smallest: a list wider than the view shows its start",
         12,
         40,
         catalog_dialog,
         catalog_list,
         {0, 0, 12, 40},
         5,
         1,
         "udlr"},
        {"down to its EXIT button",
         12,
         40,
         catalog_dialog,
         catalog_exit,
         {0, 0, 12, 40},
         11,
         23,
         "udlr"},
        {"wide but low: centred across",
         12,
         100,
         speed_dialog,
         speed_dialog,
         {0, 10, 12, 80},
         7,
         0,
         ""},
    };
    ScreenView view;
    int rows = 0, cols = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.rows != rows || step.cols != cols) view.set_terminal(step.rows, step.cols);
        rows = step.rows;
        cols = step.cols;
        ASSERT_FALSE(view.too_small());
        view.follow(screen_with(step.form, step.focus));
        EXPECT_EQ(view.area().top, step.area.top);
        EXPECT_EQ(view.area().left, step.area.left);
        EXPECT_EQ(view.area().rows, step.area.rows);
        EXPECT_EQ(view.area().cols, step.area.cols);
        EXPECT_EQ(view.top(), step.top);
        EXPECT_EQ(view.left(), step.left);
        EXPECT_EQ(marks(view), step.marks);
    }
}

// The view keeps still while the focus moves within it, and a terminal resized starts
// again from the form's top left.
TEST(ScreenView, MovesNoMoreThanTheFocusNeeds) {
    ScreenView view;
    view.set_terminal(18, 60);
    const Rect form = main_screen;
    view.follow(screen_with(form, mounted_list));
    ASSERT_EQ(view.left(), 18);
    view.follow(screen_with(form, Rect{1, 40, 1, 10}));
    EXPECT_EQ(view.left(), 18);
    view.follow(screen_with(form, build_options));
    EXPECT_EQ(view.left(), 2);
    view.follow(screen_with(form, Rect{1, 60, 1, 10}));
    EXPECT_EQ(view.left(), 10);
    view.set_terminal(18, 60);
    view.follow(screen_with(form, Rect{1, 20, 1, 10}));
    EXPECT_EQ(view.left(), 0);
}

TEST(ScreenView, ClicksLandOnTheScreenCellShownAndNotOnAMark) {
    const struct {
        int rows, cols;
        Rect form, focus;
        int row, col;  // the click on the terminal
        std::optional<std::pair<int, int>> cell;
    } clicks[] = {
        {25, 80, main_screen, mounted_list, 24, 79, std::pair{24, 79}},
        {31, 100, main_screen, mounted_list, 3, 10, std::pair{0, 0}},
        {31, 100, main_screen, mounted_list, 2, 10, std::nullopt},
        {31, 100, main_screen, mounted_list, 3, 9, std::nullopt},
        {18, 60, main_screen, mounted_list, 0, 0, std::pair{0, 18}},
        {18, 60, main_screen, mounted_list, 17, 59, std::pair{17, 77}},
        {18, 60, main_screen, mounted_list, 9, 0, std::nullopt},   // the left mark
        {18, 60, main_screen, mounted_list, 9, 59, std::nullopt},  // the right mark
        {18, 60, main_screen, mounted_list, 18, 0, std::nullopt},
        {18, 60, speed_dialog, speed_dialog, 9, 14, std::pair{13, 18}},
        {12, 40, catalog_dialog, catalog_exit, 9, 31, std::pair{20, 54}},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows) + " at " +
                     std::to_string(c.row) + "," + std::to_string(c.col));
        ScreenView view;
        view.set_terminal(c.rows, c.cols);
        view.follow(screen_with(c.form, c.focus));
        EXPECT_EQ(view.screen_cell(c.row, c.col), c.cell);
    }
}

TEST(ScreenView, BelowTheSmallestSizeNothingShows) {
    for (const auto& [rows, cols, small] :
         {std::tuple{12, 40, false}, {11, 40, true}, {12, 39, true}, {1, 1, true}}) {
        ScreenView view;
        view.set_terminal(rows, cols);
        EXPECT_EQ(view.too_small(), small) << cols << " x " << rows;
        if (small) {
            EXPECT_EQ(view.screen_cell(0, 0), std::nullopt);
        }
    }
}

}  // namespace
