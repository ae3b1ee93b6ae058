// Where the eye is, as the backend is told it with every screen: the focused control, the
// menu bar's highlighted entry or open drop-down, or the form itself when nothing in it
// takes the focus.
#include <gtest/gtest.h>

#include <vector>

#include "forms_fixture.hpp"

namespace {

using forms::Key;
using forms::Rect;

void expect_rect(const Rect& seen, const Rect& wanted) {
    EXPECT_EQ(seen.row, wanted.row);
    EXPECT_EQ(seen.col, wanted.col);
    EXPECT_EQ(seen.rows, wanted.rows);
    EXPECT_EQ(seen.cols, wanted.cols);
}

TEST(FormsAttention, FollowsTheFocusTheMenuAndTheForm) {
    forms_test::Screen s;
    const Rect outer{2, 5, 14, 50};
    forms::Form form("F", "F", outer);
    const forms::Command& nothing = form.add_command({[] {}});
    forms::MenuBar& menu = form.menu_bar();
    const int first = menu.add_menu("M1", "&Menu");
    menu.add_entry(first, "e1", "&One", nothing);
    menu.add_entry(first, "e2", "&Second", nothing);
    menu.add_command("c1", "&Go", nothing);
    form.add_label("L", "label", {0, 30, 1, 5}, 0);
    form.add_button("A", "A", {1, 1, 3, 10}, 1, nothing);
    form.add_button("B", "B", {5, 20, 3, 12}, 2, nothing);
    // The client area begins under the frame and the menu bar: row 4, column 6.
    const struct {
        Key key;
        Rect focus;
    } steps[] = {
        {Key::Tab, {9, 26, 3, 12}},   // B
        {Key::F10, {3, 7, 1, 6}},     // "Menu" on the bar
        {Key::Right, {3, 13, 1, 4}},  // "Go"
        {Key::Left, {3, 7, 1, 6}},
        {Key::Enter, {4, 7, 4, 10}},    // the drop-down: two entries and its frame
        {Key::Escape, {9, 26, 3, 12}},  // the menu closed: B again
    };
    std::vector<Rect> seen;
    const auto note = [&] {
        const forms::Attention& eye = s.backend.screen().attention();
        expect_rect(eye.form, outer);
        seen.push_back(eye.focus);
    };
    s.backend.then(note);
    for (const auto& step : steps) s.backend.key(step.key).then(note);
    s.look_then_close(form, [] {});
    s.ui.show_modal(form);
    ASSERT_EQ(seen.size(), std::size(steps) + 1);
    expect_rect(seen[0], {5, 7, 3, 10});  // A, first in the tab order
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        expect_rect(seen[i + 1], steps[i].focus);
    }

    // A form with nothing that takes the focus: the form itself.
    forms::Form notice("N", "N", {8, 20, 5, 30});
    notice.add_label("L", "text", {1, 1, 1, 10}, 0);
    s.look_then_close(notice,
                      [&] { expect_rect(s.backend.screen().attention().focus, notice.outer()); });
    s.ui.show_modal(notice);
}

}  // namespace
