#pragma once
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

}  // namespace foundry
