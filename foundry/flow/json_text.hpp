#pragma once
// The texts of JSON (RFC 8259) that the commands without a screen write: strings and numbers.

#include <optional>
#include <string>
#include <string_view>

namespace foundry {

// A number text in the form every reader of numbers takes: a digit before the point, a
// lower-case exponent letter; none for a figure that is no number at all.
std::optional<std::string> plain_number(std::string_view text);

// A JSON string of the text as it is: quotes and backslashes escaped, and every character
// the messages would not show as it is (a control character, an invisible or direction
// mark) as \uXXXX, so a reader gets the name whole and a terminal shows the JSON safely. A
// byte of broken UTF-8, which JSON cannot hold, is written as the messages show it (\xNN).
std::string json_string(std::string_view text);

// A JSON number of a figure's text (number_text without its blank); null for no number.
std::string json_number(std::string_view text);

}  // namespace foundry
