// F1 on every kind of screen of a whole run lists that screen's keys, and any key gives the
// screen back as it was; the README's keys table is what F1 shows on the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundry/flow/kept_design.hpp"
#include "foundry/flow/run_program.hpp"
#include "platform/forms/message_form.hpp"
#include "support/blocked_save.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

// A row of the help form: its keys, and what they do.
using Row = std::pair<std::string, std::string>;

// The help form's rows on the screen, top to bottom; empty without one.
std::vector<Row> help_rows(const forms::ScriptedBackend& backend) {
    const auto [top, caption] = backend.find(" KEYS ");
    if (top < 0) return {};
    int left = caption;
    while (left > 0 && backend.screen().at(top, left).ch != U'╔') --left;
    int right = caption;
    while (right < forms::screen_cols - 1 && backend.screen().at(top, right).ch != U'╗') ++right;
    std::vector<Row> rows;
    for (int row = top + 2; row < forms::screen_rows; ++row) {
        std::string text;
        for (int col = left + 2; col < right; ++col) {
            const char32_t ch = backend.screen().at(row, col).ch;
            text += ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        const std::size_t gap = text.find("  ");
        if (gap == 0) break;  // the blank row above the prompt
        const std::size_t what = text.find_first_not_of(' ', gap);
        rows.emplace_back(text.substr(0, gap),
                          text.substr(what, text.find_last_not_of(' ') + 1 - what));
    }
    return rows;
}

std::vector<std::string> keys_column(const std::vector<Row>& rows) {
    std::vector<std::string> keys;
    for (const Row& row : rows) keys.push_back(row.first);
    return keys;
}

// The rows every screen ends with: the program's Ctrl+C and the keys of every form.
std::vector<std::string> with_common_rows(std::vector<std::string> rows) {
    // These go at the end because the rows are compared in order.
    for (const char* keys : {"Ctrl+C", "F1, ?", "Ctrl+L", "Ctrl+Z"}) rows.emplace_back(keys);
    return rows;
}

const std::vector<std::string> focus_and_buttons = {"Tab, Shift+Tab", "Enter, Space"};
const std::vector<std::string> list_keys = {"Up, Down", "Page Up, Page Down", "Home, End",
                                            "a letter on the list"};
const std::vector<std::string> scroll_dialog_keys = {"Tab, Shift+Tab", "Enter, Space",
                                                     "Left, Right",    "Page Up, Page Down",
                                                     "Home, End",      "Enter on the scroll bar"};

// The first list is taken by value, so the shared constants passed in stay unchanged.
std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct ScreenKeys : ::testing::Test {
    ScreenKeys() { dir.copy_data_files(); }

    // `open` (F1 or ?) on the screen now shown: its help lists `expected` within the 80 x 24
    // every terminal shows; a key puts it away, and the screen is as it was.
    void help_here(const char* screen, std::vector<std::string> expected,
                   const forms::Event& open = forms::Event::key_press(Key::F1)) {
        auto before = std::make_shared<std::string>();
        backend.then([this, before] { *before = backend.snapshot(); });
        if (open.key == Key::Character)
            backend.character(open.ch);
        else
            backend.key(open.key);
        backend.then([this, screen, expected = std::move(expected)] {
            SCOPED_TRACE(screen);
            const std::vector<Row> rows = help_rows(backend);
            EXPECT_EQ(keys_column(rows), expected) << backend.snapshot();
            shown.insert(rows.begin(), rows.end());
            const auto [prompt_row, prompt_col] = backend.find("Press any key to go back");
            EXPECT_GT(prompt_row, 0);
            EXPECT_LT(prompt_row + 1, 24);  // the bottom frame line too
        });
        backend.character(U'x');
        backend.then([this, screen, before] {
            SCOPED_TRACE(screen);
            EXPECT_EQ(backend.snapshot(), *before);
        });
    }

    // A design without a file, from the credits through every kind of dialog to Exit.
    void every_screen();
    // A design kept in box/mech.fdy that cannot be saved: Exit asks first.
    void the_question();

    test_support::TempDir dir;
    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
    std::set<Row> shown;  // every row the help forms showed
};

void ScreenKeys::every_screen() {
    help_here("credits", with_common_rows(joined(focus_and_buttons, list_keys)));
    backend.key(Key::Enter);
    help_here("weight", with_common_rows(scroll_dialog_keys));
    backend.key(Key::Right).key(Key::Enter);
    help_here("technology", with_common_rows(focus_and_buttons));
    backend.key(Key::BackTab).key(Key::Enter);  // CONTINUE
    help_here("speed", with_common_rows(scroll_dialog_keys));
    backend.key(Key::Right).key(Key::Enter);

    const std::vector<std::string> main_screen = with_common_rows(
        joined(list_keys, {"F10, or Escape alone", "Left, Right", "Enter, Down", "Up, Down, Enter",
                           "letter, bar highlighted", "Alt+letter", "Escape",
                           "P, R, E, bar highlighted", "u, or Alt+Backspace", "Ctrl+R", "x"}));
    help_here("main screen", main_screen);
    help_here("main screen by ?", main_screen, forms::Event::character(U'?'));
    backend.character(U'x');
    help_here("breakdown",
              with_common_rows(joined(focus_and_buttons, joined(list_keys, {"Escape"}))));
    backend.key(Key::Escape);
    backend.character(U'b', true).character(U'w');
    help_here("chooser", with_common_rows(joined(focus_and_buttons, {"Escape in the dialog"})));
    backend.key(Key::Enter);  // ADD WEAPONS
    const std::vector<std::string> weapons_list = joined(focus_and_buttons, list_keys);
    help_here("adding list", with_common_rows(joined(
                                 weapons_list, {"Enter on the list", "Escape on the catalog"})));
    backend.key(Key::Down).key(Key::Enter).key(Key::Tab, 2).key(Key::Enter);
    backend.character(U'b', true).character(U'w').key(Key::Tab).key(Key::Enter);  // REMOVE
    help_here("removal list", with_common_rows(joined(
                                  weapons_list, {"Enter on the list", "Escape on the mounted"})));
    backend.key(Key::Down).key(Key::Enter).key(Key::Tab, 2).key(Key::Enter);
    backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter);  // Exit: keep the changes?
    help_here("keep question", with_common_rows({"Tab, Shift+Tab", "Enter, Space", "Y", "N",
                                                 "Escape", "Left, Right"}));
    backend.character(U'n');
    EXPECT_THROW(run_program(ui, design), forms::ProgramExit);
    EXPECT_TRUE(backend.idle());
    EXPECT_EQ(design.chosen.tonnage, 25);
    EXPECT_TRUE(design.chosen.mounted_names[1].empty());  // added, then removed
}

void ScreenKeys::the_question() {
    std::filesystem::create_directory("box");
    std::optional<test_support::BlockedSave> blocked;
    KeptDesign kept("box/mech.fdy");
    kept.open(design);
    backend.key(Key::Enter).key(Key::Enter);                    // credits, weight
    backend.key(Key::BackTab).key(Key::Enter).key(Key::Enter);  // CONTINUE, speed
    backend.then([&] { blocked.emplace("box/mech.fdy"); });
    backend.character(U'b', true).character(U'h').key(Key::Right).key(Key::Enter);
    backend.character(U'x');                                   // the failed save shown, put away
    backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter);  // Exit asks
    help_here("question", with_common_rows({"Tab, Shift+Tab", "Enter, Space", "Y", "N, or Escape",
                                            "Left, Right"}));
    backend.character(U'y');
    EXPECT_THROW(run_program(ui, design, &kept), forms::ProgramExit);
    EXPECT_TRUE(backend.idle());
}

TEST_F(ScreenKeys, F1OnEveryKindOfScreenListsItsKeysAndAnyKeyGivesItBack) {
    every_screen();
}

TEST_F(ScreenKeys, F1OnTheQuestionListsItsAnswers) {
    the_question();
}

// A whole run on the scripted backend, for the ways to one command.
struct Session {
    Session() { dir.copy_data_files(); }
    // Credits, then the set-up's first choices: 20 tons, walking 1.
    void set_up() {
        backend.key(Key::Enter).key(Key::Enter);
        backend.key(Key::BackTab).key(Key::Enter).key(Key::Enter);
    }
    void exit_program() { backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter); }
    // A click on the middle of a button of `form`, as it stands on the screen.
    void click_on(const forms::Form& form, const std::string& button) {
        const forms::Rect client = form.client_area();
        const forms::Rect r = form.find(button)->rect();
        backend.click(client.row + r.row + r.rows / 2, client.col + r.col + r.cols / 2);
    }
    void run(KeptDesign* kept = nullptr) {
        EXPECT_THROW(run_program(ui, design, kept), forms::ProgramExit);
        EXPECT_TRUE(backend.idle());
    }

    test_support::TempDir dir;
    DesignState design;
    // Declared before ui, which is built from it; members are initialised in this order.
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

// Each way to a command runs the one action it declares: the same outcome whether it is
// reached by its key, a click or Enter.
TEST(Commands, AHotkeyAClickAndEnterReachTheSameCommand) {
    struct Way {
        const char* how;
        std::function<void(Session&)> press;
    };
    {
        SCOPED_TRACE("the main screen's Weapons entry");
        const std::vector<Way> ways = {
            {"Alt+B W", [](Session& r) { r.backend.character(U'b', true).character(U'w'); }},
            {"Escape B W",
             [](Session& r) { r.backend.key(Key::Escape).character(U'b').character(U'w'); }},
            {"clicks", [](Session& r) { r.backend.click(1, 5).click(7, 5); }},
            {"F10 Enter Up Enter",
             [](Session& r) {
                 r.backend.key(Key::F10).key(Key::Enter).key(Key::Up).key(Key::Enter);
             }},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(way.how);
            Session r;
            r.set_up();
            way.press(r);
            r.backend.then([&r] {
                EXPECT_NE(r.backend.find(" WEAPONS SELECTION ").first, -1) << r.backend.snapshot();
            });
            r.backend.key(Key::Escape);
            r.exit_program();
            r.run();
        }
    }
    {
        SCOPED_TRACE("ADD on the catalog's second entry");
        const std::vector<Way> ways = {
            {"Enter on the list", [](Session& r) { r.backend.key(Key::Enter); }},
            // The middle of ADD's button on the catalog form.
            {"click on ADD", [](Session& r) { r.backend.click(21, 70); }},
            {"Enter on ADD", [](Session& r) { r.backend.key(Key::Tab).key(Key::Enter); }},
            {"Space on ADD", [](Session& r) { r.backend.key(Key::Tab).character(U' '); }},
        };
        for (const Way& way : ways) {
            SCOPED_TRACE(way.how);
            Session r;
            r.set_up();
            r.backend.character(U'b', true).character(U'w').key(Key::Enter);  // ADD WEAPONS
            r.backend.key(Key::Down);  // from the first entry to the second
            way.press(r);
            r.backend.key(Key::Escape);
            r.exit_program();
            r.backend.character(U'n');  // not kept
            r.run();
            EXPECT_EQ(r.design.chosen.mounted_names[1], r.design.tables.catalog_names[2].str());
            EXPECT_TRUE(r.design.chosen.mounted_names[2].empty());
        }
    }
}

// The question before leaving a design its file could not take: Yes by its key, a click
// and Enter on its button leaves; No the same ways stays on the main screen.
TEST(Commands, EveryWayToAnAnswerGivesThatAnswer) {
    struct Way {
        const char* how;
        std::function<void(Session&)> answer;
        bool yes;
    };
    const std::string question = "The design could not be saved: leave anyway?";
    // The form as the question shows it, for where its buttons stand.
    bool unused = false;
    const std::unique_ptr<forms::Form> asked = forms::yes_no_form(question, unused);
    const std::vector<Way> ways = {
        {"y", [](Session& r) { r.backend.character(U'y'); }, true},
        {"Y", [](Session& r) { r.backend.character(U'Y'); }, true},
        {"click on Yes", [&](Session& r) { r.click_on(*asked, "YES"); }, true},
        {"Enter on Yes", [](Session& r) { r.backend.key(Key::Left).key(Key::Enter); }, true},
        {"n", [](Session& r) { r.backend.character(U'n'); }, false},
        {"Escape", [](Session& r) { r.backend.key(Key::Escape); }, false},
        {"click on No", [&](Session& r) { r.click_on(*asked, "NO"); }, false},
        {"Enter on No", [](Session& r) { r.backend.key(Key::Enter); }, false},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.how);
        Session r;
        std::filesystem::create_directory("box");
        std::optional<test_support::BlockedSave> blocked;
        KeptDesign kept("box/mech.fdy");
        kept.open(r.design);
        r.set_up();
        r.backend.then([&] { blocked.emplace("box/mech.fdy"); });
        r.backend.character(U'b', true).character(U'h').key(Key::Right).key(Key::Enter);
        r.backend.character(U'x');  // the failed save shown, put away
        r.exit_program();
        way.answer(r);
        if (!way.yes) {
            r.backend.then([&] {
                EXPECT_EQ(r.backend.find(question).first, -1) << r.backend.snapshot();
                EXPECT_NE(r.backend.find("MECH STAT'S").first, -1);
            });
            r.exit_program();
            r.backend.character(U'y');
        }
        r.run(&kept);
    }
}

// The rows of the README's keys table under "Working the screens".
std::vector<Row> readme_keys() {
    const std::string readme = test_support::read_file(test_support::source_dir() / "README.md");
    std::vector<Row> rows;
    std::size_t at = readme.find("\n| key | what it does |\n");
    if (at == std::string::npos) return rows;
    at = readme.find('\n', readme.find("|---", at));
    while (at != std::string::npos && readme.compare(at, 3, "\n| ") == 0) {
        const std::size_t end = readme.find('\n', at + 1);
        const std::string line = readme.substr(at + 3, end - at - 3);
        const std::size_t bar = line.find(" | ");
        if (bar != std::string::npos && line.ends_with(" |"))
            rows.emplace_back(line.substr(0, bar), line.substr(bar + 3, line.size() - bar - 5));
        at = end;
    }
    return rows;
}

// Every screen's help is made from its form's commands and the layer's keys: together they
// are the README's table, row for row.
TEST_F(ScreenKeys, TheReadmesKeysTableIsWhatTheScreensHelpShows) {
    every_screen();
    the_question();
    const std::vector<Row> readme = readme_keys();
    EXPECT_EQ(std::set<Row>(readme.begin(), readme.end()), shown);
    EXPECT_EQ(std::set<Row>(readme.begin(), readme.end()).size(), readme.size()) << "a row twice";
}

}  // namespace
}  // namespace foundry
