/*
 * Checks how text is made fit to show: control characters, malformed UTF-8 and some invisible
 * characters become \xNN escapes, while other text passes unchanged. Shortening is measured on the
 * escaped form, and the single-character decoder is tested apart because it accepts characters
 * that the escaper will not show as they are.
 */
#include "platform/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::shown_excerpt;
using platform::shown_text;

TEST(ShownText, EscapesWhatCouldDriveATerminalOrAPrinter) {
    // Some literals are split because a hex escape takes every hex digit after it: \xa9 run
    // together with "ca" would be one oversized escape. The embedded NUL needs the explicit length
    // 3, or the string would end at "a".
    const std::pair<std::string, std::string> cases[] = {
        {"mech.fdy", "mech.fdy"},
        {"x\x1b]0;T\a.fdy", "x\\x1b]0;T\\x07.fdy"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
        {"del\x7f", "del\\x7f"},
        {"M\xc3\xa9"
         "ca \xe2\x82\xac \xf0\x9f\x98\x80",
         "M\xc3\xa9"
         "ca \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"csi \xc2\x9b"
         "2J",
         "csi \\xc2\\x9b2J"},  // a C1 control written in UTF-8
        {"raw \x9b"
         "2J",
         "raw \\x9b2J"},                               // the same as one byte
        {"latin-1 \xe9t\xe9", "latin-1 \\xe9t\\xe9"},  // broken UTF-8
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"\xef\xbb\xbf"
         "bom",
         "\\xef\\xbb\\xbfbom"},
        {"abc\xe2\x80\xae"
         "fdp.exe",
         "abc\\xe2\\x80\\xaefdp.exe"},  // right-to-left override
        {"already \\x1b", "already \\x1b"},
    };
    for (const auto& [text, shown] : cases) {
        SCOPED_TRACE(shown);
        EXPECT_EQ(shown_text(text), shown);
        // Escaping a second time changes nothing, because the backslash of an escape passes
        // through as it is.
        EXPECT_EQ(shown_text(shown_text(text)), shown);
    }
}

TEST(ShownText, AnExcerptCutsBetweenCharactersAndSaysSo) {
    EXPECT_EQ(shown_excerpt("short", 8), "short");
    EXPECT_EQ(shown_excerpt("exactly8", 8), "exactly8");
    EXPECT_EQ(shown_excerpt("one too many", 8), "one too ...");
    // An escape is never cut in two, nor is a character of several bytes.
    EXPECT_EQ(shown_excerpt("abcdef\x1b[2J", 8), "abcdef...");
    // Four letters and the four characters of \x1b fill the limit of 8 exactly; after six letters
    // the escape would reach 10, so it was dropped whole.
    EXPECT_EQ(shown_excerpt("abcd\x1b[2J", 8), "abcd\\x1b...");
    // The limit counts characters, not bytes: these two take four bytes.
    EXPECT_EQ(shown_excerpt("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
    EXPECT_EQ(shown_excerpt(std::string(10'000'000, 'x'), 72), std::string(72, 'x') + "...");
}

TEST(Utf8Character, TakesWellFormedCharactersOnly) {
    struct Case {
        std::string text;
        char32_t ch;  // 0: none
        std::size_t length;
    };
    const Case cases[] = {
        {"\xc3\xa9t\xc3\xa9", U'\u00e9', 2},
        {"\xe2\x80\xae", U'\u202e', 3},  // a direction mark is a character, shown or not
        {"\xf0\x9f\x98\x80", U'\U0001f600', 4},
        {"\xc2\x85", U'\u0085', 2},
        {"a", 0, 0},  // ASCII starts no sequence
        {"", 0, 0},
        {"\xe2\x82", 0, 0},          // cut short
        {"\xc0\xaf", 0, 0},          // overlong
        {"\xed\xa0\x80", 0, 0},      // a surrogate
        {"\xf4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xe9t", 0, 0},             // Latin-1
        {"\x80", 0, 0},              // a stray continuation byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(shown_text(c.text));
        const auto character = platform::utf8_character(c.text);
        // Stops the test on a mismatch, so the skip below passes over only the cases meant to be
        // refused.
        ASSERT_EQ(character.has_value(), c.ch != 0);
        if (!character) continue;
        EXPECT_EQ(character->ch, c.ch);
        EXPECT_EQ(character->length, c.length);
    }
}

}  // namespace
