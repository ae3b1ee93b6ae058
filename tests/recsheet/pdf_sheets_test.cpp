#include "recsheet/pdf/pdf_sheets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/files/printer_device.hpp"
#include "support/test_support.hpp"

namespace {

using Pages = std::vector<std::vector<std::string>>;

Pages pages_of(std::string_view text) {
    Pages pages;
    recsheet::each_printer_page(text, [&](const std::vector<std::string_view>& lines) {
        pages.emplace_back(lines.begin(), lines.end());
    });
    return pages;
}

// The document as it is written, in the parts it is written in.
std::vector<std::string> document_parts(std::string_view text, const recsheet::PageNames& names) {
    std::vector<std::string> parts;
    recsheet::write_pdf_document(text, names, {612, 792}, [&](std::string_view part) {
        parts.emplace_back(part);
        return true;
    });
    return parts;
}

TEST(PdfSheets, PrinterTextIsSplitIntoPagesAtFormFeeds) {
    struct Case {
        std::string text;
        Pages pages;
    };
    const Case cases[] = {
        // A sheet ends with its form feed: no empty page after it.
        {"A\r\nB\r\n\f\r\n", {{"A", "B"}}},
        {"A\r\n\f\r\nB\r\n\f\r\n", {{"A"}, {"B"}}},
        // Blank lines inside a page are kept; a lone form feed is an empty page.
        {"A\r\n\r\nB\r\n\f\r\n\f\r\nC\r\n\f", {{"A", "", "B"}, {}, {"C"}}},
        // Text after the last form feed is a page; line ends alone are not.
        {"A\n\fB", {{"A"}, {"B"}}},
        {"A\n\f\n\n", {{"A"}}},
        {"A  \r\n", {{"A  "}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(pages_of(c.text), c.pages);
    }
}

TEST(PdfSheets, APdfDestinationEndsInPdfInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"sheet.pdf", true},      {"dir/FORCE.PDF", true}, {"x.Pdf", true},     {".pdf", true},
        {"sheet.pdf.txt", false}, {"pdf", false},          {"sheetpdf", false}, {"LPT1.PRN", false},
    };
    for (const auto& [name, pdf] : cases) EXPECT_EQ(files::names_pdf_file(name), pdf) << name;
}

// Sets or unsets an environment variable for the scope.
class Variable {
  public:
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Variable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PdfSheets, ThePaperIsTheSystemsAndA4WhereNoneIsSet) {
    const test_support::TempDir dir;
    dir.write("papersize", "letter\n");
    const std::string conf = (dir.path() / "papersize").string();
    struct Case {
        const char* papersize;
        const char* paperconf;
        double width, height;
    };
    const Case cases[] = {
        {"letter", nullptr, 612, 792},        {"a4", nullptr, 595.28, 841.89},
        {"A5", nullptr, 419.53, 595.28},      {nullptr, conf.c_str(), 612, 792},
        {"a4", conf.c_str(), 595.28, 841.89}, {nullptr, "/nonexistent", 595.28, 841.89},
        {"", "/nonexistent", 595.28, 841.89}, {"no-such-paper", nullptr, 595.28, 841.89},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.papersize ? c.papersize : "(unset)") + " " +
                     (c.paperconf ? c.paperconf : "(unset)"));
        const Variable size("PAPERSIZE", c.papersize);
        const Variable file("PAPERCONF", c.paperconf);
        const recsheet::PaperSize paper = recsheet::system_paper_size();
        EXPECT_NEAR(paper.width, c.width, 0.01);
        EXPECT_NEAR(paper.height, c.height, 0.01);
    }
}

TEST(PdfSheets, TheDocumentIsAPdfWithAPageForEachSheet) {
    // A byte that is no UTF-8 (a Latin-1 name) still makes a document.
    std::string pdf;
    for (const std::string& part : document_parts("A\r\n\f\r\nCAF\xC9\r\n\f\r\n", {"T\xC9", {}}))
        pdf += part;
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

// A long document goes out page by page: no part of it is held whole.
TEST(PdfSheets, PagesAreWrittenAsTheyAreSet) {
    std::string sheets;
    for (int page = 0; page < 2000; ++page)
        sheets += "SHEET " + std::to_string(page) + "\r\n\f\r\n";
    const std::vector<std::string> parts = document_parts(sheets, {});
    std::size_t total = 0;
    std::size_t largest = 0;
    for (const std::string& part : parts) {
        total += part.size();
        largest = std::max(largest, part.size());
    }
    EXPECT_GT(total, std::size_t{1} << 20);
    EXPECT_LT(largest, std::size_t{64} << 10);
}

// The paper a text takes is known before anything is written; far past any force it is
// refused with the limit it passed.
TEST(PdfSheets, TheTextsSizeIsMeasuredAndBounded) {
    const auto repeated = [](const std::string& piece, std::size_t times) {
        std::string text;
        for (std::size_t i = 0; i < times; ++i) text += piece;
        return text;
    };
    struct Case {
        std::string name;
        std::string text;
        recsheet::PrinterTextSize size;
        std::string failure;
    };
    const std::string two_bytes = "\xC3\x89";  // É
    const Case cases[] = {
        {"a sheet", "AB\r\nCDE\r\n\f\r\n", {1, 2, 3}, ""},
        {"characters, not bytes", two_bytes + "\xC9" + "A\r\n\f", {1, 1, 3}, ""},
        {"the most pages", repeated("\f", recsheet::page_limit), {recsheet::page_limit, 0, 0}, ""},
        {"one page more",
         repeated("\f", recsheet::page_limit + 1),
         {},
         "too many pages (more than 10000 pages)"},
        {"a form feed storm",
         repeated("\f", 1 << 20),
         {},
         "too many pages (more than 10000 pages)"},
        {"the longest page", repeated("A\n", recsheet::page_line_limit), {1, 1000, 1}, ""},
        {"a line more",
         repeated("A\n", recsheet::page_line_limit + 1),
         {},
         "a page of more than 1000 lines"},
        {"the longest line", repeated(two_bytes, recsheet::line_column_limit), {1, 1, 1000}, ""},
        {"a character more",
         repeated("A", recsheet::line_column_limit + 1),
         {},
         "a line of more than 1000 characters"},
        {"a line of megabytes", repeated("A", 1 << 22), {}, "a line of more than 1000 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const recsheet::PrinterTextSize size = recsheet::printer_text_size(c.text);
            EXPECT_EQ(c.failure, "");
            EXPECT_EQ(size.pages, c.size.pages);
            EXPECT_EQ(size.lines, c.size.lines);
            EXPECT_EQ(size.columns, c.size.columns);
        } catch (const platform::FatalError& error) {
            EXPECT_EQ(error.what(), c.failure);
        }
    }
    // The document is refused as its size is, before a byte of it is written.
    bool written = false;
    EXPECT_THROW(
        recsheet::write_pdf_document(repeated("\f", recsheet::page_limit + 1), {}, {612, 792},
                                     [&](std::string_view) { return written = true; }),
        platform::FatalError);
    EXPECT_FALSE(written);
}

TEST(PdfSheets, TextBecomesUtf8ALatin1ByteACharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"PLAIN 1.5", "PLAIN 1.5"},
        {"\xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89"},    // UTF-8 as it is
        {"CAF\xC9", "CAF\xC3\x89"},                    // Latin-1 É
        {"\xE2\x82", "\xC3\xA2\xC2\x82"},              // UTF-8 cut short: two bytes of Latin-1
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},              // an overlong form is no UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},  // nor a surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& [text, utf8] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(recsheet::pdf_text(text), utf8);
        EXPECT_EQ(recsheet::pdf_text_characters(text),
                  static_cast<std::size_t>(std::count_if(
                      utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; })));
    }
}

TEST(PdfSheets, EachPageNamesItsDesign) {
    const recsheet::PageNames force{"a.fdy, b.fdy", {"a.fdy", "b\x1b]0;x\a.fdy"}};
    const recsheet::PageNames one{"atlas.fdy", {}};
    const recsheet::PageNames untitled{"", {}};
    struct Case {
        const recsheet::PageNames& names;
        std::size_t page, pages;
        std::string line;
    };
    const Case cases[] = {
        {force, 1, 2, "a.fdy, page 1 of 2"},
        // A name is shown as every message shows it: it never drives anything.
        {force, 2, 2, "b\\x1b]0;x\\x07.fdy, page 2 of 2"},
        {one, 1, 1, "atlas.fdy"},
        {one, 2, 3, "atlas.fdy, page 2 of 3"},
        {untitled, 1, 1, ""},
        {untitled, 1, 2, "page 1 of 2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recsheet::page_name_line(c.names, c.page, c.pages), c.line);
}

}  // namespace
