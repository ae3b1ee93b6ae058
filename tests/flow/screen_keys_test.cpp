// F1 on every kind of screen of a whole run lists that screen's keys, and any key gives the
// screen back as it was; the README's keys table says what the code's tables say.
#include "foundry/dialogs/screen_keys.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundry/flow/run_program.hpp"
#include "platform/forms/help_form.hpp"
#include "platform/forms/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

// The keys column of the help form on the screen, top to bottom; empty without one.
std::vector<std::string> help_rows(const forms::ScriptedBackend& backend) {
    const auto [top, caption] = backend.find(" KEYS ");
    if (top < 0) return {};
    int left = caption;
    while (left > 0 && backend.screen().at(top, left).ch != U'╔') --left;
    int right = caption;
    while (right < forms::screen_cols - 1 && backend.screen().at(top, right).ch != U'╗') ++right;
    std::vector<std::string> rows;
    for (int row = top + 2; row < forms::screen_rows; ++row) {
        std::string text;
        for (int col = left + 2; col < right; ++col) {
            const char32_t ch = backend.screen().at(row, col).ch;
            text += ch < 0x80 ? static_cast<char>(ch) : '?';
        }
        const std::size_t gap = text.find("  ");
        if (gap == 0) break;  // the blank row above the prompt
        rows.push_back(text.substr(0, gap));
    }
    return rows;
}

// The rows every screen ends with: the program's Ctrl+C and the keys of every form.
std::vector<std::string> with_common_rows(std::vector<std::string> rows) {
    for (const char* keys : {"Ctrl+C", "F1, ?", "Ctrl+L", "Ctrl+Z"}) rows.emplace_back(keys);
    return rows;
}

const std::vector<std::string> focus_and_buttons = {"Tab, Shift+Tab", "Enter, Space"};
const std::vector<std::string> list_keys = {"Up, Down", "Page Up, Page Down", "Home, End",
                                            "a letter on the list"};
const std::vector<std::string> scroll_dialog_keys = {"Tab, Shift+Tab", "Enter, Space",
                                                     "Left, Right",    "Page Up, Page Down",
                                                     "Home, End",      "Enter on the scroll bar"};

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
            EXPECT_EQ(help_rows(backend), expected) << backend.snapshot();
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

    test_support::TempDir dir;
    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_F(ScreenKeys, F1OnEveryKindOfScreenListsItsKeysAndAnyKeyGivesItBack) {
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
                           "P, R, E, bar highlighted", "u, or Alt+Backspace", "Ctrl+R"}));
    help_here("main screen", main_screen);
    help_here("main screen by ?", main_screen, forms::Event::character(U'?'));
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
    backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter);  // Exit
    EXPECT_THROW(run_program(ui, design), forms::ProgramExit);
    EXPECT_TRUE(backend.idle());
    EXPECT_EQ(design.chosen.tonnage, 25);
    EXPECT_TRUE(design.chosen.mounted_names[1].empty());  // added, then removed
}

// The rows of the README's keys table under "Working the screens".
std::vector<std::pair<std::string, std::string>> readme_keys() {
    const std::string readme = test_support::read_file(test_support::source_dir() / "README.md");
    std::vector<std::pair<std::string, std::string>> rows;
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

TEST(ReadmeKeys, TheKeysTableSaysWhatTheCodesTablesSay) {
    std::vector<std::pair<std::string, std::string>> code;
    for (const forms::LayerKey& key : forms::layer_keys())
        code.emplace_back(key.help.keys, key.help.what);
    for (const auto table : {std::span<const forms::KeyHelp>(every_screen_keys),
                             std::span<const forms::KeyHelp>(main_screen_keys),
                             std::span<const forms::KeyHelp>(editing_dialog_keys),
                             std::span<const forms::KeyHelp>(adding_list_keys),
                             std::span<const forms::KeyHelp>(removal_list_keys)})
        for (const forms::KeyHelp& row : table) code.emplace_back(row.keys, row.what);
    std::vector<std::pair<std::string, std::string>> readme = readme_keys();
    std::sort(code.begin(), code.end());
    std::sort(readme.begin(), readme.end());
    EXPECT_EQ(readme, code);
}

}  // namespace
}  // namespace foundry
