#pragma once
#include <filesystem>

#include "platform/fatal_error.hpp"

namespace recsheet {

// A failure on the way, with the exit status that tells how far the sheet got
// (platform::sheet_status).
class SheetFailure : public platform::FatalError {
  public:
    SheetFailure(const platform::FatalError& error, int status)
        : platform::FatalError(error), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

// Reads the exchange file whole, sends the sheet to the printer, and only then deletes
// the file. Every failure is a SheetFailure; until the sheet has gone out whole the file
// stays where it was.
void print_record_sheet(const std::filesystem::path& print_file = "PRINT.FIL");

}  // namespace recsheet
