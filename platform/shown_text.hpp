#pragma once
// Text from files and the command line (names, file names, lines) made safe for a terminal
// or a printer: what could drive the device is shown as an escape instead.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Printable ASCII and valid UTF-8 of printable characters as they are; every other byte (a
// control character, DEL, a C1 control written in UTF-8, an invisible or direction mark, a
// byte of broken UTF-8) as \xNN.
// Showing a shown text again changes nothing.
std::string shown_text(std::string_view text);

// The shown text cut after `characters` characters (an escape counts as its four and is
// never cut in two), with `more` in place of the rest: a long line echoed in a message.
std::string shown_excerpt(std::string_view text, std::size_t characters,
                          std::string_view more = "...");

// A character of UTF-8 and the bytes it takes.
struct Utf8Character {
    char32_t ch;
    std::size_t length;
};

// The character whose well-formed UTF-8 starts `text`; none where a byte starts none (a
// stray byte, a sequence cut short, an overlong form, a surrogate, past U+10FFFF).
std::optional<Utf8Character> utf8_character(std::string_view text);

}  // namespace platform
