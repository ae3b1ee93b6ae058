#include "platform/forms/message_form.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/forms/screen_text.hpp"

namespace forms {

namespace {

// With the frame and a blank column each side the form stays inside the 80 columns.
constexpr int widest_line = screen_cols - 8;
constexpr const char* prompt = "Press any key to continue";
constexpr int button_cols = 9;
constexpr int button_gap = 3;

// The message's lines, each cut at its last blank before `width` cells, or hard at `width`
// when a word alone is wider.
std::vector<std::string> wrapped(const std::string& message, int width) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        std::u32string rest = screen_text(message.substr(start, end - start));
        const auto cells = static_cast<std::size_t>(width);
        while (rest.size() > cells) {
            const std::size_t blank = rest.rfind(U' ', cells);
            const std::size_t cut = blank == std::u32string::npos || blank == 0 ? cells : blank;
            std::string line;
            for (std::size_t i = 0; i < cut; ++i) append_utf8(line, rest[i]);
            lines.push_back(line);
            rest.erase(0, cut == blank ? cut + 1 : cut);
        }
        std::string line;
        for (const char32_t ch : rest) append_utf8(line, ch);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A form centred within the 24 rows every terminal shows, holding `text` wrapped, with a
// blank row above and below it, `below` more rows under that (the last of them blank) and a
// blank column each side; at least `least_cols` wide inside.
std::unique_ptr<Form> text_form(const std::string& name, const std::string& text, int below,
                                int least_cols, int& inner) {
    const std::vector<std::string> lines = wrapped(text, widest_line);
    inner = least_cols;
    for (const auto& line : lines) inner = std::max(inner, cell_count(line));
    const int count = static_cast<int>(lines.size());
    const int rows = count + 4 + below;
    const int cols = inner + 4;
    auto form = std::make_unique<Form>(name, name, centred_frame(rows, cols));
    for (int i = 0; i < count; ++i)
        form->add_label("Line" + std::to_string(i + 1), lines[static_cast<std::size_t>(i)],
                        Rect{1 + i, 1, 1, inner}, i);
    return form;
}

// The client row below the text's blank row.
int row_below_text(const Form& form, int below) {
    return form.outer().rows - 2 - below;
}

}  // namespace

std::unique_ptr<Form> message_form(const std::string& message, bool awaits_key) {
    const int prompt_cells = cell_count(prompt);
    int inner = 0;
    auto form =
        text_form("MESSAGE", message, awaits_key ? 2 : 0, awaits_key ? prompt_cells : 0, inner);
    if (!awaits_key) return form;
    const int row = row_below_text(*form, 2);
    form->add_label("PROMPT", prompt, Rect{row, 1 + (inner - prompt_cells) / 2, 1, prompt_cells},
                    row);
    return form;
}

namespace {

// The question over a Yes and a No button, opening on `opens_on`; Escape answers `escape`,
// with `escape_help` its row in the help form. `hear` gets the answer as the form closes.
std::unique_ptr<Form> question_form(const std::string& question, Answer opens_on, Answer escape,
                                    const KeyHelp& escape_help,
                                    const std::function<void(Answer)>& hear) {
    constexpr int buttons_cols = 2 * button_cols + button_gap;
    constexpr int below = 4;  // the framed buttons and a blank row
    int inner = 0;
    auto form = text_form("QUESTION", question, below, buttons_cols, inner);
    const int row = row_below_text(*form, below);
    const int left = 1 + (inner - buttons_cols) / 2;
    Form& shown = *form;
    const auto answering = [&shown, hear](Answer chosen) {
        return [&shown, hear, chosen] {
            hear(chosen);
            shown.unload();
        };
    };
    const Command& yes = form->add_command({answering(Answer::Yes),
                                            {Event::character(U'y'), Event::character(U'Y')},
                                            {"Y", "answer Yes"}});
    const bool escape_is_no = escape == Answer::No;
    std::vector<Event> no_keys = {Event::character(U'n'), Event::character(U'N')};
    if (escape_is_no) no_keys.push_back(Event::key_press(Key::Escape));
    const Command& no = form->add_command(
        {answering(Answer::No), no_keys, {escape_is_no ? "N, or Escape" : "N", "answer No"}});
    if (!escape_is_no)
        form->add_command({answering(escape), {Event::key_press(Key::Escape)}, escape_help});
    // The answer it opens on comes first in the tab order.
    const bool yes_first = opens_on == Answer::Yes;
    Button& no_button =
        form->add_button("NO", "No", Rect{row, left + button_cols + button_gap, 3, button_cols},
                         yes_first ? row + 1 : row, no);
    Button& yes_button = form->add_button("YES", "Yes", Rect{row, left, 3, button_cols},
                                          yes_first ? row : row + 1, yes);
    form->add_command({[&shown, &yes_button, &no_button] {
                           shown.set_focus(shown.focused() == &yes_button
                                               ? static_cast<Control*>(&no_button)
                                               : &yes_button);
                       },
                       {Event::key_press(Key::Left), Event::key_press(Key::Right)},
                       {"Left, Right", "the other answer"}});
    return form;
}

}  // namespace

std::unique_ptr<Form> yes_no_form(const std::string& question, bool& answer) {
    return question_form(question, Answer::No, Answer::No, {},
                         [&answer](Answer chosen) { answer = chosen == Answer::Yes; });
}

std::unique_ptr<Form> yes_no_back_form(const std::string& question, Answer& answer) {
    return question_form(question, Answer::Yes, Answer::Back,
                         {"Escape", "back to the design: nothing is lost"},
                         [&answer](Answer chosen) { answer = chosen; });
}

}  // namespace forms
