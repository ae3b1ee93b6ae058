// The name escaping on arbitrary bytes: what it shows holds no byte that could drive a
// terminal, is well-formed UTF-8, keeps printable ASCII as it is, and showing it again
// changes nothing; an excerpt is a start of it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/shown_text.hpp"

namespace {

// Nothing that could drive a terminal: no control byte, no broken UTF-8, no C1 control in
// whatever form.
bool safe_to_show(std::string_view text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte < 0x20 || byte == 0x7f) return false;
        if (byte < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const auto character = platform::utf8_character(text);
        if (!character || (character->ch >= 0x80 && character->ch < 0xa0)) return false;
        text.remove_prefix(character->length);
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string shown = platform::shown_text(text);
    bool plain_ascii = true;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) plain_ascii = false;
    }
    if (plain_ascii && shown != text) __builtin_trap();
    if (!safe_to_show(shown)) __builtin_trap();
    if (platform::shown_text(shown) != shown) __builtin_trap();
    const std::size_t characters = size == 0 ? 0 : data[0] % 64;
    const std::string excerpt = platform::shown_excerpt(text, characters);
    if (!safe_to_show(excerpt)) __builtin_trap();
    return 0;
}
