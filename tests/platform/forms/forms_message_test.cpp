// The message form: a recoverable failure's reason over the screen it happened on; any
// key or click puts it away and the screen is as it was. A program that cannot be started
// is reported in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms_fixture.hpp"
#include "support/test_support.hpp"

using namespace forms;
using forms_test::Screen;

namespace {

// Each test queues keys, clicks and callbacks on a scripted backend and then starts a modal call,
// which works through them in order. Checks inside a queued callback see the screen as it stands
// at that point of the script, while checks after the modal call see the final counts and answers.
// The message and the question are mostly opened from a button's command, so they run nested
// inside the modal show of the form beneath. The snapshot taken before the button is pressed is
// what the screen must match once the nested call has ended.
constexpr const char* reason = "Path/File access error: PRINT.FIL (Permission denied)";

// A form with a button that shows the message, and a count of the clicks and paints the
// form beneath sees.
struct Beneath {
    Screen s;
    Form form{"MAIN", "MAIN", Rect{0, 0, 25, 80}, Role::MainScreen};
    int clicks = 0;
    int paints = 0;
    // Both handlers capture this, so the object has to stay where it was built; the tests keep it
    // as a local and do not copy it.
    Beneath() {
        form.add_button("SHOW", "SHOW", Rect{2, 2, 3, 10}, 0, form.add_command({[this] {
            ++clicks;
            // Returns only once the message is put away. The click is counted before that, so the
            // count is already 1 while the message shows.
            s.ui.show_message(reason);
        }}));
        form.on_paint = [this] { ++paints; };
    }
};

TEST(FormsMessage, ShowsTheReasonUntilAnyKeyOrClickThenTheScreenIsAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(ScriptedBackend&)>>> ways = {
        {"letter", [](auto& b) { b.character(U'x'); }},
        {"Enter", [](auto& b) { b.key(Key::Enter); }},
        {"Escape", [](auto& b) { b.key(Key::Escape); }},
        {"Tab", [](auto& b) { b.key(Key::Tab); }},
        {"click", [](auto& b) { b.click(20, 70); }},
    };
    for (const auto& [how, put_away] : ways) {
        SCOPED_TRACE(how);
        Beneath m;
        std::string before;
        // The snapshot has to be queued ahead of Enter, since Enter presses the focused button and
        // covers the form.
        m.s.backend.then([&] { before = m.s.backend.snapshot(); }).key(Key::Enter);
        m.s.backend.then([&] {
            const auto [row, col] = m.s.backend.find(reason);
            ASSERT_GE(row, 0) << m.s.backend.snapshot();
            EXPECT_NE(m.s.backend.find("MESSAGE").first, -1);
            EXPECT_GT(m.s.backend.find("Press any key to continue").first, row);
            EXPECT_EQ(m.s.backend.role_at(row, col), Role::Dialog);
            // Centred within the 24 rows every terminal shows.
            EXPECT_EQ(m.s.backend.find("╔").second, 79 - m.s.backend.find("╗").second);
            // Rows count from 0, so the bottom frame line may stand on row 23 at the lowest.
            EXPECT_LT(m.s.backend.find("╚").first, 24);
        });
        put_away(m.s.backend);
        m.s.look_then_close(m.form, [&] { EXPECT_EQ(m.s.backend.snapshot(), before); });
        m.s.ui.show_modal(m.form);
        // The Enter case is the telling one: passed on to the focused button, that key would raise
        // the count to 2 and open the message again.
        EXPECT_EQ(m.clicks, 1) << "the key that put the message away reached the form";
    }
}

TEST(FormsMessage, KeysTypedBeforeItAreNotTakenAndAResizeRedrawsIt) {
    Beneath m;
    // The letter is already waiting when the message opens. Had it been accepted as the answer,
    // the message would be gone before the callback looks for it.
    m.s.backend.key(Key::Enter).type_ahead(Event::character(U'x')).resize().then([&] {
        EXPECT_NE(m.s.backend.find(reason).first, -1) << m.s.backend.snapshot();
        // One paint when the form is first shown and one for the resize; opening the message adds
        // none.
        EXPECT_EQ(m.paints, 2);  // the form beneath was painted again
    });
    m.s.backend.key(Key::Escape).then([&] {
        EXPECT_EQ(m.s.backend.find(reason).first, -1) << m.s.backend.snapshot();
    });
    m.s.look_then_close(m.form, [] {});
    m.s.ui.show_modal(m.form);
}

TEST(FormsMessage, LongLinesWrapAtBlanksWithinTheScreen) {
    // Two words and a blank take 61 columns, a third would make 92, so the third wraps. The 90
    // letters hold no blank and have to be cut at the full width.
    const std::string word(30, 'w');
    const std::string longest(90, 'L');
    Screen s;
    std::vector<std::string> lines;
    s.backend.then([&] {
        const auto [top, left] = s.backend.find("╔");
        const auto [bottom, right] = s.backend.find("╝");
        ASSERT_GE(left, 0);
        ASSERT_LT(right, screen_cols);
        // The text inside the frame, row by row, without the blanks around it.
        for (int row = top + 1; row < bottom; ++row) {
            // Skips the frame and one column inside it on both sides: with corners at columns 2
            // and 77 it reads 72 cells, columns 4 to 75.
            std::string text =
                forms_test::cells(s.backend.screen(), row, left + 2, right - left - 3);
            // On a blank row nothing is found, npos + 1 wraps to 0 and the whole text is erased,
            // hence the test for empty before the leading blanks are cut.
            text.erase(text.find_last_not_of(' ') + 1);
            if (!text.empty()) lines.push_back(text.substr(text.find_first_not_of(' ')));
        }
    });
    s.backend.key(Key::Enter);
    s.ui.show_message(word + " " + word + " " + word + "\nsecond line\n" + longest);
    // Must stop the test here, as lines[3] is read next.
    ASSERT_EQ(lines.size(), 6u);
    // The first piece of the unbroken line gives the real text width; at 72 the second piece would
    // be 18 letters.
    const std::size_t widest = lines[3].size();
    EXPECT_LE(widest, 72u);
    EXPECT_EQ(lines, (std::vector<std::string>{word + " " + word, word, "second line",
                                               std::string(widest, 'L'), longest.substr(widest),
                                               "Press any key to continue"}));
}

TEST(FormsYesNo, EveryWayOfAnsweringGivesItsAnswerAndTheScreenIsAsItWas) {
    const std::string question = "The design could not be saved: leave anyway?";
    struct Way {
        const char* how;
        std::function<void(ScriptedBackend&)> answer;
        bool yes;
    };
    const std::vector<Way> ways = {
        {"y", [](auto& b) { b.character(U'y'); }, true},
        {"Y", [](auto& b) { b.character(U'Y'); }, true},
        {"n", [](auto& b) { b.character(U'n'); }, false},
        {"N", [](auto& b) { b.character(U'N'); }, false},
        {"Escape", [](auto& b) { b.key(Key::Escape); }, false},
        {"Enter on the first focus", [](auto& b) { b.key(Key::Enter); }, false},
        {"Space on the first focus", [](auto& b) { b.character(U' '); }, false},
        {"Tab then Enter", [](auto& b) { b.key(Key::Tab).key(Key::Enter); }, true},
        {"Left then Enter", [](auto& b) { b.key(Key::Left).key(Key::Enter); }, true},
        {"Left, Right, Enter", [](auto& b) { b.key(Key::Left).key(Key::Right).key(Key::Enter); },
         false},
        {"click on Yes",
         [](auto& b) {
             const auto [row, col] = b.find("Yes");
             b.click(row, col);
         },
         true},
        {"click on No",
         [](auto& b) {
             // The match begins at the blank before the word, so the click goes one column
             // further, on the N.
             const auto [row, col] = b.find(" No ");
             b.click(row, col + 1);
         },
         false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        Screen s;
        Form beneath{"MAIN", "MAIN", Rect{0, 0, 25, 80}, Role::MainScreen};
        // Starts empty so that a question that was never answered differs from one answered No.
        std::optional<bool> answer;
        beneath.add_button("ASK", "ASK", Rect{2, 2, 3, 10}, 0,
                           beneath.add_command({[&] { answer = s.ui.ask_yes_no(question); }}));
        std::string before;
        s.backend.then([&] { before = s.backend.snapshot(); }).key(Key::Enter);
        // A key typed before the question was shown does not answer it.
        s.backend.type_ahead(Event::character(U'y'));
        s.backend.then([&] {
            const auto [row, col] = s.backend.find(question);
            ASSERT_GE(row, 0) << s.backend.snapshot();
            EXPECT_NE(s.backend.find("QUESTION").first, -1);
            EXPECT_LT(s.backend.find("╚").first, 24);
            const auto [no_row, no_col] = s.backend.find(" No ");
            ASSERT_GT(no_row, row);
            EXPECT_TRUE(s.backend.focus_at(no_row, no_col + 1)) << "opens on No";
            EXPECT_EQ(s.backend.find("Yes").first, no_row);
            // Answered from the screen as it shows the question.
            way.answer(s.backend);
            // Queued behind the answer's own events, so the comparison runs after the question has
            // closed.
            s.look_then_close(beneath, [&] { EXPECT_EQ(s.backend.snapshot(), before); });
        });
        s.ui.show_modal(beneath);
        EXPECT_EQ(answer, way.yes);
    }
}

// What failed under a notice is reported once the screen is back.
TEST(FormsMessage, AFailureUnderANoticeIsReportedAfterTheScreenIsBack) {
    ScriptedBackend backend;
    Ui ui(backend);
    Form form("MAIN", "MAIN", Rect{0, 0, 25, 80});
    int paints = 0;
    form.on_paint = [&] { ++paints; };
    bool returned = false;
    form.add_button("RUN", "RUN", Rect{2, 2, 3, 10}, 0, form.add_command({[&] {
        try {
            // The exception thrown by the work comes out of this call, after the notice has been
            // taken down.
            ui.show_notice_while(
                "PRINTING", [] { throw std::runtime_error("Cannot start: Permission denied"); });
        } catch (const std::runtime_error& failure) {
            ui.show_message(failure.what());
        }
        // Reached only when the message has been put away, which is why the callback below still
        // finds it false.
        returned = true;
    }}));
    backend.key(Key::Enter).then([&] {
        EXPECT_NE(backend.find("Cannot start: Permission denied").first, -1) << backend.snapshot();
        EXPECT_EQ(paints, 2);  // painted again before the report
        EXPECT_FALSE(returned);
    });
    // The letter ends the message, and only then can the unload end the outer show.
    backend.character(U'k').then([&] { form.unload(); }).key(Key::Delete);
    ui.show_modal(form);
    EXPECT_TRUE(returned);
    EXPECT_EQ(backend.flushes(), 1);
}

}  // namespace
