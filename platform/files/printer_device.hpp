#pragma once
// The printer: where the record sheet goes. RECSHEET_PRINTER names a file or device, opened
// for appending, or "|command args" whose standard input receives the sheet; unset, the
// sheet is appended to LPT1.PRN in the current directory, so sheets pile up like pages.
// A command is taken for a spooler (`|lp`): the job it gets ends with the closing form feed.
// A path that ends in ".pdf" (any case) is replaced by the sheet as a PDF, titled
// RECSHEET_TITLE (foundry sets it to the design file's name), else "Record sheet".

#include <string>
#include <string_view>
#include <vector>

namespace files {

// The environment variables that say where the sheet goes and how a PDF of it is titled.
inline constexpr const char* printer_variable = "RECSHEET_PRINTER";
inline constexpr const char* title_variable = "RECSHEET_TITLE";

// Where the sheet goes for `setting`, the value of RECSHEET_PRINTER or null: the setting as
// it is, or LPT1.PRN when it is unset, empty or only blanks. The same, taken from the
// environment.
std::string printer_destination(const char* setting);
std::string printer_destination();

// `setting` is the value of RECSHEET_PRINTER, or null when it is unset; empty or only blanks
// counts as unset. The command form is split into words (command_words) and started
// directly (posix_spawnp), never through a shell. A file or device gets exactly `bytes`; a command
// gets them without the line end that follows a closing form feed. Anything that keeps the bytes
// from arriving whole is "Device fault" naming the destination and the reason. `title` is the
// PDF's title, null for the default.
void send_to_printer(const char* setting, std::string_view bytes, const char* title = nullptr);

// The words of a command, split as the shell splits quoted words, without any expansion:
// blanks separate words; '...' keeps everything inside as it is; "..." too, except that a
// backslash before " \ $ ` stands for that character; elsewhere a backslash keeps the
// character after it as it is, and before a line end continues the line. `|lp -t "Atlas 2"`
// gives lp the title Atlas 2. A quote left open is std::invalid_argument.
std::vector<std::string> command_words(std::string_view text);

// The same, with the setting and the title taken from the environment.
void send_to_printer(std::string_view bytes);

}  // namespace files
