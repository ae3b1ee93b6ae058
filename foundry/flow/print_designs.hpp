#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace foundry {

// foundry --print: for each design file in turn, the design is replayed, PRINT.FIL written
// in the working folder and the record-sheet printer run, as Print does; no terminal is
// needed and no key is waited for. A design file that fails is reported on standard error
// and the others are still printed; a printer that fails would fail every design left, so
// the batch stops there. At the end, how many sheets went where, when standard error is a
// terminal or something failed. Returns the exit status: 1 when any design was not printed.
int print_designs(const std::vector<std::string>& files);

// foundry --print --pdf PDF: the sheets of the design files, in the order given, as the
// pages of one PDF, each page the sheet the printer would get and named after its design;
// one recsheet run sets them all. A file that fails is reported as --print reports it and
// left out; with no sheet printed no PDF is written. Returns the exit status: 1 when any
// file failed or the PDF could not be written.
int print_designs_to_pdf(const std::vector<std::string>& files, const std::string& pdf);

}  // namespace foundry
