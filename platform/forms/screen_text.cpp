/*
 * Converts UTF-8 text to one character per cell and back. The conversion and the cell count step
 * through the bytes with the same decoder, so a width measured without converting agrees with the
 * converted text. Decoding has no failure result: bytes that form no whole sequence become single
 * characters, and each step consumes at least one byte, so the loops end.
 */
#include "platform/forms/screen_text.hpp"

namespace forms {

namespace {

char32_t printable(char32_t ch) {
    // Control characters from data files must never reach the terminal as such.
    if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) return U' ';
    return ch;
}

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct CodePoint {
    char32_t ch;
    std::size_t length;  // bytes
};

// The code point that starts at `at`. A byte that does not start a whole UTF-8 sequence is
// one Latin-1 character, as older text files hold them.
CodePoint decode_at(std::string_view utf8, std::size_t at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    std::size_t length = 0;
    char32_t ch = 0;
    if (byte < 0x80) return {byte, 1};
    if ((byte & 0xE0) == 0xC0) {
        length = 2;
        ch = byte & 0x1F;
    } else if ((byte & 0xF0) == 0xE0) {
        length = 3;
        ch = byte & 0x0F;
    } else if ((byte & 0xF8) == 0xF0) {
        length = 4;
        ch = byte & 0x07;
    }
    // A stray continuation byte leaves the length 0, and a sequence cut off by the end of the text
    // would be read past it; both count as one character.
    if (length == 0 || at + length > utf8.size()) return {byte, 1};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[at + k]);
        // Only the lead byte is consumed here, so the bytes after it are decoded again on their
        // own.
        if (!continuation(next)) return {byte, 1};
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
        // 0xE9.
        ch = (ch << 6) | (next & 0x3F);
    }
    return {ch, length};
}

}  // namespace

std::u32string screen_text(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const CodePoint c = decode_at(utf8, i);
        out.push_back(printable(c.ch));
        i += c.length;
    }
    return out;
}

void append_utf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else if (ch < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
}

int cell_count(std::string_view utf8) {
    int cells = 0;
    for (std::size_t i = 0; i < utf8.size(); ++cells) i += decode_at(utf8, i).length;
    return cells;
}

}  // namespace forms
