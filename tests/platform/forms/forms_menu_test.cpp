// The menu bar: F10, Escape and the arrow keys, marked and first letters, Alt, and the
// mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms_fixture.hpp"

using namespace forms;
using forms_test::Screen;

namespace {

// A main-screen-like form: one drop-down and three plain commands, and a scroll bar
// that has the focus, to show that the menu keeps the keys while in use.
struct Menu {
    Screen s;
    Form form{"MAIN", "MAIN", Rect{0, 0, 25, 80}, Role::MainScreen};
    ScrollBar& bar =
        form.add_scroll_bar("BAR", Rect{10, 1, 1, 20}, 0, ScrollSettings{50, 0, 100, 1, 10});
    std::vector<std::string> ran;
    Menu() {
        auto& menu = form.menu_bar();
        const int build = menu.add_menu("Bld1", "&Build options");
        for (const char* caption : {"&Armor", "&Heatsinks", "&Jump jets"})
            menu.add_entry(build, caption, caption, heard(caption));
        menu.add_command("command6a", "Print", heard("Print"));
        menu.add_command("command8a", "Restart", heard("Restart"));
        menu.add_command("command7a", "E&xit", heard("Exit"));
    }
    // A command that notes its name when it runs; with keys, its help row is its name.
    const Command& heard(const char* name, std::vector<Event> keys = {}) {
        KeyHelp help = keys.empty() ? KeyHelp{} : KeyHelp{name, name};
        return form.add_command(
            {[this, name] { ran.emplace_back(name); }, std::move(keys), std::move(help)});
    }
    bool drop_down_shown() const { return s.backend.find("Heatsinks").first == 4; }
    void show() {
        s.look_then_close(form, [] {});
        s.ui.show_modal(form);
    }
};

TEST(FormsMenu, KeyboardPathsRunTheRightEntry) {
    struct Case {
        const char* keys;
        std::function<void(ScriptedBackend&)> press;
        std::vector<std::string> ran;
    };
    const std::vector<Case> cases = {
        {"F10 Enter Enter",
         [](auto& b) { b.key(Key::F10).key(Key::Enter).key(Key::Enter); },
         {"&Armor"}},
        {"F10 Down Down Down Enter",
         [](auto& b) { b.key(Key::F10).key(Key::Down).key(Key::Down, 2).key(Key::Enter); },
         {"&Jump jets"}},
        {"F10 Down Up Enter (wraps)",
         [](auto& b) { b.key(Key::F10).key(Key::Down).key(Key::Up).key(Key::Enter); },
         {"&Jump jets"}},
        {"F10 Enter h",
         [](auto& b) { b.key(Key::F10).key(Key::Enter).character(U'h'); },
         {"&Heatsinks"}},
        {"F10 Right Enter",
         [](auto& b) { b.key(Key::F10).key(Key::Right).key(Key::Enter); },
         {"Print"}},
        {"F10 Right Right Down",
         [](auto& b) { b.key(Key::F10).key(Key::Right, 2).key(Key::Down); },
         {"Restart"}},
        {"F10 Left Enter (wraps)",
         [](auto& b) { b.key(Key::F10).key(Key::Left).key(Key::Enter); },
         {"Exit"}},
        {"F10 x", [](auto& b) { b.key(Key::F10).character(U'x'); }, {"Exit"}},
        {"Alt+b a", [](auto& b) { b.character(U'b', true).character(U'a'); }, {"&Armor"}},
        {"Alt+B then Alt+J",
         [](auto& b) { b.character(U'B', true).character(U'J', true); },
         {"&Jump jets"}},
        {"Alt+x", [](auto& b) { b.character(U'x', true); }, {"Exit"}},
        {"F10 Escape Enter", [](auto& b) { b.key(Key::F10).key(Key::Escape).key(Key::Enter); }, {}},
        {"F10 Enter Escape Enter",
         [](auto& b) { b.key(Key::F10).key(Key::Enter).key(Key::Escape).key(Key::Enter); },
         {}},
        {"F10 Enter q (no such letter)",
         [](auto& b) { b.key(Key::F10).key(Key::Enter).character(U'q'); },
         {}},
        {"letters without the menu", [](auto& b) { b.text("baxpr"); }, {}},
        // Escape alone highlights the bar as F10 does: the letter may come at any time.
        {"Escape b a",
         [](auto& b) { b.key(Key::Escape).character(U'b').character(U'a'); },
         {"&Armor"}},
        {"Escape Enter Enter",
         [](auto& b) { b.key(Key::Escape).key(Key::Enter).key(Key::Enter); },
         {"&Armor"}},
        {"Escape Escape b (closed again)",
         [](auto& b) { b.key(Key::Escape, 2).character(U'b').character(U'a'); },
         {}},
        // With the bar in use, an item without a marked letter answers to its first one.
        {"Escape p", [](auto& b) { b.key(Key::Escape).character(U'p'); }, {"Print"}},
        {"F10 R", [](auto& b) { b.key(Key::F10).character(U'R'); }, {"Restart"}},
        {"F10 Enter p (from the open drop-down)",
         [](auto& b) { b.key(Key::F10).key(Key::Enter).character(U'p'); },
         {"Print"}},
        {"Escape e (Exit marks x)", [](auto& b) { b.key(Key::Escape).character(U'e'); }, {}},
        {"Alt+p (the bar not in use)", [](auto& b) { b.character(U'p', true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Menu m;
        c.press(m.s.backend);
        m.show();
        EXPECT_EQ(m.ran, c.ran);
    }
}

TEST(FormsMenu, HighlightDropDownAndClosingRestoreTheScreen) {
    Menu m;
    std::string before;
    m.s.backend.then([&] { before = m.s.backend.snapshot(); });
    m.s.backend.key(Key::F10).then([&] {
        EXPECT_TRUE(m.s.backend.focus_at(1, 3));    // "Build options" highlighted
        EXPECT_FALSE(m.s.backend.focus_at(12, 1));  // the bar's focus is not shown meanwhile
        EXPECT_FALSE(m.drop_down_shown());
    });
    m.s.backend.key(Key::Right).then([&] {
        EXPECT_FALSE(m.s.backend.focus_at(1, 3));
        EXPECT_TRUE(m.s.backend.focus_at(m.s.backend.find("Print").first,
                                         m.s.backend.find("Print").second));
    });
    m.s.backend.key(Key::Left).key(Key::Enter).then([&] {
        EXPECT_TRUE(m.drop_down_shown());
        EXPECT_EQ(m.s.backend.find("│ Armor     │"), (std::pair{3, 2}));
        EXPECT_TRUE(m.s.backend.focus_at(3, 4));  // first entry highlighted
    });
    // Keys go to the menu while it is in use, not to the focused scroll bar.
    m.s.backend.key(Key::End).key(Key::Escape).then([&] {
        EXPECT_FALSE(m.drop_down_shown());
        EXPECT_EQ(m.s.backend.snapshot(), before);
    });
    m.s.backend.key(Key::Right);  // the menu is closed: this one moves the bar
    m.show();
    EXPECT_TRUE(m.ran.empty());
    EXPECT_EQ(m.bar.value(), 51);
}

TEST(FormsMenu, MouseOpensAndRunsEntries) {
    struct Case {
        const char* clicks;
        std::vector<std::pair<int, int>> at;
        std::vector<std::string> ran;
    };
    // Bar items, each with a blank either side: "Build options" at columns 3..15, "Print"
    // 18..22, "Restart" 25..31, "Exit" 34..37; the drop-down's entries on rows 3 to 5.
    const std::vector<Case> cases = {
        {"bar item, entry", {{1, 5}, {4, 6}}, {"&Heatsinks"}},
        {"plain command", {{1, 20}}, {"Print"}},
        {"bar item twice closes it", {{1, 5}, {1, 5}, {4, 6}}, {}},
        {"bar item, then elsewhere", {{1, 5}, {15, 50}, {4, 6}}, {}},
        {"drop-down frame does nothing", {{1, 5}, {2, 6}, {3, 6}}, {"&Armor"}},
        {"bar row past the last item", {{1, 50}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicks);
        Menu m;
        for (const auto& [row, col] : c.at) m.s.backend.click(row, col);
        m.show();
        EXPECT_EQ(m.ran, c.ran);
    }
}

TEST(FormsMenu, AnEntryThatUnloadsEndsTheShow) {
    Menu m;
    m.form.menu_bar().add_command("QUIT", "&Quit", m.form.add_command({[&] { m.form.unload(); }}));
    m.s.backend.character(U'q', true).key(Key::Right);
    m.s.ui.show_modal(m.form);
    EXPECT_FALSE(m.s.backend.idle());  // the Right key was left for whatever comes next
    EXPECT_EQ(m.bar.value(), 50);
}

// A form's command keys answer whichever control has the focus, before it; while the menu
// is in use they are its keys. Escape on a form with a menu bar is the menu's.
TEST(FormsMenu, ShortcutsWorkWhileTheMenuIsNotInUse) {
    struct Case {
        const char* keys;
        std::function<void(ScriptedBackend&)> press;
        std::vector<std::string> ran;
        int bar_value;
    };
    const std::vector<Case> cases = {
        {"u, Alt+Backspace, Ctrl+R",
         [](auto& b) {
             b.character(U'u')
                 .press(Event::key_press(Key::Backspace, true))
                 .character(control_character('R'));
         },
         {"u", "alt backspace", "ctrl r"},
         50},
        // Another case, Backspace without Alt, Alt+u: none of the shortcuts.
        {"U, Backspace, Alt+u",
         [](auto& b) { b.character(U'U').key(Key::Backspace).character(U'u', true); },
         {},
         50},
        {"F10 u Escape u",
         [](auto& b) { b.key(Key::F10).character(U'u').key(Key::Escape); },
         {},
         50},
        {"Escape, then Right moves the bar",
         [](auto& b) { b.key(Key::Escape).key(Key::Escape).key(Key::Right); },
         {},
         51},
        {"Left, taken before the focused scroll bar",
         [](auto& b) { b.key(Key::Left); },
         {"left"},
         50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Menu m;
        m.heard("cancel", {Event::key_press(Key::Escape)});
        m.heard("u", {Event::character(U'u')});
        m.heard("alt backspace", {Event::key_press(Key::Backspace, true)});
        m.heard("ctrl r", {Event::character(control_character('R'))});
        m.heard("left", {Event::key_press(Key::Left)});
        c.press(m.s.backend);
        m.show();
        EXPECT_EQ(m.ran, c.ran);
        EXPECT_EQ(m.bar.value(), c.bar_value);
    }
}

// Without a menu bar, Escape is the form's cancel: before the focused control, and only
// where the form has one.
TEST(FormsMenu, EscapeCancelsAFormWithoutAMenuBar) {
    for (const bool cancels : {true, false}) {
        SCOPED_TRACE(cancels ? "with a cancel" : "without");
        Screen s;
        Form form{"DIALOG", "DIALOG", Rect{3, 3, 8, 30}};
        ScrollBar& bar =
            form.add_scroll_bar("BAR", Rect{1, 1, 1, 20}, 0, ScrollSettings{5, 0, 10, 1, 5});
        int cancelled = 0;
        if (cancels)
            form.add_command({[&] {
                                  ++cancelled;
                                  form.unload();
                              },
                              {Event::key_press(Key::Escape)},
                              {"Escape", "cancel"}});
        s.backend.key(Key::Right).key(Key::Escape);
        if (!cancels) s.look_then_close(form, [] {});
        s.ui.show_modal(form);
        EXPECT_TRUE(s.backend.idle());
        EXPECT_EQ(cancelled, cancels ? 1 : 0);
        EXPECT_EQ(bar.value(), 6);
    }
}

}  // namespace
