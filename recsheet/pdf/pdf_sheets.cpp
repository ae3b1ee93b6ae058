/*
 * Sets printer text as PDF pages with cairo and puts them into a file. write_pdf_file opens the
 * file and lends write_pdf_document a callback that takes the document piece by piece. The text is
 * walked twice by each_printer_page, first to measure it and then to set it, so the page count and
 * the font size are known before the first page is drawn. The limits and the font are checked
 * before cairo is given a surface. Failures travel up as platform::FatalError.
 */
#include "recsheet/pdf/pdf_sheets.hpp"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <paper.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/fatal_error.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/shown_text.hpp"

namespace recsheet {

namespace {

// 72 points and 25.4 mm both make an inch, so 210 mm comes to about 595.28 points.
constexpr double points_per_mm = 72.0 / 25.4;
constexpr PaperSize a4{210 * points_per_mm, 297 * points_per_mm};
// 15 mm is about 42.5 points; taken from both sides of A4 it leaves 180 x 267 mm for the sheet.
constexpr double margin = 15 * points_per_mm;
constexpr double largest_name_size = 8.0;
constexpr const char* font_family = "DejaVu Sans Mono";
constexpr const char* default_title = "Record sheet";

// A deleter without state, so these pointers are no larger than raw ones. It makes cleanup follow
// from scope, on the way out of a throw as well.
template <typename T, void (*Release)(T*)>
struct Releaser {
    void operator()(T* held) const { Release(held); }
};
using Surface = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_t, cairo_surface_destroy>>;
using Context = std::unique_ptr<cairo_t, Releaser<cairo_t, cairo_destroy>>;
using FontFace =
    std::unique_ptr<cairo_font_face_t, Releaser<cairo_font_face_t, cairo_font_face_destroy>>;
using Pattern = std::unique_ptr<FcPattern, Releaser<FcPattern, FcPatternDestroy>>;

// The installed DejaVu Sans Mono; another family standing in for it would not be monospace
// at the measured width.
FontFace monospace_font() {
    if (FcInit() == FcFalse) throw platform::FatalError("the font configuration cannot be read");
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(font_family)));
    if (!wanted) throw platform::FatalError(std::string("no font ") + font_family);
    // Fontconfig wants both substitutions made on a pattern before it is matched.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern found(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* family = nullptr;
    // A match is the nearest font there is, not a refusal, so the family found has to be compared
    // by name. The string belongs to the pattern and is not freed here.
    if (!found || FcPatternGetString(found.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        std::strcmp(reinterpret_cast<const char*>(family), font_family) != 0)
        throw platform::FatalError(std::string("font ") + font_family + " is not installed");
    FontFace face(cairo_ft_font_face_create_for_pattern(found.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS)
        throw platform::FatalError(std::string("font ") + font_family + " cannot be loaded");
    return face;
}

// Cairo's stream callback. The closure is the address of the caller's std::function, which must
// therefore outlive the surface. A false from it becomes a write error that cairo keeps in the
// surface's status, where check finds it.
cairo_status_t write_part(void* closure, const unsigned char* data, unsigned int length) {
    const auto& out = *static_cast<const std::function<bool(std::string_view)>*>(closure);
    return out(std::string_view(reinterpret_cast<const char*>(data), length))
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// Cairo objects keep their first error and ignore later drawing, so one check after a group of
// calls is enough.
void check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS)
        throw platform::FatalError(std::string("the PDF cannot be made: ") +
                                   cairo_status_to_string(status));
}

std::string counted(std::size_t count, const char* what) {
    return "more than " + std::to_string(count) + " " + what;
}

}  // namespace

PaperSize system_paper_size() {
    // libpaper falls back on its own default when nothing is set; here that is A4.
    const char* setting = std::getenv("PAPERSIZE");
    const char* file = systempapersizefile();
    // PAPERSIZE counts only when it is not empty, and the paper file only when it can be read.
    const bool set =
        (setting != nullptr && *setting != '\0') || (file != nullptr && ::access(file, R_OK) == 0);
    if (!set) return a4;
    PaperSize size = a4;
    // The library's tables are in use from here to paperdone, so the measures are copied into
    // `size` before that call.
    paperinit();
    if (char* name = systempapername(); name != nullptr) {
        if (const struct paper* known = paperinfo(name); known != nullptr)
            size = {paperpswidth(known), paperpsheight(known)};
        // systempapername hands over an allocated string, which the caller frees.
        std::free(name);
    }
    paperdone();
    return size;
}

// The lines are views into `text`, and one vector serves all pages, so `page` must not keep a
// reference to it. For example "a\nb\f\nc\n" gives the page a, b and then the page c: the line end
// right after the form feed is dropped, and the final one starts no further line.
void each_printer_page(std::string_view text,
                       const std::function<void(const std::vector<std::string_view>&)>& page) {
    std::vector<std::string_view> lines;
    bool after_form_feed = false;
    while (true) {
        const std::size_t feed = text.find('\f');
        std::string_view rest = text.substr(0, feed);
        // The line end after a form feed ends the form feed's line, not a line of the page.
        if (after_form_feed) {
            if (rest.starts_with("\r\n"))
                rest.remove_prefix(2);
            else if (rest.starts_with('\n'))
                rest.remove_prefix(1);
        }
        const bool last = feed == std::string_view::npos;
        // A page closed by a form feed is passed on even without lines, so blank pages keep their
        // place in the numbering.
        if (!last || rest.find_first_not_of("\r\n") != std::string_view::npos) {
            lines.clear();
            while (!rest.empty()) {
                const std::size_t end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                if (line.ends_with('\r')) line.remove_suffix(1);
                lines.push_back(line);
                // The last line may have no line end. Without this break, npos + 1 would wrap to
                // 0, nothing would be removed and the loop would not end.
                if (end == std::string_view::npos) break;
                rest.remove_prefix(end + 1);
            }
            page(lines);
        }
        if (last) break;
        text.remove_prefix(feed + 1);
        after_form_feed = true;
    }
}

PrinterTextSize printer_text_size(std::string_view text) {
    PrinterTextSize size;
    each_printer_page(text, [&](const std::vector<std::string_view>& lines) {
        // Counted before it is compared: exactly page_limit pages pass, and one more throws.
        if (++size.pages > page_limit) throw too_many_pages();
        if (lines.size() > page_line_limit)
            throw platform::FatalError("a page of " + counted(page_line_limit, "lines"));
        size.lines = std::max(size.lines, lines.size());
        for (const std::string_view line : lines) {
            // No line of more bytes can be within the limit: a character takes at most four.
            if (line.size() > 4 * line_column_limit ||
                pdf_text_characters(line) > line_column_limit)
                throw platform::FatalError("a line of " + counted(line_column_limit, "characters"));
            size.columns = std::max(size.columns, pdf_text_characters(line));
        }
    });
    return size;
}

namespace {

// The bytes of the UTF-8 character that starts `text`; 0 where a byte starts none.
std::size_t utf8_length(std::string_view text) {
    // `text` must not be empty, which the loops of both callers see to.
    if (static_cast<unsigned char>(text.front()) < 0x80) return 1;
    const std::optional<platform::Utf8Character> character = platform::utf8_character(text);
    return character ? character->length : 0;
}

}  // namespace

std::string pdf_text(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        if (const std::size_t length = utf8_length(text); length != 0) {
            out.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        // Only bytes from 0x80 up come here, and two UTF-8 bytes hold each of them: 0xE9 becomes
        // 0xC3 0xA9. Just one byte is taken, so the next is tried afresh as the start of a
        // character.
        const auto byte = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        out += static_cast<char>(0xC0 | (byte >> 6));
        out += static_cast<char>(0x80 | (byte & 0x3F));
    }
    return out;
}

std::size_t pdf_text_characters(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        // A byte that starts no character counts as one, since pdf_text makes one of it; the two
        // must stay in step or the measured width is wrong. The 1 also keeps the loop moving.
        text.remove_prefix(std::max<std::size_t>(utf8_length(text), 1));
        ++count;
    }
    return count;
}

std::string page_name_line(const PageNames& names, std::size_t page, std::size_t pages) {
    // Pages beyond the list of names fall back on the title. Page 2 of 3 named "Atlas" reads
    // "Atlas, page 2 of 3", and without any name "page 2 of 3".
    std::string line = page <= names.names.size() ? names.names[page - 1] : names.title;
    if (pages > 1)
        line += (line.empty() ? "page " : ", page ") + std::to_string(page) + " of " +
                std::to_string(pages);
    return platform::shown_text(line);
}

void write_pdf_document(std::string_view text, const PageNames& names, PaperSize paper,
                        const std::function<bool(std::string_view)>& out) {
    // Throws for text past the limits while `out` has not yet been given a byte.
    const PrinterTextSize size = printer_text_size(text);
    const FontFace font = monospace_font();
    const Surface surface(cairo_pdf_surface_create_for_stream(
        write_part, const_cast<std::function<bool(std::string_view)>*>(&out), paper.width,
        paper.height));
    check(cairo_surface_status(surface.get()));
    const std::string title = names.title.empty() ? default_title : names.title;
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                   pdf_text(title).c_str());
    const Context page(cairo_create(surface.get()));
    cairo_set_font_face(page.get(), font.get());
    // Measured at size 1, the extents are factors: times a font size they give the advance and the
    // line height at that size.
    cairo_set_font_size(page.get(), 1.0);
    cairo_font_extents_t unit{};
    cairo_font_extents(page.get(), &unit);
    const double width = paper.width - 2 * margin;
    const double height = paper.height - 2 * margin;
    // Stays at 12 only when neither the columns nor the lines ask for less, or for text without
    // any characters.
    double font_size = 12.0;
    if (size.columns > 0)
        font_size = width / (static_cast<double>(size.columns) * unit.max_x_advance);
    // The tighter of the two fits wins. With an advance of 0.6 and a height of 1.2, 80 columns on
    // A4 allow 510.24 / 48 = 10.6 points and 66 lines allow 756.85 / 79.2 = 9.6, so 9.6 is used.
    if (size.lines > 0)
        font_size = std::min(font_size, height / (static_cast<double>(size.lines) * unit.height));
    // The name line stands in the bottom margin, clear of the sheet's own lines.
    const double name_size = std::min(font_size, largest_name_size);
    const double name_baseline = paper.height - margin / 2;
    cairo_set_source_rgb(page.get(), 0, 0, 0);
    std::size_t number = 0;
    each_printer_page(text, [&](const std::vector<std::string_view>& lines) {
        ++number;
        // Set again for every page, because the name line leaves its own size behind.
        cairo_set_font_size(page.get(), font_size);
        // Text is placed by its baseline, so the first one lies an ascent below the margin.
        double baseline = margin + unit.ascent * font_size;
        for (const std::string_view line : lines) {
            cairo_move_to(page.get(), margin, baseline);
            cairo_show_text(page.get(), pdf_text(line).c_str());
            baseline += unit.height * font_size;
        }
        if (const std::string name = page_name_line(names, number, size.pages); !name.empty()) {
            cairo_set_font_size(page.get(), name_size);
            cairo_move_to(page.get(), margin, name_baseline);
            cairo_show_text(page.get(), pdf_text(name).c_str());
        }
        cairo_show_page(page.get());
        // Stops at the first page that fails instead of setting all the others.
        check(cairo_status(page.get()));
    });
    check(cairo_status(page.get()));
    // Finishing writes the remainder of the document, so its errors show only in the status read
    // afterwards. Left to the destructor, they would go unnoticed.
    cairo_surface_finish(surface.get());
    check(cairo_surface_status(surface.get()));
}

void write_pdf_file(const std::filesystem::path& path, std::string_view text,
                    const PageNames& names) {
    // A path that ends in a slash has no file name and is reported as a directory.
    if (path.filename().empty() || !files::temporary_name_fits(path))
        throw platform::FatalError(std::strerror(path.filename().empty() ? EISDIR : ENAMETOOLONG));
    // Declared before the writer, so the folder is still open when the writer is destroyed.
    const files::OpenFolder folder(files::folder_of(path));
    files::WholeFileWriter file(folder, path.filename().string());
    if (file.failure()) throw platform::FatalError(*file.failure());
    // Cairo hands the document over in small parts: they go to the file a block at a time.
    constexpr std::size_t block = std::size_t{64} << 10;
    std::string pending;
    const auto write_pending = [&] {
        file.write(pending);
        pending.clear();
        return !file.failure();
    };
    try {
        write_pdf_document(text, names, system_paper_size(), [&](std::string_view part) {
            pending += part;
            // Parts gather until 64 KiB are reached; only then is there a write, whose failure
            // stops cairo.
            return pending.size() < block || write_pending();
        });
        // What is left below a full block goes out here; without it the file would lack the end of
        // the document.
        write_pending();
    } catch (const platform::FatalError&) {
        // A write that failed says more than the document it stopped.
        if (file.failure()) throw platform::FatalError(*file.failure());
        throw;
    }
    // Reached only with a complete document, since each failure above throws past it.
    if (const std::optional<std::string> failure = file.commit())
        throw platform::FatalError(*failure);
}

}  // namespace recsheet
