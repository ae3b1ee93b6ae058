// How forms and controls are drawn: frames, captions, clipping, colours, the selecting
// letters of the menu bar, and redrawing only what changed.
#include <gtest/gtest.h>

#include "forms_fixture.hpp"
#include "support/test_support.hpp"

using namespace forms;
using forms_test::Screen;

namespace {

// A full-screen form with every kind of control, as the main screen is built.
struct EveryControl {
    Form form{"SAMPLE", "EVERY CONTROL", Rect{0, 0, 25, 80}, Role::MainScreen};
    // The frame and the menu bar take two rows at the top and the frame one column at the left, so
    // client (row, col) is drawn at screen (row + 2, col + 1). The tests below count on these
    // positions.
    EveryControl() {
        auto& menu = form.menu_bar();
        const int build = menu.add_menu("Bld1", "&Build options");
        menu.add_entry(build, "command1a", "&Armor", forms_test::unwatched(form));
        menu.add_entry(build, "command2a", "&Heatsinks", forms_test::unwatched(form));
        menu.add_command("command6a", "Print", forms_test::unwatched(form));
        menu.add_command("command7a", "Exit", forms_test::unwatched(form));
        form.add_label("Label1", "TYPE:", Rect{0, 1, 1, 5}, 0);
        form.add_text_box("Text1", "CLAN", Rect{0, 8, 1, 15}, 1);
        form.add_text_box("Text7", " ENDO STEEL", Rect{2, 19, 1, 8}, 2);  // cut to 8
        // Six cells less one of frame on either side leave four, just enough for the number with
        // its leading blank.
        form.add_text_box("TXT_WEIGHT", " 100", Rect{4, 1, 3, 6}, 3);
        form.add_scroll_bar("WT_SELECT", Rect{8, 1, 1, 15}, 4, ScrollSettings{60, 20, 100, 5, 10});
        form.add_button("BTN_OK", "OK", Rect{10, 1, 3, 10}, 5, forms_test::unwatched(form));
        auto& list = form.add_list_box("WEAPON_LIST", Rect{1, 38, 6, 39}, 6);
        for (int i = 1; i <= 7; ++i) list.add_item("ITEM " + std::to_string(i));
        // Counted from 0, so this is ITEM 2, two rows below the top of the list's frame.
        list.set_selected(1);
    }
};

TEST(FormsDrawing, EveryControlKindOnOneScreen) {
    Screen s;
    EveryControl sample;
    std::string snapshot;
    s.look_then_close(sample.form, [&] { snapshot = s.backend.snapshot(); });
    s.ui.show_modal(sample.form);
    EXPECT_EQ(test_support::compare_golden("forms/every_control.txt", snapshot), "");
    // The parts the golden file rests on, stated plainly.
    const auto lines = [&](int row) { return s.backend.line(row); };
    EXPECT_NE(lines(0).find(" EVERY CONTROL "), std::string::npos);
    EXPECT_EQ(s.backend.find("Build options"), (std::pair{1, 3}));  // no "&"
    EXPECT_EQ(s.backend.find("TYPE:"), (std::pair{2, 2}));          // client row 0, col 1
    EXPECT_EQ(s.backend.find(" ENDO ST"), (std::pair{4, 20}));
    // One letter more than the box is wide; find gives (-1, -1) when the text is nowhere on the
    // screen.
    EXPECT_EQ(s.backend.find(" ENDO STE"), (std::pair{-1, -1}));
    EXPECT_EQ(s.backend.find("│ 100│"), (std::pair{7, 2}));  // the whole number in a 6-wide box
    // Of the eight cells inside the frame the caption takes two, and three blanks on either side
    // centre it.
    EXPECT_EQ(s.backend.find("│   OK   │"), (std::pair{13, 2}));
}

TEST(FormsDrawing, ColoursOfFormListAndFocus) {
    Screen s;
    EveryControl sample;
    s.look_then_close(sample.form, [&] {
        const auto& b = s.backend;
        const auto [label_row, label_col] = Screen::cell(sample.form, "Label1");
        EXPECT_EQ(b.fg_at(label_row, label_col), Colour::Black);
        EXPECT_EQ(b.bg_at(label_row, label_col), Colour::BrightWhite);
        EXPECT_EQ(b.bg_at(0, 0), Colour::BrightWhite);  // the frame too
        // List boxes are black on light grey on any form; the selection is reversed.
        const auto [frame_row, frame_col] = Screen::cell(sample.form, "WEAPON_LIST");
        EXPECT_EQ(b.bg_at(frame_row, frame_col), Colour::LightGrey);
        EXPECT_EQ(b.bg_at(frame_row + 1, frame_col + 1), Colour::LightGrey);
        EXPECT_EQ(b.bg_at(frame_row + 2, frame_col + 1), Colour::Black);
        EXPECT_EQ(b.fg_at(frame_row + 2, frame_col + 1), Colour::LightGrey);
        // Focus on the control of lowest tab order that takes it: the scroll bar.
        const auto [bar_row, bar_col] = Screen::cell(sample.form, "WT_SELECT");
        // The focus highlight covers the 15 cells of the bar from arrow to arrow, not just the
        // thumb.
        for (int col = 0; col < 15; ++col) EXPECT_TRUE(b.focus_at(bar_row, bar_col + col));
        const auto [ok_row, ok_col] = Screen::cell(sample.form, "BTN_OK", 1, 4);
        EXPECT_FALSE(b.focus_at(ok_row, ok_col));
        // The selecting letter of a menu caption is marked, the rest is not.
        EXPECT_TRUE(b.screen().at(1, 3).marked);
        EXPECT_FALSE(b.screen().at(1, 4).marked);
    });
    s.ui.show_modal(sample.form);
}

// What each part of the screen is for; the palette turns that into colours.
TEST(FormsDrawing, EveryPartOfTheScreenHasItsRole) {
    struct Case {
        const char* part;
        int row, col;
        Role role;
    };
    Screen s;
    // No role is given, and Role::Dialog is expected. The form covers rows 5 to 14 and columns 20
    // to 49, so (8, 19) is the desktop cell right beside its frame.
    Form dialog("D", "D", Rect{5, 20, 10, 30});
    dialog.add_label("L", "LABEL", Rect{0, 0, 1, 10}, 0);
    s.look_then_close(dialog, [&] {
        for (const Case& c :
             {Case{"desktop", 0, 0, Role::Desktop}, Case{"desktop beside", 8, 19, Role::Desktop},
              Case{"dialog frame", 5, 20, Role::Dialog}, Case{"dialog label", 6, 21, Role::Dialog}})
            EXPECT_EQ(s.backend.role_at(c.row, c.col), c.role) << c.part;
    });
    s.ui.show_modal(dialog);

    EveryControl sample;
    const Screen::At list = Screen::cell(sample.form, "WEAPON_LIST", 1, 1);
    const Screen::At box = Screen::cell(sample.form, "TXT_WEIGHT");
    s.backend.key(Key::F10).key(Key::Enter);  // the drop-down of "Build options" opens
    s.look_then_close(sample.form, [&] {
        // The drop-down covers rows 2 to 5 and columns 2 to 14, so the text box, which starts at
        // row 6, is still in view just below it. Column 60 of row 1 lies past the last caption:
        // the bar keeps its role there.
        for (const Case& c :
             {Case{"main screen frame", 0, 0, Role::MainScreen},
              Case{"main screen text box", box.row, box.col, Role::MainScreen},
              Case{"menu bar", 1, 60, Role::Menu}, Case{"drop-down frame", 2, 2, Role::Menu},
              Case{"drop-down entry", 4, 4, Role::Menu},
              Case{"list entry", list.row, list.col, Role::List},
              Case{"selected entry", list.row + 1, list.col, Role::Selection}})
            EXPECT_EQ(s.backend.role_at(c.row, c.col), c.role) << c.part;
        // The widest entry sets the width: the 9 letters of Heatsinks with a blank and a frame
        // cell on either side make 13, and Armor is filled up to that.
        EXPECT_EQ(forms_test::cells(s.backend.screen(), 3, 2, 13), "│ Armor     │");
    });
    s.ui.show_modal(sample.form);
}

TEST(FormsDrawing, ClientAreaLiesInsideFrameAndMenuRow) {
    Form plain("A", "A", Rect{5, 21, 13, 31});
    EXPECT_EQ(plain.client_area().row, 6);
    EXPECT_EQ(plain.client_area().col, 22);
    EXPECT_EQ(plain.client_area().rows, 11);
    EXPECT_EQ(plain.client_area().cols, 29);
    Form main_screen("B", "B", Rect{0, 0, 25, 80});
    // Asking for the menu bar is enough to create it, even with nothing in it: of the 25 rows two
    // go to the frame and one to the bar, which leaves 22.
    main_screen.menu_bar();
    const Rect client = main_screen.client_area();
    EXPECT_EQ(client.row, 2);
    EXPECT_EQ(client.col, 1);
    EXPECT_EQ(client.rows, 22);
    EXPECT_EQ(client.cols, 78);
}

TEST(FormsDrawing, ControlsAreCutAtTheClientArea) {
    Screen s;
    // The client area is 4 rows by 10 columns, from (3, 3) to (6, 12). The label is 40 wide and
    // the list box would reach row 14, across the bottom frame in row 7, which must stay whole.
    Form form("SMALL", "SMALL", Rect{2, 2, 6, 12});
    form.add_label("WIDE", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", Rect{0, 0, 1, 40}, 0);
    form.add_list_box("TALL", Rect{2, 0, 10, 10}, 1).add_item("ENTRY");
    s.look_then_close(form, [&] {
        EXPECT_EQ(forms_test::cells(s.backend.screen(), 3, 2, 12), "║ABCDEFGHIJ║");
        EXPECT_EQ(forms_test::cells(s.backend.screen(), 7, 2, 12), "╚══════════╝");
    });
    s.ui.show_modal(form);
}

TEST(FormsDrawing, ControlCharactersInTextAreNotDrawn) {
    Screen s;
    Form form("F", "F", Rect{0, 0, 5, 30});
    // Sent raw to a terminal, the escape character followed by "[2J" would clear it. The escape
    // and the tab each become one blank, so the text keeps its length and the rest shows as plain
    // text.
    form.add_text_box("T", "A\x1b[2JB\tC", Rect{0, 0, 1, 20}, 0);
    s.look_then_close(form, [&] { EXPECT_EQ(s.backend.find("A [2JB C"), (std::pair{1, 1})); });
    s.ui.show_modal(form);
}

TEST(FormsDrawing, AChangeRedrawsOnlyItsControl) {
    Form form("F", "F", Rect{0, 0, 10, 40});
    auto& label = form.add_label("L", "LABEL", Rect{0, 0, 1, 10}, 0);
    auto& bar = form.add_scroll_bar("S", Rect{2, 0, 1, 12}, 1, ScrollSettings{0, 0, 10, 1, 5});
    CellBuffer screen;
    // The first call draws the whole form and clears the dirty marks; without it the label would
    // still be due for drawing below and the scribble would be lost.
    form.draw_dirty(screen);
    EXPECT_FALSE(form.dirty());
    // Scribble over the label: only a redraw of the label would mend it.
    screen.at(1, 1).ch = U'#';
    bar.set_value(10);
    EXPECT_TRUE(form.dirty());
    form.draw_dirty(screen);
    EXPECT_EQ(screen.at(1, 1).ch, U'#');
    EXPECT_EQ(forms_test::cells(screen, 3, 1, 12), "◄░░░░░░░░░█►");
    // The caption is filled with blanks to the label's 10 cells, so nothing of LABEL remains, and
    // the # is gone as well.
    label.set_caption("NEW");
    form.draw_dirty(screen);
    EXPECT_EQ(forms_test::cells(screen, 1, 1, 10), "NEW       ");
}

}  // namespace
