/*
 * Checks the steps from printer text to PDF sheets: splitting at form feeds, recognising a PDF
 * destination, choosing the paper and building the document. The first three run as tables, with a
 * trace or message that names the failing row. The paper rows change PAPERSIZE and PAPERCONF for
 * the running process, so they go through Variable, which puts the earlier values back before the
 * next row starts.
 */
#include "platform/files/pdf_sheets.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace {

using Pages = std::vector<std::vector<std::string>>;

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
        EXPECT_EQ(files::printer_pages(c.text), c.pages);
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
    // The name is kept as a bare pointer, so it must outlive the object; the literals passed here
    // do. The old value is copied first, because setenv may invalidate what getenv returned. A
    // null value unsets the variable, while "" sets it to nothing.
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
    // Holds no value when the variable was unset before; the destructor then unsets it again.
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
    // Sizes are in points, 72 to the inch: letter is 8.5 by 11 inches, so 612 by 792. The row with
    // both variables set shows that PAPERSIZE wins: the file says letter, the result is a4.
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
        const files::PaperSize paper = files::system_paper_size();
        EXPECT_NEAR(paper.width, c.width, 0.01);
        EXPECT_NEAR(paper.height, c.height, 0.01);
    }
}

TEST(PdfSheets, TheDocumentIsAPdfWithAPageForEachSheet) {
    // A byte that is no UTF-8 (a Latin-1 name) still makes a document.
    const std::string pdf =
        files::pdf_document("A\r\n\f\r\nCAF\xC9\r\n\f\r\n", "T\xC9", {612, 792});
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    // Two form feeds make two pages; the search needs the page tree's count to stand uncompressed
    // in the output.
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
}

}  // namespace
