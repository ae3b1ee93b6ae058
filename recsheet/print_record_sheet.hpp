#pragma once
#include <filesystem>

#include "platform/fatal_error.hpp"
#include "platform/print_file/print_file_layout.hpp"
#include "recsheet/sheet_printer.hpp"

namespace recsheet {

// A failure on the way, with the exit status that tells how far the sheet got
// (print_file::sheet_status).
class SheetFailure : public platform::ReportedError {
  public:
    SheetFailure(const platform::ReportedError& error, int status)
        : platform::ReportedError(error), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

// Reads the exchange file whole, sends the sheet to the printer, and only then deletes
// the file. Every failure is a SheetFailure; until the sheet has gone out whole the file
// stays where it was.
void print_record_sheet(const SheetPrinter& printer,
                        const std::filesystem::path& print_file = print_file::name);

// Sends sheets printed before (a printer file: text, each page ended by a form feed) to the
// printer as they are, and leaves the file as it was.
void print_sheets_file(const SheetPrinter& printer, const std::filesystem::path& file);

// Reads the records of a force from `fd` (print_file/record_stream.hpp) and sends their
// sheets to the printer as one job, a page each, each page named after its design: how a
// whole force goes to one PDF. Nothing is printed unless every record was read.
void print_record_stream(SheetPrinter printer, int fd);

}  // namespace recsheet
