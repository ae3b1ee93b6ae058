/*
 * Checks how text is cut into items at commas and line ends, how items are read as text or
 * numbers, and how failures are worded. A reader is built straight from a string plus a name used
 * in messages, or through open from a file on disk. Reads move forward through one reader, so
 * their order decides which item and line a check sees. Two helpers turn results into plain
 * values: the items up to the end, or the message of the error thrown.
 */
#include "platform/files/item_reader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/fatal_error.hpp"
#include "support/test_support.hpp"

namespace {

using files::ItemReader;
using platform::FatalError;

// at_end is asked before each read, because a read with nothing left throws.
std::vector<std::string> all_items(const std::string& content) {
    ItemReader in(content, "TEST.DAT");
    std::vector<std::string> items;
    while (!in.at_end()) items.push_back(in.read_text());
    return items;
}

// Only a FatalError becomes text; another exception escapes and fails the test. If nothing is
// thrown, "no error" shows up against the expected message.
std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const FatalError& e) {
        return e.what();
    }
    return "no error";
}

TEST(ItemReader, SplitsItemsAtCommasAndLineEnds) {
    using Items = std::vector<std::string>;
    // An empty line between items is an empty item, but blank lines and a \x1a after the last item
    // add none.
    const struct {
        const char* content;
        Items items;
    } cases[] = {
        {"a,b\nc", {"a", "b", "c"}},
        {"a\r\nb\r\nc\r\n", {"a", "b", "c"}},
        {"a\rb", {"a", "b"}},
        {"   lead,  blanks  \n", {"lead", "blanks"}},
        {"\"with, comma\",x", {"with, comma", "x"}},
        {"\" keep blanks \",x", {" keep blanks ", "x"}},
        {"\"open quote, to line end\nnext", {"open quote, to line end", "next"}},
        {"a,,b", {"a", "", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"\"\"", {""}},
        {"last\n\n  \r\n\x1a", {"last"}},
        {"", {}},
        // A stray quote stays visible rather than silently cutting the text.
        {"\"AB\"C,x", {"AB\"C", "x"}},
        {"\"AB\"  ,x", {"AB", "x"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        EXPECT_EQ(all_items(c.content), c.items);
    }
}

TEST(ItemReader, ReadsDecimalNumbers) {
    // D marks an exponent as E does: 1D+15 is 1e15. The comparison is exact, so 2.5e-3 must give
    // the same double as 0.0025.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"20", 20},         {" .5", 0.5},   {"-.25", -0.25},      {"5.", 5},
        {"+3", 3},          {"0.5  ", 0.5}, {"1E+07", 1e7},       {"1D+15", 1e15},
        {"2.5e-3", 0.0025}, {"\"7\"", 7},   {"1500000", 1500000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ItemReader in(c.text, "TEST.DAT");
        EXPECT_EQ(in.read_number(), c.value);
    }
}

TEST(ItemReader, MalformedNumberNamesFileLineAndText) {
    // The whole item must be a number: "12 3" is not read as 12, 1e999 does not become infinity,
    // and an empty item is not zero.
    const char* bad[] = {"1O.5", "",    "-",    ".",     "1E",   "1E+",
                         "0x10", "inf", "12 3", "1e999", "1E5x", "2.5D-3.5"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        ItemReader in(std::string("1,2\n3\n") + text + ",4\n", "IS.DAT");
        for (int i = 0; i < 3; ++i) in.read_number();
        EXPECT_EQ(error_of([&] { in.read_number(); }),
                  std::string("Bad number \"") + text + "\" in IS.DAT, line 3");
    }
}

TEST(ItemReader, CountsLinesAcrossLineEndStyles) {
    ItemReader in("a,b\r\nc\rd\n\ne", "TEST.DAT");
    std::vector<int> lines;
    while (!in.at_end()) {
        in.read_text();
        // Asked after the read, line() is that of the item just read: d is on 3, the empty item on
        // 4. The \r\n counts once.
        lines.push_back(in.line());
    }
    EXPECT_EQ(lines, (std::vector<int>{1, 1, 2, 3, 4, 5}));
}

TEST(ItemReader, ReadingPastTheEndIsAnError) {
    ItemReader in("1,2\n\n", "ENGINE.DAT");
    in.read_number();
    in.read_number();
    EXPECT_TRUE(in.at_end());
    // The empty line after "1,2" is not counted, and a failed read changes nothing for the next
    // one.
    EXPECT_EQ(error_of([&] { in.read_number(); }), "Input past end of file: ENGINE.DAT, line 1");
    EXPECT_EQ(error_of([&] { in.read_text(); }), "Input past end of file: ENGINE.DAT, line 1");
}

TEST(ItemReader, PastTheEndNamesTheLastLineThatHoldsAnything) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1"},       {"1,2\n3", "line 2"},  {"1,2\r\n3\r\n\r\n  \r\n\x1a", "line 2"},
        {"1\r2\r", "line 2"}, {"\n\n1\n", "line 3"},
    };
    for (const auto& [content, line] : cases) {
        SCOPED_TRACE(content);
        ItemReader in(content, "CLAN.DAT");
        while (!in.at_end()) in.read_text();
        EXPECT_EQ(error_of([&] { in.read_text(); }), "Input past end of file: CLAN.DAT, " + line);
    }
}

TEST(ItemReader, AFileThatIsThereButCannotBeReadSaysWhy) {
    test_support::TempDir dir;
    std::filesystem::create_directory(dir.path() / "IS.DAT");
    // 100 bytes against a limit of 99, one too many.
    dir.write("PRINT.FIL", std::string(100, '1'));
    EXPECT_EQ(error_of([&] { ItemReader::open(dir.path() / "IS.DAT", "IS.DAT"); }),
              "Path/File access error: IS.DAT (Is a directory)");
    EXPECT_EQ(error_of([&] { ItemReader::open(dir.path() / "PRINT.FIL", "PRINT.FIL", 99); }),
              "Path/File access error: PRINT.FIL (too large: more than 99 bytes)");
}

TEST(ItemReader, OpensWholeFilesAndReportsAMissingOne) {
    test_support::TempDir dir;
    dir.write("CREDIT.CLP", "one,\"two, three\"\r\nfour\r\n");
    ItemReader in = ItemReader::open(dir.path() / "CREDIT.CLP", "CREDIT.CLP");
    EXPECT_EQ(in.read_text(), "one");
    EXPECT_EQ(in.read_text(), "two, three");
    EXPECT_EQ(in.read_text(), "four");
    EXPECT_TRUE(in.at_end());
    // A missing file has its own message, apart from the access error, and is named by the second
    // argument, not by its path.
    EXPECT_EQ(error_of([&] { ItemReader::open(dir.path() / "NONE.DAT", "NONE.DAT"); }),
              "File not found: NONE.DAT");
}

}  // namespace
