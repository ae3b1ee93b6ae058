// List boxes: selection by keys and clicks, scrolling, removal, clearing, got-focus.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "forms_fixture.hpp"

using namespace forms;
using forms_test::Screen;

namespace {

// A list of 24 entries in a box of 6 rows (4 entry rows), behind a button that has the
// first focus, so the list is reached by Tab or a click.
struct List {
    Screen s;
    Form form{"F", "F", Rect{0, 0, 20, 50}};
    int clicked = 0;
    Button& first = form.add_button("FIRST", "FIRST", Rect{0, 30, 3, 10}, 0,
                                    forms_test::counted(form, clicked));
    ListBox& list = form.add_list_box("LIST", Rect{0, 0, 6, 20}, 1);
    int got_focus = 0;
    explicit List(int entries = 24) {
        for (int i = 0; i < entries; ++i) list.add_item("ENTRY " + std::to_string(i));
        list.on_got_focus = [this] { ++got_focus; };
    }
    // The entries on the screen, top to bottom, without trailing blanks.
    std::vector<std::string> shown() const {
        std::vector<std::string> rows;
        for (int i = 1; i <= 4; ++i) {
            const auto [row, col] = Screen::cell(form, "LIST", i, 1);
            std::string text = forms_test::cells(s.backend.screen(), row, col, 18);
            text.erase(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return rows;
    }
    void show() {
        s.look_then_close(form, [] {});
        s.ui.show_modal(form);
    }
};

TEST(FormsListBox, KeysMoveTheSelection) {
    struct Case {
        int start;
        std::vector<Key> keys;
        int selected;
    };
    const std::vector<Case> cases = {
        {-1, {Key::Down}, 0},      {-1, {Key::Up}, 0},     {-1, {Key::End}, 23},
        {5, {Key::Down}, 6},       {5, {Key::Up}, 4},      {0, {Key::Up}, 0},
        {23, {Key::Down}, 23},     {10, {Key::Home}, 0},   {10, {Key::PageDown}, 14},
        {22, {Key::PageDown}, 23}, {10, {Key::PageUp}, 6}, {2, {Key::PageUp}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.start));
        List l;
        l.s.backend.key(Key::Tab);
        if (c.start >= 0) l.s.backend.then([&] { l.list.set_selected(c.start); });
        for (const Key k : c.keys) l.s.backend.key(k);
        l.show();
        EXPECT_EQ(l.list.selected(), c.selected);
    }
}

TEST(FormsListBox, ALetterSelectsTheNextEntryStartingWithIt) {
    // Case and leading blanks do not count; the search goes round past the end.
    const std::vector<std::string> entries = {"alpha",   "BRAVO", "  beta",
                                              "Charlie", "bingo", "2ND"};
    struct Case {
        int start;
        char32_t letter;
        int selected;
    };
    const std::vector<Case> cases = {
        {-1, U'b', 1}, {-1, U'B', 1}, {1, U'b', 2},   {2, U'B', 4}, {4, U'b', 1}, {0, U'c', 3},
        {3, U'c', 3},  {3, U'x', 3},  {-1, U'x', -1}, {0, U'2', 5}, {5, U'a', 0}, {-1, U'A', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + static_cast<char>(c.letter));
        List l(0);
        for (const std::string& entry : entries) l.list.add_item(entry);
        l.s.backend.key(Key::Tab);
        if (c.start >= 0) l.s.backend.then([&] { l.list.set_selected(c.start); });
        l.s.backend.character(c.letter);
        l.show();
        EXPECT_EQ(l.list.selected(), c.selected);
    }
}

TEST(FormsListBox, ALetterScrollsToTheEntryAndAnEmptyListTakesIt) {
    List l;
    l.list.add_item("LAST");
    l.s.backend.key(Key::Tab).character(U'l').then([&] {
        EXPECT_EQ(l.list.selected(), 24);
        EXPECT_EQ(l.shown().back(), "LAST");
    });
    l.show();

    List empty(0);
    empty.s.backend.key(Key::Tab).character(U'e');
    empty.show();
    EXPECT_EQ(empty.list.selected(), -1);
}

TEST(FormsListBox, EnterRunsTheListsActionAndKeepsFocusAndSelection) {
    List l;
    int entered = 0;
    l.list.on_enter = &forms_test::counted(l.form, entered);
    l.s.backend.key(Key::Tab).key(Key::Down, 3).key(Key::Enter).key(Key::Enter);
    l.s.backend.then([&] {
        EXPECT_EQ(l.form.focused(), &l.list);
        EXPECT_EQ(l.list.selected(), 2);
    });
    // Alt+Enter is not the list's.
    l.s.backend.type_ahead(Event{Event::Kind::Key, Key::Enter, 0, true, 0, 0});
    l.show();
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(l.clicked, 0);
}

TEST(FormsListBox, KeysOnAnEmptyListSelectNothing) {
    List l(0);
    l.s.backend.key(Key::Tab).key(Key::Down).key(Key::End);
    l.show();
    EXPECT_EQ(l.list.selected(), -1);
}

TEST(FormsListBox, ScrollsToKeepTheSelectionVisible) {
    List l;
    l.s.backend.key(Key::Tab).key(Key::End).then([&] {
        EXPECT_EQ(l.shown(),
                  (std::vector<std::string>{"ENTRY 20", "ENTRY 21", "ENTRY 22", "ENTRY 23"}));
    });
    l.s.backend.key(Key::Up, 4).then([&] {
        EXPECT_EQ(l.shown().front(), "ENTRY 19");
        const auto [row, col] = Screen::cell(l.form, "LIST", 1, 1);
        EXPECT_EQ(l.s.backend.bg_at(row, col), Colour::Black);  // the selection, reversed
        EXPECT_TRUE(l.s.backend.focus_at(row, col));
    });
    l.show();
}

TEST(FormsListBox, FocusShowsOnTheFrameNotOnTheEmptyRows) {
    List l(2);
    l.s.backend.key(Key::Tab).then([&] {
        const auto [frame_row, frame_col] = Screen::cell(l.form, "LIST", 0, 0);
        EXPECT_TRUE(l.s.backend.focus_at(frame_row, frame_col));
        const auto [empty_row, empty_col] = Screen::cell(l.form, "LIST", 4, 5);
        EXPECT_FALSE(l.s.backend.focus_at(empty_row, empty_col));
        EXPECT_EQ(l.s.backend.bg_at(empty_row, empty_col), Colour::LightGrey);
    });
    l.show();
}

TEST(FormsListBox, IndicatorOnlyWhenEntriesExceedRows) {
    for (const int entries : {4, 5}) {
        SCOPED_TRACE(entries);
        List l(entries);
        l.s.look_then_close(l.form, [&] {
            const auto [row, col] = Screen::cell(l.form, "LIST", 1, 19);
            EXPECT_EQ(forms_test::cells(l.s.backend.screen(), row, col, 1),
                      entries > 4 ? "▲" : "│");
        });
        l.s.ui.show_modal(l.form);
    }
}

TEST(FormsListBox, RemovalKeepsTheSelectionOnItsEntry) {
    List l(6);
    l.list.set_selected(3);
    l.list.remove_item(1);  // before the selection: it moves up with its entry
    EXPECT_EQ(l.list.selected(), 2);
    EXPECT_EQ(l.list.item(2), "ENTRY 3");
    l.list.remove_item(4);  // after it: unchanged
    EXPECT_EQ(l.list.selected(), 2);
    l.list.remove_item(2);  // the selected entry itself: no selection
    EXPECT_EQ(l.list.selected(), -1);
    EXPECT_EQ(l.list.count(), 3);
    EXPECT_THROW(l.list.remove_item(3), std::out_of_range);
    EXPECT_THROW(l.list.remove_item(-1), std::out_of_range);
    EXPECT_EQ(l.list.count(), 3);
}

TEST(FormsListBox, RemovingFromTheEndScrollsBackNoBlankRows) {
    List l(8);
    l.s.backend.key(Key::Tab).key(Key::End).then([&] {
        l.list.remove_item(7);
        l.list.remove_item(6);
        l.s.ui.update_screen();
    });
    l.s.backend.then([&] {
        EXPECT_EQ(l.shown(),
                  (std::vector<std::string>{"ENTRY 2", "ENTRY 3", "ENTRY 4", "ENTRY 5"}));
    });
    l.show();
}

TEST(FormsListBox, ClearEmptiesTheListAndItsSelection) {
    List l;
    l.s.backend.key(Key::Tab).key(Key::End).then([&] {
        l.list.clear();
        l.s.ui.update_screen();
    });
    l.s.backend.then([&] {
        EXPECT_EQ(l.list.count(), 0);
        EXPECT_EQ(l.list.selected(), -1);
        EXPECT_EQ(l.shown(), (std::vector<std::string>{"", "", "", ""}));
    });
    l.s.backend.key(Key::Down);
    l.show();
    EXPECT_EQ(l.list.selected(), -1);
}

TEST(FormsListBox, GotFocusOnEveryArrivalOfTheFocus) {
    List l;
    l.s.backend.key(Key::Tab).key(Key::Down).key(Key::Tab).key(Key::BackTab);
    l.show();
    EXPECT_EQ(l.got_focus, 2);
}

TEST(FormsListBox, ClickFocusesFirstThenSelectsFromTheRebuiltList) {
    struct Case {
        int row;  // entry row clicked, from 0
        int selected;
    };
    // The got-focus handler rebuilds the list with two entries, as a list of mounted
    // items does: a click on the third row then finds no entry there.
    for (const Case c : {Case{1, 1}, Case{2, -1}}) {
        SCOPED_TRACE(c.row);
        List l(24);
        l.list.on_got_focus = [&] {
            ++l.got_focus;
            l.list.clear();
            l.list.add_item("REBUILT 0");
            l.list.add_item("REBUILT 1");
        };
        l.s.click(l.form, "LIST", 1 + c.row, 3);
        l.show();
        EXPECT_EQ(l.got_focus, 1);
        EXPECT_EQ(l.list.selected(), c.selected);
    }
}

TEST(FormsListBox, ClickOnAFocusedListSelectsTheVisibleEntry) {
    List l;
    l.s.backend.key(Key::Tab).key(Key::End);  // entries 20 to 23 shown
    l.s.click(l.form, "LIST", 2, 5);
    l.s.click(l.form, "LIST", 0, 5);  // the frame selects nothing
    l.show();
    EXPECT_EQ(l.list.selected(), 21);
    EXPECT_EQ(l.got_focus, 1);
}

// On the indicator the arrows scroll by one entry and the track by a page towards the
// click, as on a scroll bar; the selection stays. 40 entries in 10 rows: the track is the
// rows 2 to 9 of the box, and the thumb stands at row 2 at the top, at row 9 at the end.
TEST(FormsListBox, ClickOnTheIndicatorScrolls) {
    struct Case {
        Key start;
        int row;  // of the box, clicked on its right frame line
        const char* first_shown;
    };
    const Case cases[] = {
        {Key::End, 1, "ENTRY 29"},   // the up arrow
        {Key::End, 10, "ENTRY 30"},  // the down arrow, at the end already
        {Key::End, 7, "ENTRY 20"},   // the track above the thumb, in its lower half
        {Key::End, 9, "ENTRY 30"},   // the thumb itself
        {Key::Home, 4, "ENTRY 10"},  // the track below the thumb, in its upper half
        {Key::Home, 10, "ENTRY 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Screen s;
        Form form("F", "F", Rect{0, 0, 20, 50});
        ListBox& list = form.add_list_box("LIST", Rect{0, 0, 12, 20}, 0);
        for (int i = 0; i < 40; ++i) list.add_item("ENTRY " + std::to_string(i));
        s.backend.key(c.start);
        s.click(form, "LIST", c.row, 19);
        s.look_then_close(form, [&] {
            const Screen::At first = Screen::cell(form, "LIST", 1, 1);
            std::string shown = forms_test::cells(s.backend.screen(), first.row, first.col, 8);
            EXPECT_EQ(shown.erase(shown.find_last_not_of(' ') + 1), c.first_shown);
        });
        s.ui.show_modal(form);
        EXPECT_EQ(list.selected(), c.start == Key::End ? 39 : 0);
    }
}

}  // namespace
