// F1 and ? show the keys of the form on top, from the layer's table by the controls the form
// holds and from the rows the form and the program add; any key or click puts the help away
// and the screen is as it was. Ctrl+L asks the backend for the whole screen again.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms_fixture.hpp"
#include "platform/forms/help_form.hpp"

using namespace forms;
using forms_test::Screen;
using forms_test::unwatched;

namespace {

// Whether the screen shows the row: its keys in the first column, what they do after them.
bool shows(const ScriptedBackend& backend, const KeyHelp& row) {
    // Keys and description have to stand on the same screen line: a line with only one of them
    // does not count, and the search goes on to the next.
    for (int line = 0; line < screen_rows; ++line) {
        const std::string text = backend.line(line);
        // The frame's bar and a blank pin the keys to the start of the first column, and the two
        // blanks after them rule out a longer name: "Up, Down" is not found inside "Page Up, Page
        // Down", nor would "Enter" match "Enter on the list".
        const std::size_t keys = text.find(std::string("║ ") + row.keys + "  ");
        // The search starts at the keys, so the description counts only when it comes after them.
        if (keys != std::string::npos && text.find(row.what, keys) != std::string::npos)
            return true;
    }
    return false;
}

// The layer's rows that work on forms of a kind.
std::vector<KeyHelp> rows_for(KeysFor where) {
    std::vector<KeyHelp> rows;
    // The rows keep the order of the layer's table.
    for (const LayerKey& key : layer_keys())
        if (key.where == where) rows.push_back(key.help);
    return rows;
}

// One form and what its help must and must not show. `listed` need not be complete: the case with
// two buttons names only the scroll bar's rows, though the form has other keys too.
struct FormCase {
    const char* what;
    std::function<void(Form&)> build;
    std::vector<KeysFor> listed;
    std::vector<KeysFor> left_out;
};

TEST(FormsHelp, ListsTheKeysOfTheControlsTheFormHolds) {
    const std::vector<FormCase> cases = {
        {"scroll bar and OK",
         [](Form& f) {
             f.add_scroll_bar("BAR", Rect{0, 0, 1, 20}, 0, ScrollSettings{});
             f.add_button("OK", "OK", Rect{2, 0, 3, 8}, 1, unwatched(f));
         },
         {KeysFor::Focus, KeysFor::Buttons, KeysFor::ScrollBars, KeysFor::ScrollBarOk},
         {KeysFor::Lists, KeysFor::MenuBar}},
        // With two buttons Enter on the bar presses neither.
        {"scroll bar and two buttons",
         [](Form& f) {
             f.add_scroll_bar("BAR", Rect{0, 0, 1, 20}, 0, ScrollSettings{});
             f.add_button("A", "A", Rect{2, 0, 3, 8}, 1, unwatched(f));
             f.add_button("B", "B", Rect{2, 10, 3, 8}, 2, unwatched(f));
         },
         {KeysFor::ScrollBars},
         {KeysFor::ScrollBarOk, KeysFor::Lists}},
        {"list and button",
         [](Form& f) {
             f.add_list_box("LIST", Rect{0, 0, 5, 20}, 0);
             f.add_button("GO", "GO", Rect{6, 0, 3, 8}, 1, unwatched(f));
         },
         {KeysFor::Focus, KeysFor::Buttons, KeysFor::Lists},
         {KeysFor::ScrollBars, KeysFor::MenuBar}},
        // One control taking the focus: Tab moves nowhere.
        {"menu bar and list",
         [](Form& f) {
             f.add_list_box("LIST", Rect{0, 0, 5, 20}, 0);
             f.menu_bar().add_command("QUIT", "Quit", unwatched(f));
         },
         {KeysFor::MenuBar, KeysFor::Lists},
         {KeysFor::Focus, KeysFor::Buttons, KeysFor::ScrollBars}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        Form form("F", "F", Rect{0, 0, 20, 40});
        c.build(form);
        s.backend.key(Key::F1).then([&] {
            EXPECT_NE(s.backend.find(" KEYS ").first, -1) << s.backend.snapshot();
            for (const KeysFor where : c.listed)
                for (const KeyHelp& row : rows_for(where))
                    EXPECT_TRUE(shows(s.backend, row)) << row.keys << "\n" << s.backend.snapshot();
            for (const KeyHelp& row : rows_for(KeysFor::EveryForm))
                EXPECT_TRUE(shows(s.backend, row)) << row.keys;
            for (const KeysFor where : c.left_out)
                for (const KeyHelp& row : rows_for(where))
                    EXPECT_FALSE(shows(s.backend, row)) << row.keys << "\n" << s.backend.snapshot();
        });
        s.look_then_close(form, [] {});
        s.ui.show_modal(form);
    }
}

// After the layer's rows for its controls: the first letters that choose the bar's unmarked
// items, then each declared command that has keys or a row of its own, in the order
// declared; a command reached only by its button or menu entry adds none. Then the
// program's rows and the keys of every form.
TEST(FormsHelp, ListsExactlyTheDeclaredCommandsAfterTheLayersRows) {
    static const KeyHelp program[] = {{"Ctrl+C", "end it"}};
    Screen s;
    Form form("F", "F", Rect{0, 0, 25, 80}, Role::MainScreen);
    form.add_list_box("LIST", Rect{0, 0, 5, 20}, 0);
    auto& menu = form.menu_bar();
    const int file = menu.add_menu("FILE", "&File");
    menu.add_entry(file, "OPEN", "&Open", unwatched(form));
    menu.add_command("PRINT", "Print", unwatched(form));
    menu.add_command("RESTART", "restart", unwatched(form));
    menu.add_command("QUIT", "&Quit", unwatched(form));
    form.add_command({[] {}, {Event::character(U'u')}, {"u", "undo"}});
    form.add_command({[] {}, {}, {"Enter on the list", "take the entry"}});
    s.ui.set_program_keys(program);
    std::vector<std::string> keys;
    for (const KeyHelp& row : keys_of(form, program)) keys.push_back(row.keys);
    const std::vector<std::string> expected = {"Up, Down",
                                               "Page Up, Page Down",
                                               "Home, End",
                                               "a letter on the list",
                                               "F10, or Escape alone",
                                               "Left, Right",
                                               "Enter, Down",
                                               "Up, Down, Enter",
                                               "letter, bar highlighted",
                                               "Alt+letter",
                                               "Escape",
                                               "P, R, bar highlighted",
                                               "u",
                                               "Enter on the list",
                                               "Ctrl+C",
                                               "F1, ?",
                                               "Ctrl+L",
                                               "Ctrl+Z"};
    EXPECT_EQ(keys, expected);
    // F1 shows those rows, the menu's names for its unmarked items as their first letters say.
    s.backend.key(Key::F1).then([&] {
        EXPECT_TRUE(shows(s.backend, {"P, R, bar highlighted", "Print, restart"}))
            << s.backend.snapshot();
        EXPECT_TRUE(shows(s.backend, {"u", "undo"}));
        EXPECT_TRUE(shows(s.backend, {"Ctrl+C", "end it"}));
    });
    s.backend.key(Key::Delete);
    s.look_then_close(form, [] {});
    s.ui.show_modal(form);
}

// A key nobody could find in the help is refused when the command is declared.
TEST(FormsHelp, ACommandWithKeysNeedsItsRow) {
    Form form("F", "F", Rect{0, 0, 10, 40});
    EXPECT_THROW(form.add_command({[] {}, {Event::character(U'x')}}), std::logic_error);
    EXPECT_THROW(form.add_command({}), std::logic_error);
    EXPECT_TRUE(form.commands().empty());
}

// A form whose scroll bar has the focus; F1 or ? over it, then a key that would move the
// bar: the key only puts the help away.
struct ScrollForm {
    Screen s;
    Form form{"F", "F", Rect{2, 2, 12, 40}};
    ScrollBar& bar = form.add_scroll_bar("BAR", Rect{0, 0, 1, 20}, 0, ScrollSettings{5, 0, 10});
    Button& ok = form.add_button("OK", "OK", Rect{2, 0, 3, 8}, 1, unwatched(form));
    int changes = 0;
    ScrollForm() {
        bar.on_change = [this] { ++changes; };
    }
};

TEST(FormsHelp, AnyKeyOrClickPutsItAwayAndTheScreenIsAsItWas) {
    // Each way would mean something else without the help: Right moves the bar, and F1 opens the
    // help. The click at row 20, column 70 lies outside the form, which covers rows 2 to 13 and
    // columns 2 to 41.
    const std::vector<std::pair<const char*, std::function<void(ScriptedBackend&)>>> ways = {
        {"Right", [](auto& b) { b.key(Key::Right); }},
        {"Enter", [](auto& b) { b.key(Key::Enter); }},
        {"Escape", [](auto& b) { b.key(Key::Escape); }},
        {"F1", [](auto& b) { b.key(Key::F1); }},
        {"letter", [](auto& b) { b.character(U'q'); }},
        {"click", [](auto& b) { b.click(20, 70); }},
    };
    for (const auto& [opener, open] : std::vector<std::pair<const char*, Event>>{
             {"F1", Event::key_press(Key::F1)}, {"?", Event::character(U'?')}}) {
        for (const auto& [how, put_away] : ways) {
            SCOPED_TRACE(std::string(opener) + " then " + how);
            ScrollForm f;
            std::string before;
            // Taken by a step of the script, because the form is on the screen only once
            // show_modal runs.
            f.s.backend.then([&] { before = f.s.backend.snapshot(); });
            if (open.key == Key::F1)
                f.s.backend.key(Key::F1);
            else
                f.s.backend.character(open.ch);
            f.s.backend.then([&] {
                EXPECT_NE(f.s.backend.snapshot(), before);
                EXPECT_NE(f.s.backend.find("Press any key to go back").first, -1);
            });
            put_away(f.s.backend);
            f.s.backend.then([&] { EXPECT_EQ(f.s.backend.snapshot(), before); });
            f.s.look_then_close(f.form, [] {});
            f.s.ui.show_modal(f.form);
            // Value and count are both checked: a bar moved away and back would end at 5 but leave
            // changes above 0.
            EXPECT_EQ(f.bar.value(), 5);
            EXPECT_EQ(f.changes, 0);
        }
    }
}

TEST(FormsHelp, WithTheMenuBarInUseQuestionMarkIsTheMenusAndF1StillHelps) {
    Screen s;
    Form form("M", "M", Rect{0, 0, 25, 80}, Role::MainScreen);
    form.add_list_box("LIST", Rect{1, 1, 5, 20}, 0);
    form.menu_bar().add_command("QUIT", "Quit", unwatched(form));
    s.backend.key(Key::F10).character(U'?').then([&] {
        EXPECT_EQ(s.backend.find(" KEYS ").first, -1) << s.backend.snapshot();
        EXPECT_TRUE(form.menu_active());
    });
    s.backend.key(Key::F1).then(
        [&] { EXPECT_NE(s.backend.find(" KEYS ").first, -1) << s.backend.snapshot(); });
    s.backend.key(Key::Enter).then([&] {
        // The menu is still highlighted under the help that was put away.
        EXPECT_TRUE(form.menu_active());
        EXPECT_EQ(s.backend.find(" KEYS ").first, -1);
    });
    s.look_then_close(form, [] {});
    s.ui.show_modal(form);
}

TEST(FormsHelp, RowsStandInTwoColumnsCentredWithinTwentyFourRows) {
    const std::vector<KeyHelp> rows = {{"A", "first"}, {"LONGER KEYS", "second"}};
    const auto form = help_form(rows);
    const Rect outer = form->outer();
    EXPECT_EQ(outer.rows, 2 + 5);
    EXPECT_EQ(outer.col, (screen_cols - outer.cols) / 2);
    // With 7 rows the form starts at row (24 - 7) / 2 = 8, the odd row being left below it.
    EXPECT_EQ(outer.row, (24 - outer.rows) / 2);
    // What the keys do starts in one column, two cells after the widest keys.
    EXPECT_EQ(form->find("WHAT1")->rect().col, form->find("WHAT2")->rect().col);
    // "LONGER KEYS" is the widest with 11 characters, so both descriptions start at column 14 of
    // the form, even the one after "A".
    EXPECT_EQ(form->find("WHAT1")->rect().col, 1 + 11 + 2);
}

TEST(FormsRedraw, CtrlLAsksForTheWholeScreenAgainAndChangesNothing) {
    ScrollForm f;
    std::string before;
    f.s.backend.then([&] { before = f.s.backend.snapshot(); }).key(Key::Redraw).then([&] {
        EXPECT_EQ(f.s.backend.resends(), 1);
        EXPECT_EQ(f.s.backend.snapshot(), before);
    });
    // Over the help form too, which stays.
    f.s.backend.key(Key::F1).key(Key::Redraw).then([&] {
        // The count runs on from the first Ctrl+L, so 2 means exactly one more request. The help
        // still being there makes Ctrl+L an exception to any key putting it away.
        EXPECT_EQ(f.s.backend.resends(), 2);
        EXPECT_NE(f.s.backend.find(" KEYS ").first, -1);
    });
    f.s.backend.key(Key::Escape);
    // The look comes after Escape has closed the help, so it compares the form's own screen with
    // the one from before both redraws.
    f.s.look_then_close(f.form, [&] { EXPECT_EQ(f.s.backend.snapshot(), before); });
    f.s.ui.show_modal(f.form);
    EXPECT_EQ(f.changes, 0);
}

}  // namespace
