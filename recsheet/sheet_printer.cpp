/*
 * Delivers finished printer text, choosing by destination between the plain printer device and the
 * PDF function the caller supplied, and finds the separate PDF program for a caller that has none.
 */
#include "recsheet/sheet_printer.hpp"

#include <unistd.h>

#include "platform/fatal_error.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/files/process.hpp"
#include "platform/shown_text.hpp"

namespace recsheet {

namespace {

constexpr const char* pdf_program = "recsheet-pdf";

}  // namespace

platform::FatalError too_many_pages() {
    return platform::FatalError("too many pages (more than " + std::to_string(page_limit) +
                                " pages)");
}

void send_sheets(const SheetPrinter& printer, std::string_view text) {
    if (!files::names_pdf_file(printer.destination)) {
        files::send_to_printer(printer.destination.c_str(), text);
        return;
    }
    const auto fault = [&](const std::string& reason) {
        return platform::FatalError("Device fault: " + platform::shown_text(printer.destination) +
                                    " (" + reason + ")");
    };
    // A PDF name never falls back to the plain device, which would put printer text in a .pdf
    // file.
    if (printer.pdf == nullptr) throw fault("no PDF printer in this program");
    try {
        printer.pdf(printer.destination, text, printer.names);
    } catch (const platform::FatalError& error) {  // no font, no room, no PDF made
        // The PDF function's reason is wrapped so that the report names the destination too.
        throw fault(error.what());
    }
}

std::filesystem::path pdf_printer_program() {
    const std::filesystem::path own = files::executable_dir();
    if (own.empty()) return {};
    // The folder of this program comes first, so a built copy uses its own neighbour before an
    // installed one.
    for (const std::filesystem::path& candidate :
         {own / pdf_program, own / ".." / "libexec" / "foundry" / pdf_program})
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return {};
}

}  // namespace recsheet
