/*
 * Checks how the credits screen splits CREDIT.CLP into list entries, and what it does when the
 * file is empty or missing. A test that needs the file must write it before calling show_credits.
 */
#include "foundry/dialogs/credits.hpp"

#include <gtest/gtest.h>

#include "platform/fatal_error.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

struct Credits : ::testing::Test {
    test_support::TempDir dir;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_F(Credits, ListHoldsOneEntryPerItemOfTheFile) {
    // The comma cuts the second line into two entries, while the quotes keep the third whole; both
    // CRLF and LF end a line.
    dir.write("CREDIT.CLP",
              "First line\r\n   indented, split by a comma\r\n\"quoted, kept whole\"\nlast\n");
    backend
        .then([&] {
            EXPECT_EQ(test_support::compare_golden("screens/credits.txt", backend.snapshot()), "");
            const auto [row, col] = backend.find("split by a comma");
            EXPECT_EQ(backend.find("indented").first, row - 1);
            EXPECT_EQ(backend.find("indented").second, col);  // no leading blanks
            EXPECT_NE(backend.find("quoted, kept whole").first, -1);
        })
        .key(forms::Key::Enter);  // CONTINUE has the focus
    show_credits(ui);
    EXPECT_TRUE(backend.idle());
}

TEST_F(Credits, EmptyFileGivesAnEmptyListThatStillWaitsForContinue) {
    dir.write("CREDIT.CLP", "");
    // With no key queued, waiting for input throws; a screen that closed by itself would not.
    EXPECT_THROW(show_credits(ui), forms::ScriptEnded);
    backend.key(forms::Key::Enter);
    show_credits(ui);
}

TEST_F(Credits, MissingFileIsFatal) {
    try {
        show_credits(ui);
        FAIL() << "no error";
    } catch (const platform::FatalError& error) {
        EXPECT_STREQ(error.what(), "File not found: CREDIT.CLP");
    }
}

}  // namespace
}  // namespace foundry
