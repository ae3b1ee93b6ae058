/*
 * Turns printer text into PDF bytes in memory and writes them over a file. The text is first cut
 * into pages and lines, then made UTF-8 and measured, because one font size has to serve the
 * longest line and the longest page together. Cairo then draws the lines page by page and hands
 * its output to a callback that gathers it in a string. Trouble with the font or with cairo is
 * thrown, while a failed write comes back as a returned reason.
 */
#include "platform/files/pdf_sheets.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <paper.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/fatal_error.hpp"
#include "platform/files/whole_file.hpp"

namespace files {

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so A4 comes to about 595.28 by 841.89 points and the
// margin to about 42.52.
constexpr double points_per_mm = 72.0 / 25.4;
constexpr PaperSize a4{210 * points_per_mm, 297 * points_per_mm};
constexpr double margin = 15 * points_per_mm;
constexpr const char* font_family = "DejaVu Sans Mono";

// The release function is part of the type, so the deleter holds no state; unique_ptr calls it
// only for a non-null pointer.
template <typename T, void (*Release)(T*)>
struct Releaser {
    void operator()(T* held) const { Release(held); }
};
using Surface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Releaser<cairo_t, cairo_destroy>>;
using FontFace =
    std::unique_ptr<cairo_font_face_t, Releaser<cairo_font_face_t, cairo_font_face_destroy>>;
using Pattern = std::unique_ptr<FcPattern, Releaser<FcPattern, FcPatternDestroy>>;

// The byte count of the UTF-8 sequence at `at`, or 0 when none begins there.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
    // Plain char may be signed; without the cast, bytes from 0x80 up could compare as negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    // Continuation bytes and the leads C0 and C1 get 0. F5 to FF fall through to 3, so the next
    // test has to turn them away; it also keeps the loop below from reading past the end of the
    // text.
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4
                               : lead >= 0xE0               ? 3
                               : lead >= 0xC2               ? 2
                                                            : 0;
    if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
    for (std::size_t i = at + 1; i < at + length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
    if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;
    // ED A0 80 would decode to U+D800, the first surrogate, and F4 90 80 80 to U+110000.
    if (lead == 0xED && byte(at + 1) >= 0xA0) return 0;
    if (lead == 0xF0 && byte(at + 1) < 0x90) return 0;
    if (lead == 0xF4 && byte(at + 1) >= 0x90) return 0;
    return length;
}

// Text for the PDF, which takes UTF-8 only: a byte that begins no UTF-8 sequence is taken
// as the Latin-1 character it would be on an old printer.
std::string as_utf8(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (const std::size_t length = utf8_sequence(text, at); length != 0) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[at++]);
        // Only bytes from 0x80 up get here, and each becomes two: E9 gives C3 (C0 | 3) and A9 (80
        // | 29).
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return out;
}

// Counts the bytes that are not continuation bytes, so the text must already be UTF-8: C3 A9
// counts once.
std::size_t characters(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The installed DejaVu Sans Mono; another family standing in for it would not be monospace
// at the measured width.
FontFace monospace_font() {
    if (FcInit() == FcFalse) throw platform::FatalError("the font configuration cannot be read");
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(font_family)));
    if (!wanted) throw platform::FatalError(std::string("no font ") + font_family);
    // Both substitutions have to come before the match, which fontconfig expects to be given a
    // completed pattern.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* family = nullptr;
    // A match returns the nearest font even when the wanted one is absent, so the family name is
    // compared. That string belongs to `found` and is not freed here.
    if (!found || FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        std::strcmp(reinterpret_cast<const char*>(family), font_family) != 0)
        throw platform::FatalError(std::string("font ") + font_family + " is not installed");
    FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
        throw platform::FatalError(std::string("font ") + font_family + " cannot be loaded");
    return face;
}

cairo_status_t append_to_string(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// Cairo objects keep their first error and ignore later drawing, so one check after many calls is
// enough.
void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw platform::FatalError(std::string("the PDF cannot be made: ") +
                                   cairo_status_to_string(status));
}

}  // namespace

PaperSize system_paper_size() {
    // libpaper falls back on its own default when nothing is set; here that is A4.
    const char* setting = std::getenv("PAPERSIZE");
    const char* file = systempapersizefile();
    // A readable paper file counts as set whatever it holds; an unknown name in it leaves `size`
    // at A4.
    const bool set =
        (setting != nullptr && *setting != '\0') || (file != nullptr && ::access(file, R_OK) == 0);
    if (!set) return a4;
    PaperSize size = a4;
    paperinit();
    if (char* name = systempapername(); name != nullptr) {
        if (const struct paper* known = paperinfo(name); known != nullptr)
            size = {paperpswidth(known), paperpsheight(known)};
        // The name is the caller's to free; the measures were copied out before paperdone.
        std::free(name);
    }
    paperdone();
    return size;
}

// "A\r\nB\f\r\n" gives one page of two lines, and "\f\f" gives two pages without lines.
std::vector<std::vector<std::string>> printer_pages(std::string_view text) {
    std::vector<std::vector<std::string>> pages;
    bool after_form_feed = false;
    while (true) {
        const std::size_t feed = text.find('\f');
        std::string_view page = text.substr(0, feed);
        // The line end after a form feed ends the form feed's line, not a line of the page.
        if (after_form_feed) {
            if (page.starts_with("\r\n"))
                page.remove_prefix(2);
            else if (page.starts_with('\n'))
                page.remove_prefix(1);
        }
        const bool last = feed == std::string_view::npos;
        if (!last || page.find_first_not_of("\r\n") != std::string_view::npos) {
            std::vector<std::string>& lines = pages.emplace_back();
            // A closing line end adds no empty line, but an empty line between others is kept.
            while (!page.empty()) {
                const std::size_t end = page.find('\n');
                std::string_view line = page.substr(0, end);
                if (line.ends_with('\r')) line.remove_suffix(1);
                lines.emplace_back(line);
                if (end == std::string_view::npos) break;
                page.remove_prefix(end + 1);
            }
        }
        if (last) break;
        text.remove_prefix(feed + 1);
        after_form_feed = true;
    }
    return pages;
}

std::string pdf_document(std::string_view text, const std::string& title, PaperSize paper) {
    std::vector<std::vector<std::string>> pages = printer_pages(text);
    std::size_t columns = 0;
    std::size_t rows = 0;
    for (auto& lines : pages) {
        rows = std::max(rows, lines.size());
        for (std::string& line : lines) {
            // Converted before counting, since one Latin-1 byte becomes two bytes but stays one
            // column.
            line = as_utf8(line);
            columns = std::max(columns, characters(line));
        }
    }
    const FontFace font = monospace_font();
    // Declared before the surface so that it outlives it: cairo may still write here while the
    // surface is destroyed.
    std::string document;
    const Surface surface(cairo_pdf_surface_create_for_stream(append_to_string, &document,
                                                              paper.width, paper.height));
    check(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, as_utf8(title).c_str());
    const Context page(cairo_create(surface.get()));
    cairo_set_font_face(page.get(), font.get());
    // At size 1 the extents are factors that the real size multiplies.
    cairo_set_font_size(page.get(), 1.0);
    cairo_font_extents_t unit{};
    cairo_font_extents(page.get(), &unit);
    const double width = paper.width - 2 * margin;
    const double height = paper.height - 2 * margin;
    double size = 12.0;
    // On A4, 80 columns at an advance of 0.6 allow 510.24 / 48 = 10.63, and 66 rows at a height of
    // 1.2 allow 756.85 / 79.2 = 9.56, so 9.56 is used. The 12 remains only a ceiling for text
    // without characters, where this division would be by zero.
    if (columns > 0) size = width / (static_cast<double>(columns) * unit.max_x_advance);
    if (rows > 0) size = std::min(size, height / (static_cast<double>(rows) * unit.height));
    cairo_set_font_size(page.get(), size);
    cairo_set_source_rgb(page.get(), 0, 0, 0);
    for (const auto& lines : pages) {
        // Cairo places text by its baseline, so the first one lies an ascent below the margin.
        double baseline = margin + unit.ascent * size;
        for (const std::string& line : lines) {
            cairo_move_to(page.get(), margin, baseline);
            cairo_show_text(page.get(), line.c_str());
            baseline += unit.height * size;
        }
        // Also called for a page without lines, which comes out blank.
        cairo_show_page(page.get());
    }
    check(cairo_status(page.get()));
    // Finishing writes the rest of the document through the callback; the bytes are incomplete
    // before it, and its own errors need the second check.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
    return document;
}

// The document is complete before the replacing starts, so a missing font throws with `path`
// untouched.
std::optional<std::string> write_pdf_file(const std::filesystem::path& path, std::string_view text,
                                          const std::string& title) {
    return replace_whole_file(path, pdf_document(text, title, system_paper_size()));
}

}  // namespace files
