// Focus and tab order, buttons and scroll bars, driven through the event loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms_fixture.hpp"

using namespace forms;
using forms_test::counted;
using forms_test::Screen;
using forms_test::unwatched;

namespace {

// The script is queued first and run by show_modal: one note before a key is sent, then one after
// each of three Tabs and two BackTabs. With tab numbers 2, 4 and 7 taking the focus, the third Tab
// goes from LAST to FIRST and the first BackTab from FIRST to LAST.
TEST(FormsFocus, TabOrderSkipsLabelsAndTextBoxesAndWraps) {
    Screen s;
    Form form("F", "F", Rect{0, 0, 20, 60});
    // Added out of tab order; the labels and text boxes hold the lowest numbers.
    form.add_button("LAST", "LAST", Rect{10, 1, 3, 10}, 7, unwatched(form));
    form.add_label("Label1", "L", Rect{0, 1, 1, 5}, 0);
    form.add_text_box("Text1", "T", Rect{1, 1, 3, 5}, 1);
    form.add_scroll_bar("FIRST", Rect{5, 1, 1, 10}, 2, ScrollSettings{});
    form.add_list_box("MIDDLE", Rect{6, 20, 4, 10}, 4);
    std::vector<std::string> seen;
    const auto note = [&] {
        seen.push_back(form.focused()->name());
        // The name says where the form holds the focus, the cell whether the screen shows it
        // there, so a missing redraw fails even when the name is right.
        const auto [row, col] = Screen::cell(form, form.focused()->name());
        EXPECT_TRUE(s.backend.focus_at(row, col)) << form.focused()->name();
    };
    s.backend.then(note);
    for (int i = 0; i < 3; ++i) s.backend.key(Key::Tab).then(note);
    for (int i = 0; i < 2; ++i) s.backend.key(Key::BackTab).then(note);
    s.look_then_close(form, [] {});
    s.ui.show_modal(form);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"FIRST", "MIDDLE", "LAST", "FIRST", "LAST", "MIDDLE"}));
}

TEST(FormsFocus, TheHighlightFollowsTheFocus) {
    Screen s;
    Form form("F", "F", Rect{0, 0, 12, 40});
    form.add_button("A", "A", Rect{0, 0, 3, 8}, 0, unwatched(form));
    form.add_button("B", "B", Rect{0, 10, 3, 8}, 1, unwatched(form));
    const Screen::At a = Screen::cell(form, "A", 1, 3);
    const Screen::At b = Screen::cell(form, "B", 1, 3);
    s.backend.then([&] {
        EXPECT_TRUE(s.backend.focus_at(a.row, a.col));
        EXPECT_FALSE(s.backend.focus_at(b.row, b.col));
    });
    // The cell of A is looked at again because the button that loses the focus has to be redrawn
    // too.
    s.backend.key(Key::Tab).then([&] {
        EXPECT_FALSE(s.backend.focus_at(a.row, a.col));
        EXPECT_TRUE(s.backend.focus_at(b.row, b.col));
    });
    s.look_then_close(form, [] {});
    s.ui.show_modal(form);
}

TEST(FormsButton, EnterSpaceAndClickEachClickOnce) {
    struct Case {
        const char* how;
        std::function<void(Screen&, const Form&)> press;
    };
    const std::vector<Case> cases = {
        {"Enter", [](Screen& s, const Form&) { s.backend.key(Key::Enter); }},
        {"Space", [](Screen& s, const Form&) { s.backend.character(U' '); }},
        {"click on the caption", [](Screen& s, const Form& f) { s.click(f, "OK", 1, 4); }},
        {"click on the frame", [](Screen& s, const Form& f) { s.click(f, "OK", 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Screen s;
        Form form("F", "F", Rect{0, 0, 12, 40});
        int clicks = 0;
        int other_clicks = 0;
        form.add_button("OTHER", "OTHER", Rect{0, 0, 3, 10}, 0, counted(form, other_clicks));
        auto& ok = form.add_button("OK", "OK", Rect{4, 0, 3, 10}, 1, counted(form, clicks));
        // Keys go to the focused control, and OTHER has the focus at the start, so Enter and Space
        // need a Tab first. The click cases are told by the word their name begins with; there the
        // click itself has to bring the focus to OK, which the look before closing checks.
        if (std::string(c.how).rfind("click", 0) != 0) s.backend.key(Key::Tab);
        c.press(s, form);
        s.look_then_close(form, [&] { EXPECT_EQ(form.focused(), &ok); });
        s.ui.show_modal(form);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(other_clicks, 0);
    }
}

TEST(FormsButton, OtherKeysDoNotClick) {
    Screen s;
    Form form("F", "F", Rect{0, 0, 12, 40});
    int clicks = 0;
    form.add_button("OK", "OK", Rect{0, 0, 3, 10}, 0, counted(form, clicks));
    s.backend.text("x").key(Key::Down).key(Key::Escape).character(U' ', true);
    s.look_then_close(form, [] {});
    s.ui.show_modal(form);
    EXPECT_EQ(clicks, 0);
}

// A weight-style bar: Value 20, Min 20, Max 100, SmallChange 5, LargeChange 10.
struct Bar {
    Screen s;
    Form form{"F", "F", Rect{0, 0, 10, 40}};
    // Members are built in the order declared, and form makes this one, so it has to stay below
    // form.
    ScrollBar& bar =
        form.add_scroll_bar("BAR", Rect{0, 0, 1, 15}, 0, ScrollSettings{20, 20, 100, 5, 10});
    std::vector<int> changes;
    Bar() {
        // The callback holds this, so a Bar must not be copied or moved once it is built.
        bar.on_change = [this] { changes.push_back(bar.value()); };
    }
    // Queues the closing step behind what the test has already scripted, then runs it all, so keys
    // and clicks must be queued before this call.
    void show() {
        s.look_then_close(form, [] {});
        s.ui.show_modal(form);
    }
};

TEST(FormsScrollBar, KeysMoveWithinMinAndMaxAndRaiseOnlyRealChanges) {
    struct Case {
        int start;
        std::vector<Key> keys;
        std::vector<int> changes;
    };
    // Steps are 5 and pages 10. In the Home, End, End case 60 goes to 20, then to 100, and the
    // second End raises nothing because the value stays.
    const std::vector<Case> cases = {
        {20, {Key::Right, Key::Right}, {25, 30}},
        {40, {Key::Left}, {35}},
        {40, {Key::PageDown, Key::PageUp}, {50, 40}},
        {20, {Key::Left, Key::PageUp, Key::Home}, {}},     // already at Min
        {100, {Key::Right, Key::PageDown, Key::End}, {}},  // already at Max
        {97, {Key::Right}, {100}},                         // stops at Max, not 102
        {23, {Key::PageUp}, {20}},                         // stops at Min, not 13
        {60, {Key::Home, Key::End, Key::End}, {20, 100}},
        {60, {Key::Up, Key::Down, Key::Enter}, {}},  // not the bar's keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("start " + std::to_string(c.start) + ", " + std::to_string(c.keys.size()) +
                     " keys");
        Bar b;
        b.bar.set_value(c.start);
        // Going from 20 to another start value raises an event of its own, which must not count
        // among those of the keys.
        b.changes.clear();
        for (const Key k : c.keys) b.s.backend.key(k);
        b.show();
        EXPECT_EQ(b.changes, c.changes);
    }
}

// A dialog of one scroll bar and its OK button: Enter on the bar presses OK and leaves the
// value alone. With two buttons Enter cannot tell which one is meant and presses neither.
TEST(FormsScrollBar, EnterPressesTheFormsOnlyButton) {
    for (const int buttons : {1, 2}) {
        SCOPED_TRACE(std::to_string(buttons) + " buttons");
        Bar b;
        int ok_clicks = 0;
        int other_clicks = 0;
        b.form.add_button("BTN_OK", "OK", Rect{3, 1, 3, 8}, 1, counted(b.form, ok_clicks));
        if (buttons == 2)
            b.form.add_button("OTHER", "OTHER", Rect{3, 12, 3, 8}, 2,
                              counted(b.form, other_clicks));
        // Right takes the value from 20 to 25 first, so a single 25 in changes shows that the bar
        // had the keys and that Enter did not move it.
        b.s.backend.key(Key::Right).key(Key::Enter).then([&] {
            EXPECT_EQ(b.form.focused()->name(), "BAR");
        });
        b.show();
        EXPECT_EQ(ok_clicks, buttons == 1 ? 1 : 0);
        EXPECT_EQ(other_clicks, 0);
        EXPECT_EQ(b.changes, (std::vector<int>{25}));
    }
}

TEST(FormsScrollBar, ClicksOnArrowsAndTrack) {
    struct Case {
        const char* where;
        int col;  // in the 15-cell bar: arrows at 0 and 14, track 1..13
        int start;
        std::vector<int> changes;
    };
    // At 60 the thumb stands in column 7, so 2 and 12 lie on either side of it and move by a page
    // of 10, while an arrow moves by 5. From 95 a page would give 105, which is cut to 100.
    const std::vector<Case> cases = {
        {"left arrow", 0, 60, {55}},
        {"right arrow", 14, 60, {65}},
        {"track left of the thumb", 2, 60, {50}},
        {"track right of the thumb", 12, 60, {70}},
        {"the thumb", 7, 60, {}},
        {"left arrow at Min", 0, 20, {}},
        {"track right at 95", 13, 95, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Bar b;
        b.bar.set_value(c.start);
        b.changes.clear();
        b.s.click(b.form, "BAR", 0, c.col);
        b.show();
        EXPECT_EQ(b.changes, c.changes);
    }
}

TEST(FormsScrollBar, ValueAndMaximumFromCode) {
    Bar b;
    b.bar.set_value(20);  // no change
    b.bar.set_value(150);
    b.bar.set_value(-5);
    EXPECT_EQ(b.changes, (std::vector<int>{100, 20}));
    b.changes.clear();

    b.bar.set_value(80);
    // Drops the event of the move to 80, so that changes covers set_max alone from here.
    b.changes.clear();
    b.bar.set_max(60);  // below the value: clamped without a change event
    EXPECT_EQ(b.bar.value(), 60);
    EXPECT_EQ(b.bar.max(), 60);
    b.bar.set_max(10);  // below the minimum: taken as the minimum
    EXPECT_EQ(b.bar.max(), 20);
    EXPECT_EQ(b.bar.value(), 20);
    EXPECT_TRUE(b.changes.empty());
    // Min and Max are now both 20, so the keys have nowhere to go and the thumb has no range to be
    // placed by. It is expected in the first track cell, beside the left arrow.
    b.s.backend.key(Key::Right).key(Key::End);
    b.show();
    EXPECT_TRUE(b.changes.empty());
    EXPECT_EQ(b.s.backend.find("◄█░"), (std::pair{1, 1}));
}

TEST(FormsScrollBar, ThumbShowsWhereTheValueLies) {
    struct Case {
        int value;
        const char* bar;
    };
    // The 13 track cells give 12 steps for a range of 80. 60 is 40 above Min, which is 40 * 12 /
    // 80 = 6 steps, so the thumb is in column 1 + 6 = 7.
    for (const Case& c :
         {Case{20, "◄█░░░░░░░░░░░░►"}, Case{60, "◄░░░░░░█░░░░░░►"}, Case{100, "◄░░░░░░░░░░░░█►"}}) {
        SCOPED_TRACE(c.value);
        Bar b;
        b.bar.set_value(c.value);
        b.s.look_then_close(b.form, [&] { EXPECT_EQ(b.s.backend.find(c.bar), (std::pair{1, 1})); });
        b.s.ui.show_modal(b.form);
    }
}

}  // namespace
