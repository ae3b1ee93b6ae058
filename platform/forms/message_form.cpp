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

// The question over a Yes and a No button; `choose` hears the answer (Escape gives Back),
// and the form opens on `opens_on`.
std::unique_ptr<Form> question_form(const std::string& question, Answer opens_on,
                                    const std::function<void(Form&, Answer)>& choose) {
    constexpr int buttons_cols = 2 * button_cols + button_gap;
    constexpr int below = 4;  // the framed buttons and a blank row
    int inner = 0;
    auto form = text_form("QUESTION", question, below, buttons_cols, inner);
    const int row = row_below_text(*form, below);
    const int left = 1 + (inner - buttons_cols) / 2;
    // The button it opens on comes first in the tab order.
    const bool yes_first = opens_on == Answer::Yes;
    Button& no =
        form->add_button("NO", "No", Rect{row, left + button_cols + button_gap, 3, button_cols},
                         yes_first ? row + 1 : row);
    Button& yes =
        form->add_button("YES", "Yes", Rect{row, left, 3, button_cols}, yes_first ? row : row + 1);
    form->help_keys = question_keys;
    Form& shown = *form;
    yes.on_click = [&shown, choose] { choose(shown, Answer::Yes); };
    no.on_click = [&shown, choose] { choose(shown, Answer::No); };
    form->on_key = [&shown, &yes, &no, choose](const Event& event) {
        if (event.alt) return;
        if (event.key == Key::Character && (event.ch == U'y' || event.ch == U'Y'))
            choose(shown, Answer::Yes);
        if (event.key == Key::Character && (event.ch == U'n' || event.ch == U'N'))
            choose(shown, Answer::No);
        if (event.key == Key::Escape) choose(shown, Answer::Back);
        if (event.key == Key::Left || event.key == Key::Right)
            shown.set_focus(shown.focused() == &yes ? static_cast<Control*>(&no) : &yes);
    };
    return form;
}

}  // namespace

std::unique_ptr<Form> yes_no_form(const std::string& question, bool& answer) {
    // It opens on No, and Escape is No too.
    return question_form(question, Answer::No, [&answer](Form& form, Answer chosen) {
        answer = chosen == Answer::Yes;
        form.unload();
    });
}

std::unique_ptr<Form> yes_no_back_form(const std::string& question, Answer& answer) {
    return question_form(question, Answer::Yes, [&answer](Form& form, Answer chosen) {
        answer = chosen;
        form.unload();
    });
}

}  // namespace forms
