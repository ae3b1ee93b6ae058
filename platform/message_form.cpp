#include "platform/message_form.hpp"

#include <algorithm>
#include <vector>

#include "platform/screen_text.hpp"

namespace forms {

namespace {

// With the frame and a blank column each side the form stays inside the 80 columns.
constexpr int widest_line = screen_cols - 8;
constexpr const char* prompt = "Press any key to continue";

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

}  // namespace

std::unique_ptr<Form> message_form(const std::string& message) {
    const std::vector<std::string> lines = wrapped(message, widest_line);
    int inner = cell_count(prompt);
    for (const auto& line : lines) inner = std::max(inner, cell_count(line));
    const int count = static_cast<int>(lines.size());
    // A blank row above and below the text, then the prompt and a blank row; a blank
    // column each side.
    const int rows = count + 6;
    const int cols = inner + 4;
    auto form = std::make_unique<Form>("MESSAGE", "MESSAGE", centred_frame(rows, cols));
    for (int i = 0; i < count; ++i)
        form->add_label("Line" + std::to_string(i + 1), lines[static_cast<std::size_t>(i)],
                        Rect{1 + i, 1, 1, inner}, i);
    const int prompt_cells = cell_count(prompt);
    form->add_label("PROMPT", prompt,
                    Rect{count + 2, 1 + (inner - prompt_cells) / 2, 1, prompt_cells}, count);
    return form;
}

}  // namespace forms
