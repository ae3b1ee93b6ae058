// Modal show and its events: load and paint, unload, pending-event passes, nested shows,
// resize, ending the program, and running a child program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms_fixture.hpp"
#include "support/test_support.hpp"

using namespace forms;
using forms_test::Screen;

namespace {

// A dialog with a list of tab order 0, a button that counts (or does what a test asks
// instead) and one that unloads.
struct Dialog {
    Form form;
    ListBox& list;
    std::vector<std::string>& log;
    std::function<void()> on_count = [this] { log.push_back(form.name() + " count"); };
    Dialog(std::string name, Rect outer, std::vector<std::string>& events)
        : form(name, name, outer),
          list(form.add_list_box("LIST", Rect{0, 0, 4, 12}, 0)),
          log(events) {
        form.add_button("COUNT", "COUNT", Rect{0, 14, 3, 9}, 1,
                        form.add_command({[this] { on_count(); }}));
        form.add_button("CLOSE", "CLOSE", Rect{3, 14, 3, 9}, 2,
                        form.add_command({[this] { form.unload(); }}));
        form.on_load = [this] { log.push_back(form.name() + " load"); };
        form.on_paint = [this] { log.push_back(form.name() + " paint"); };
        list.on_got_focus = [this] { log.push_back(form.name() + " focus"); };
    }
};

TEST(FormsShow, LoadFocusPaintThenEventsUntilUnload) {
    Screen s;
    std::vector<std::string> log;
    Dialog d("D", Rect{2, 2, 10, 30}, log);
    s.backend.then([&] {
        // The form is on the screen before its paint handler ran.
        EXPECT_NE(s.backend.find(" D "), (std::pair{-1, -1}));
        log.emplace_back("first event asked");
    });
    s.click(d.form, "COUNT").click(d.form, "COUNT");
    s.click(d.form, "CLOSE");
    s.backend.key(Key::Enter);  // after the unload: left in the queue
    s.ui.show_modal(d.form);
    EXPECT_EQ(log, (std::vector<std::string>{"D load", "D focus", "D paint", "first event asked",
                                             "D count", "D count"}));
    EXPECT_FALSE(s.backend.idle());
}

TEST(FormsShow, ScriptRunningOutWhileAFormWaitsIsReported) {
    Screen s;
    std::vector<std::string> log;
    Dialog d("D", Rect{2, 2, 10, 30}, log);
    s.click(d.form, "COUNT");
    EXPECT_THROW(s.ui.show_modal(d.form), ScriptEnded);
    // The show stack was left clean: a new show works.
    Dialog again("E", Rect{2, 2, 10, 30}, log);
    s.click(again.form, "CLOSE");
    s.ui.show_modal(again.form);
}

TEST(FormsShow, UnloadInTheLoadHandlerReturnsAtOnce) {
    Screen s;
    std::vector<std::string> log;
    Dialog d("D", Rect{2, 2, 10, 30}, log);
    d.form.on_load = [&] { d.form.unload(); };
    s.ui.show_modal(d.form);  // no events queued: would throw if it waited
    EXPECT_TRUE(log.empty());
}

TEST(FormsShow, EachShowStartsAfresh) {
    Screen s;
    std::vector<std::string> log;
    Dialog d("D", Rect{2, 2, 10, 30}, log);
    s.backend.key(Key::Tab).key(Key::Tab);  // focus on CLOSE
    s.backend.key(Key::Enter);
    s.backend.key(Key::Enter);  // second show: the focus is back on the list
    s.click(d.form, "CLOSE");
    s.ui.show_modal(d.form);
    s.ui.show_modal(d.form);
    EXPECT_EQ(log, (std::vector<std::string>{"D load", "D focus", "D paint", "D load", "D focus",
                                             "D paint"}));
}

TEST(FormsShow, PendingEventPassInTheLoadHandler) {
    Screen s;
    std::vector<std::string> log;
    Dialog d("D", Rect{2, 2, 10, 30}, log);
    d.form.on_load = [&] {
        log.emplace_back("load begins");
        s.ui.do_events();
        log.emplace_back("load ends");
    };
    // The events typed ahead are taken by the pass; the rest wait for the show, which
    // keeps the focus that the pass moved.
    s.backend.type_ahead(Event::key_press(Key::Tab))
        .type_ahead(Event::key_press(Key::Tab))
        .type_ahead(Event::key_press(Key::Enter));
    s.backend.key(Key::Enter);
    s.click(d.form, "CLOSE");
    s.ui.show_modal(d.form);
    EXPECT_EQ(log, (std::vector<std::string>{"load begins", "D focus", "D count", "load ends",
                                             "D paint", "D count"}));
}

TEST(FormsShow, PendingEventPassStopsWhenTheFormIsUnloaded) {
    Screen s;
    std::vector<std::string> log;
    Dialog d("D", Rect{2, 2, 10, 30}, log);
    d.form.on_load = [&] { s.ui.do_events(); };
    s.backend.type_ahead(Event::click(2 + 1 + 3, 2 + 1 + 14));  // CLOSE
    s.backend.type_ahead(Event::key_press(Key::Tab));
    s.ui.show_modal(d.form);
    EXPECT_FALSE(s.backend.idle());  // the Tab was left
    s.ui.do_events();                // no form shown: nothing taken
    EXPECT_FALSE(s.backend.idle());
}

TEST(FormsShow, NestedShowStacksAndUncovers) {
    Screen s;
    std::vector<std::string> log;
    Dialog outer("OUTER", Rect{0, 0, 25, 80}, log);
    Dialog inner("INNER", Rect{8, 30, 10, 30}, log);
    outer.on_count = [&] { s.ui.show_modal(inner.form); };
    std::string outer_screen;
    s.backend.then([&] { outer_screen = s.backend.snapshot(); });
    s.click(outer.form, "COUNT");
    s.backend.then([&] { EXPECT_NE(s.backend.find(" INNER "), (std::pair{-1, -1})); });
    s.backend.resize();  // both forms redrawn, their paints bottom first
    s.click(inner.form, "CLOSE");
    s.backend.then([&] { EXPECT_EQ(s.backend.snapshot(), outer_screen); });
    s.click(outer.form, "CLOSE");
    s.ui.show_modal(outer.form);
    EXPECT_EQ(log, (std::vector<std::string>{"OUTER load", "OUTER focus", "OUTER paint",
                                             "INNER load", "INNER focus", "INNER paint",
                                             "OUTER paint", "INNER paint"}));
}

TEST(FormsShow, ExitUnwindsThroughEveryShow) {
    Screen s;
    std::vector<std::string> log;
    Dialog outer("OUTER", Rect{0, 0, 25, 80}, log);
    Dialog inner("INNER", Rect{8, 30, 10, 30}, log);
    outer.on_count = [&] { s.ui.show_modal(inner.form); };
    inner.on_count = [&] { s.ui.exit_program(); };
    s.click(outer.form, "COUNT").click(inner.form, "COUNT");
    EXPECT_THROW(s.ui.show_modal(outer.form), ProgramExit);
    EXPECT_TRUE(s.backend.idle());
}

// Work the forms wait for runs under a notice, or with the terminal handed over to a
// program that draws on it (the whole screen is then sent again). Either way keys typed
// meanwhile do not reach the form, which is painted again afterwards.
TEST(FormsShow, WorkRunsUnderANoticeOrWithTheTerminalThenTheFormIsPainted) {
    struct Way {
        std::string name;
        std::function<void(Ui&, const std::function<void()>&)> run;
        bool notice;
        int resends;
    };
    const Way ways[] = {
        {"notice",
         [](Ui& ui, const std::function<void()>& work) {
             ui.show_notice_while("PRINTING THE SHEET", work);
         },
         true, 0},
        {"terminal",
         [](Ui& ui, const std::function<void()>& work) { ui.hand_over_terminal_while(work); },
         false, 1},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        ScriptedBackend backend;
        Ui ui(backend);
        std::vector<std::string> log;
        Dialog d("D", Rect{2, 2, 10, 30}, log);
        std::string screen_while_running;
        int flushes_while_running = 0;
        int resends_while_running = 0;
        d.on_count = [&] {
            way.run(ui, [&] {
                screen_while_running = backend.snapshot();
                flushes_while_running = backend.flushes();
                resends_while_running = backend.resends();
                log.emplace_back("ran");
            });
        };
        const auto [row, col] = Screen::cell(d.form, "COUNT");
        backend.click(row, col);
        backend.type_ahead(Event::click(row, col));
        const auto [close_row, close_col] = Screen::cell(d.form, "CLOSE");
        backend.click(close_row, close_col);
        ui.show_modal(d.form);
        EXPECT_EQ(screen_while_running.find("PRINTING THE SHEET") != std::string::npos, way.notice)
            << screen_while_running;
        EXPECT_EQ(screen_while_running.find("Press any key"), std::string::npos);
        EXPECT_EQ(flushes_while_running, way.notice ? 1 : 0);
        EXPECT_EQ(backend.resends() - resends_while_running, way.resends);
        EXPECT_EQ(backend.snapshot().find("PRINTING THE SHEET"), std::string::npos);
        EXPECT_EQ(log,
                  (std::vector<std::string>{"D load", "D focus", "D paint", "ran", "D paint"}));
    }
}

}  // namespace

namespace {

// A form whose button is refused every time, with a reason line below it.
struct RefusingForm {
    Form form{"R", "R", Rect{2, 2, 10, 40}};
    Label& reason = form.add_label("REASON", "", Rect{4, 1, 1, 36}, 1);
    int refusals = 0;
    explicit RefusingForm(Ui& ui) {
        form.add_button("NO", "NO", Rect{0, 1, 3, 8}, 0, form.add_command({[this, &ui] {
            ui.refuse("refused " + std::to_string(++refusals));
        }}));
        form.set_reason_line(reason);
    }
    std::string shown(const Screen& s) const {
        return forms_test::cells(s.backend.screen(), Screen::cell(form, "REASON").row,
                                 Screen::cell(form, "REASON").col, 10);
    }
};

}  // namespace

TEST(FormsRefuse, TheReasonStaysUntilTheNextKeyOrClick) {
    Screen s;
    RefusingForm r(s.ui);
    const std::string blank(10, ' ');
    s.backend.key(Key::Enter).then([&] { EXPECT_EQ(r.shown(s), "refused 1 "); });
    s.backend.key(Key::F1).key(Key::Escape).then([&] { EXPECT_EQ(r.shown(s), "refused 1 "); });
    s.backend.key(Key::Left).then([&] { EXPECT_EQ(r.shown(s), blank); });
    s.backend.key(Key::Enter).key(Key::Enter).then([&] { EXPECT_EQ(r.shown(s), "refused 3 "); });
    s.backend.click(0, 0).then([&] { EXPECT_EQ(r.shown(s), blank); });
    s.backend.key(Key::Enter);
    s.backend.then([&] { r.form.unload(); }).key(Key::Delete);
    s.ui.show_modal(r.form);
    EXPECT_EQ(s.backend.bells(), 4);
    // A new show starts without the last reason.
    s.backend.then([&] { EXPECT_EQ(r.shown(s), blank); });
    s.backend.then([&] { r.form.unload(); }).key(Key::Delete);
    s.ui.show_modal(r.form);
}

TEST(FormsRefuse, WithoutAReasonLineARefusalIsTheBellAlone) {
    Screen s;
    Form form("F", "F", Rect{2, 2, 10, 40});
    form.add_button("NO", "NO", Rect{0, 1, 3, 8}, 0,
                    form.add_command({[&] { s.ui.refuse("not shown"); }}));
    std::string before;
    s.backend.then([&] { before = s.backend.snapshot(); }).key(Key::Enter);
    s.backend.then([&] { EXPECT_EQ(s.backend.snapshot(), before); });
    s.backend.then([&] { form.unload(); }).key(Key::Delete);
    s.ui.show_modal(form);
    EXPECT_EQ(s.backend.bells(), 1);
}
