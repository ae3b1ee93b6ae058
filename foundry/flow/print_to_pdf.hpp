#pragma once
#include <string>
#include <vector>

namespace foundry {

// foundry --print --pdf PDF: the sheets of the design files, in the order given, as the
// pages of one PDF, each page the sheet the printer would get. A file that fails is
// reported as --print reports it and left out; with no sheet printed no PDF is written.
// Returns the exit status: 1 when any file failed or the PDF could not be written.
int print_designs_to_pdf(const std::vector<std::string>& files, const std::string& pdf);

}  // namespace foundry
