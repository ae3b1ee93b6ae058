#pragma once
#include <filesystem>

namespace recsheet {

// Reads the exchange file whole, sends the sheet to the printer, and only then deletes
// the file. Every failure is a platform::FatalError; until the sheet has gone out whole
// the file stays where it was.
void print_record_sheet(const std::filesystem::path& print_file = "PRINT.FIL");

}  // namespace recsheet
