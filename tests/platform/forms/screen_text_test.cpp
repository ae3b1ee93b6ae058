// Text as the screen holds it: UTF-8 decoded, anything else taken as Latin-1, control
// characters blanked, and the cell count the layout measures by agreeing with it.
#include "platform/forms/screen_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ScreenText, DecodesUtf8AndTakesOtherBytesAsLatin1) {
    const struct {
        const char* bytes;
        std::u32string cells;
    } cases[] = {
        {"AC/20", U"AC/20"},
        {"\xC3\x89 \xE2\x94\x80 \xF0\x9F\x98\x80", U"É ─ \U0001F600"},  // two, three, four bytes
        {"CAF\xC9", U"CAFÉ"},         // a lead byte with nothing after it
        {"\xE9t\xE9", U"été"},        // a lead byte before a plain character
        {"5\xB0 \xA3", U"5° £"},      // bytes that only continue a sequence
        {"\xE2\x94", U"â "},          // a sequence cut short; 0x94 is a control
        {"\xC3\x89\xC9", U"ÉÉ"},      // both kinds in one text
        {"A\tB\x7F\r\n", U"A B   "},  // control characters become blanks
        {"\xC2\x85", U" "},           // so does one of the second set in UTF-8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(forms::screen_text(c.bytes), c.cells);
        EXPECT_EQ(forms::cell_count(c.bytes), static_cast<int>(c.cells.size()));
        // What the screen holds goes out as UTF-8 that reads back the same.
        std::string encoded;
        for (const char32_t ch : c.cells) forms::append_utf8(encoded, ch);
        EXPECT_EQ(forms::screen_text(encoded), c.cells);
    }
}

}  // namespace
