#pragma once
// The printer: where the record sheet goes. RECSHEET_PRINTER names a file or device, opened
// for appending, or "|command args" whose standard input receives the sheet; unset, the
// sheet is appended to LPT1.PRN in the current directory, so sheets pile up like pages.
// A command is taken for a spooler (`|lp`): the job it gets ends with the closing form feed.
// A path that ends in ".pdf" (any case) is replaced by the sheet as a PDF: that is the PDF
// printer's (recsheet/pdf), which alone loads the PDF libraries.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// The environment variable in which the user says where the sheet goes.
inline constexpr const char* printer_variable = "RECSHEET_PRINTER";

// Where the sheet goes for `setting`, the value of RECSHEET_PRINTER or null: the setting as
// it is, or LPT1.PRN when it is unset, empty or only blanks. The same, taken from the
// environment.
std::string printer_destination(const char* setting);
std::string printer_destination();

// `setting` is the value of RECSHEET_PRINTER, or null when it is unset; empty or only blanks
// counts as unset. The command form is split into words (command_words) and started
// directly (found on PATH), never through a shell. A file or device gets exactly `bytes`; a
// command gets them without the line end that follows a closing form feed. Anything that keeps
// the bytes from arriving whole is "Device fault" naming the destination and the reason.
void send_to_printer(const char* setting, std::string_view bytes);

// The words of a command, split as the shell splits quoted words, without any expansion:
// blanks separate words; '...' keeps everything inside as it is; "..." too, except that a
// backslash before " \ $ ` stands for that character; elsewhere a backslash keeps the
// character after it as it is, and before a line end continues the line. `|lp -t "Atlas 2"`
// gives lp the title Atlas 2. A quote left open is std::invalid_argument.
std::vector<std::string> command_words(std::string_view text);

// Whether a printer destination names a PDF file: it ends in ".pdf", in any case.
inline bool names_pdf_file(std::string_view destination) {
    constexpr std::string_view suffix = ".pdf";
    if (destination.size() < suffix.size()) return false;
    const std::string_view end = destination.substr(destination.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
    });
}

}  // namespace files
