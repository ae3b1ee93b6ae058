// The printer command's words (RECSHEET_PRINTER='|command args') split from arbitrary
// bytes: either a quote left open, reported, or words that, quoted again, split back into
// the very same words.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/printer_device.hpp"

namespace {

// Each word in single quotes, a quote inside as '\'' : what a shell, and the splitter,
// take back as the word.
std::string quoted_again(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        if (!line.empty()) line += ' ';
        line += '\'';
        for (const char c : word) {
            if (c == '\'')
                line += "'\\''";
            else
                line += c;
        }
        line += '\'';
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words;
    try {
        words = files::command_words(text);
    } catch (const std::invalid_argument&) {
        return 0;  // a quote left open, which the printer reports
    }
    if (files::command_words(quoted_again(words)) != words) __builtin_trap();
    // Nothing is added: the words hold no more bytes than the text.
    std::size_t bytes = 0;
    for (const std::string& word : words) bytes += word.size();
    if (bytes > size) __builtin_trap();
    return 0;
}
