#pragma once
#include <filesystem>

#include "platform/print_file_layout.hpp"

namespace recsheet {

// Reads the exchange file whole, sends the sheet to the printer, and only then deletes
// the file. Every failure is a platform::ReportedError; until the sheet has gone out whole
// the file stays where it was.
void print_record_sheet(const std::filesystem::path& print_file = platform::print_file::name);

}  // namespace recsheet
