#include "platform/shown_text.hpp"

namespace platform {

namespace {

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of a printable character at the start of `text`;
// 0 when there is none (a lone or stray byte, an overlong form, a surrogate, a C1 control,
// an invisible or direction mark).
std::size_t printable_sequence(std::string_view text) {
    const std::optional<Utf8Character> character = utf8_character(text);
    if (!character) return 0;
    const char32_t ch = character->ch;
    const bool c1_control = ch < 0xA0;
    // Marks that show nothing, or turn the text around it, would hide what a name holds.
    const bool invisible = (ch >= 0x200B && ch <= 0x200F) || (ch >= 0x2028 && ch <= 0x202E) ||
                           (ch >= 0x2060 && ch <= 0x206F) || ch == 0xFEFF;
    return c1_control || invisible ? 0 : character->length;
}

// Appends the shown form of `text` up to `characters` characters; false when it was cut.
bool append_shown(std::string& shown, std::string_view text, std::size_t characters) {
    static constexpr char hex[] = "0123456789abcdef";
    for (std::size_t count = 0; !text.empty(); ++count) {
        if (count == characters) return false;
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t taken = 1;
        if (byte >= 0x20 && byte < 0x7f) {
            shown += text[0];
        } else if (const std::size_t length = byte >= 0x80 ? printable_sequence(text) : 0;
                   length > 0) {
            shown.append(text.substr(0, length));
            taken = length;
        } else {
            if (characters - count < 4) return false;  // an escape is never cut in two
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0xf];
            count += 3;
        }
        text.remove_prefix(taken);
    }
    return true;
}

}  // namespace

std::optional<Utf8Character> utf8_character(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t ch = 0;
    char32_t least = 0;  // the smallest code point that needs this length
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        ch = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        ch = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        ch = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if (!continuation(next)) return std::nullopt;
        ch = (ch << 6) | (next & 0x3F);
    }
    const bool surrogate = ch >= 0xD800 && ch <= 0xDFFF;
    if (ch < least || surrogate || ch > 0x10FFFF) return std::nullopt;
    return Utf8Character{ch, length};
}

std::string shown_text(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    append_shown(shown, text, std::string_view::npos);
    return shown;
}

std::string shown_excerpt(std::string_view text, std::size_t characters, std::string_view more) {
    std::string shown;
    if (!append_shown(shown, text, characters)) shown += more;
    return shown;
}

}  // namespace platform
