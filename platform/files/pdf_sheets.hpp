#pragma once
// Printer text set as PDF pages: what a printer would put on paper, as a file that reads
// the same everywhere (the font is embedded) and whose text can be searched and copied.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// Paper size in PostScript points.
struct PaperSize {
    double width = 0;
    double height = 0;
};

// The paper the system is set up for (PAPERSIZE, else the system's paper file, as libpaper
// reads them); A4 where none is set or the name is not a known paper.
PaperSize system_paper_size();

// The pages of printer text: a form feed ends a page, and what follows the last one is a
// page only when it holds more than line ends. Each page's lines, without their line ends.
std::vector<std::vector<std::string>> printer_pages(std::string_view text);

// The pages as a PDF document in memory: every line in DejaVu Sans Mono at one size, the
// largest at which the longest line fits between the margins and the longest page fits
// between the top and bottom ones. A platform::FatalError when the font is not installed or the
// document cannot be made.
std::string pdf_document(std::string_view text, const std::string& title, PaperSize paper);

// pdf_document on the system's paper, written whole over `path` (a temporary in the same
// folder, renamed over it). The reason when it could not be written; the old file is then
// as it was.
std::optional<std::string> write_pdf_file(const std::filesystem::path& path, std::string_view text,
                                          const std::string& title);

// Whether a printer destination names a PDF file: it ends in ".pdf", in any case. Here in
// the header, so that a program may ask without taking in the PDF library.
inline bool names_pdf_file(std::string_view destination) {
    constexpr std::string_view suffix = ".pdf";
    if (destination.size() < suffix.size()) return false;
    const std::string_view end = destination.substr(destination.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace files
