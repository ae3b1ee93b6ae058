#pragma once
#include <functional>
#include <string>
#include <vector>

namespace foundry {

// foundry --print: for each design file in turn, the design is replayed, PRINT.FIL written
// in the working folder and the record-sheet printer run, as Print does; no terminal is
// needed. A file that fails is reported on standard error and the others are still
// printed. Returns the exit status: 1 when any failed. `done`, when given, is called after
// each file with whether its sheet was printed.
int print_designs(const std::vector<std::string>& files,
                  const std::function<void(bool printed)>& done = {});

}  // namespace foundry
