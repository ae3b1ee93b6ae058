#pragma once
#include <filesystem>

namespace recsheet {

// Reads the exchange file whole, sends the sheet to the printer, and only then deletes
// the file. Every failure is a platform::FatalError; until the sheet has gone out whole
// the file stays where it was.
void print_record_sheet(const std::filesystem::path& print_file = "PRINT.FIL");

// Sends sheets printed before (a printer file: text, each page ended by a form feed) to the
// printer as they are, and leaves the file as it was: how a whole force goes to one PDF.
void print_sheets_file(const std::filesystem::path& file);

}  // namespace recsheet
