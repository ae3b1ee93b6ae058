#pragma once
// Printer text set as PDF pages: what a printer would put on paper, as a file that reads
// the same everywhere (the font is embedded) and whose text can be searched and copied.
// Only the PDF printer (recsheet-pdf) links this, and with it the PDF libraries.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recsheet/sheet_printer.hpp"

namespace recsheet {

// Paper size in PostScript points.
struct PaperSize {
    double width = 0;
    double height = 0;
};

// The paper the system is set up for (PAPERSIZE, else the system's paper file, as libpaper
// reads them); A4 where none is set or the name is not a known paper.
PaperSize system_paper_size();

// The pages of printer text: a form feed ends a page, and what follows the last one is a
// page only when it holds more than line ends. `page` gets each page's lines in turn,
// without their line ends.
void each_printer_page(std::string_view text,
                       const std::function<void(const std::vector<std::string_view>&)>& page);

// How much of the paper the text takes: its pages, the most lines of a page and the most
// characters of a line (as pdf_text counts them). A platform::FatalError past the limits
// of recsheet/sheet_printer.hpp ("too many pages"), found before anything is written.
struct PrinterTextSize {
    std::size_t pages = 0;
    std::size_t lines = 0;
    std::size_t columns = 0;
};
PrinterTextSize printer_text_size(std::string_view text);

// Text for the PDF, which takes UTF-8 only: UTF-8 as it is, and a byte that begins no UTF-8
// character taken as the Latin-1 character it would be on an old printer.
std::string pdf_text(std::string_view text);
// The characters pdf_text makes of `text`, counted without making it.
std::size_t pdf_text_characters(std::string_view text);

// What each page says of itself, on a line of its own below the sheet: the name of the
// design it is the sheet of, and which page it is when there are several. The line below
// page `page` (from 1) of `pages`; empty when there is nothing to say.
std::string page_name_line(const PageNames& names, std::size_t page, std::size_t pages);

// The pages as a PDF on `paper`, written to `out` as they are set: every line in DejaVu Sans
// Mono at one size, the largest at which the longest line fits between the margins and the
// longest page between the top and bottom ones; each page's name line below it, smaller.
// A platform::FatalError when the font is not installed, the text is past the limits or
// the document cannot be made.
// `out` takes each part of the document, false when it cannot.
void write_pdf_document(std::string_view text, const PageNames& names, PaperSize paper,
                        const std::function<bool(std::string_view)>& out);

// The document on the system's paper, written whole over `path` (a temporary in the same
// folder, renamed over it). A platform::FatalError with the reason when it could not be;
// the old file is then as it was.
void write_pdf_file(const std::filesystem::path& path, std::string_view text,
                    const PageNames& names);

}  // namespace recsheet
