#pragma once
// Text as the screen holds it: captions and data arrive as UTF-8, each code point takes one
// cell, and control characters never reach the terminal.

#include <string>
#include <string_view>

namespace forms {

// UTF-8 to cells. A byte that does not start valid UTF-8 is taken as Latin-1, as older text
// files are; control characters become blanks.
std::u32string screen_text(std::string_view utf8);

// One cell's character appended as UTF-8.
void append_utf8(std::string& out, char32_t ch);

// The cells a text takes on the screen: as many as screen_text gives it.
int cell_count(std::string_view utf8);

}  // namespace forms
