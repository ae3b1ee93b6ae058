// The PDF printer's reading of printer text on arbitrary bytes: the pages and their lines,
// the size the text takes (within its limits, or refused), and the text made UTF-8 for the
// PDF. The first byte picks how many pages the name lines count.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/shown_text.hpp"
#include "recsheet/pdf/pdf_sheets.hpp"

namespace {

// Well-formed UTF-8 throughout.
bool is_utf8(std::string_view text) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const std::optional<platform::Utf8Character> character = platform::utf8_character(text);
        if (!character) return false;
        text.remove_prefix(character->length);
    }
    return true;
}

void check_pdf_text(std::string_view text) {
    const std::string utf8 = recsheet::pdf_text(text);
    if (!is_utf8(utf8)) __builtin_trap();
    // As many characters as counted, and UTF-8 kept as it was.
    if (recsheet::pdf_text_characters(text) != recsheet::pdf_text_characters(utf8))
        __builtin_trap();
    if (is_utf8(text) && utf8 != text) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pages_named = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::optional<recsheet::PrinterTextSize> size_taken;
    try {
        size_taken = recsheet::printer_text_size(text);
    } catch (const platform::FatalError&) {
        // Past a limit: refused as a whole, before a page is set.
    }
    std::size_t pages = 0;
    recsheet::each_printer_page(text, [&](const std::vector<std::string_view>& lines) {
        ++pages;
        if (size_taken && lines.size() > size_taken->lines) __builtin_trap();
        for (const std::string_view line : lines) {
            // A line holds no line end, and no form feed: those end lines and pages.
            if (line.find_first_of("\n\f") != std::string_view::npos) __builtin_trap();
            if (size_taken && recsheet::pdf_text_characters(line) > size_taken->columns)
                __builtin_trap();
            check_pdf_text(line);
        }
    });
    if (size_taken && pages != size_taken->pages) __builtin_trap();
    // The name below a page is shown safely, whatever the design's name holds.
    const recsheet::PageNames names{std::string(text.substr(0, 64)), {std::string(text)}};
    for (std::size_t page = 1; page <= 2; ++page) {
        const std::string line = recsheet::page_name_line(names, page, pages_named);
        if (platform::shown_text(line) != line) __builtin_trap();
    }
    return 0;
}
