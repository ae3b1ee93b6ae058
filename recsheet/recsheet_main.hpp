#pragma once
#include "recsheet/sheet_printer.hpp"

namespace recsheet {

// The whole of recsheet, as both of its programs run it: `pdf` is the PDF printer in the
// program that links it, null in the one that does not; that one hands a PDF destination
// over to the other before it reads anything. Returns the exit status.
int recsheet_main(int argc, char** argv, PdfPrinter pdf);

}  // namespace recsheet
