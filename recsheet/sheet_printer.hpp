#pragma once
// Where recsheet sends the sheets it prints: the printer device (a file, a device or a
// command), or a PDF, which only the PDF printer program can make; and what each PDF page
// is named.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fatal_error.hpp"

namespace recsheet {

// What one job takes at most: a force of a hundred designs is a hundred pages of some 60
// lines of under 60 characters. Far past these the text is no record sheets, and a PDF of
// it would only fill the memory and the disk.
inline constexpr std::size_t page_limit = 10000;
inline constexpr std::size_t page_line_limit = 1000;    // lines on a page
inline constexpr std::size_t line_column_limit = 1000;  // characters on a line

// The report of a job past page_limit.
platform::FatalError too_many_pages();

// The document's title and, page by page, the design each page is the sheet of.
struct PageNames {
    std::string title;               // empty: "Record sheet", and no name on a page
    std::vector<std::string> names;  // a page past them goes by the title
};

// Writes printer text as a PDF over `path`; a platform::FatalError with the reason.
using PdfPrinter = void (*)(const std::filesystem::path& path, std::string_view text,
                            const PageNames& names);

struct SheetPrinter {
    std::string destination;  // as files::printer_destination gives it
    PageNames names;
    PdfPrinter pdf = nullptr;  // in the PDF printer program only
};

// Sends the printer text where `printer` says; "Device fault" naming the destination and
// the reason when it does not arrive whole.
void send_sheets(const SheetPrinter& printer, std::string_view text);

// The PDF printer program, found beside this one (as built) or in the folder the install
// gives it (../libexec/foundry from the programs' folder); empty when it is in neither.
std::filesystem::path pdf_printer_program();

}  // namespace recsheet
