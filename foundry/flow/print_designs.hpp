#pragma once
#include <functional>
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

// The parts of a batch, for a batch that sends its sheets elsewhere (a PDF).
struct BatchOutcome {
    std::size_t printed = 0;
    std::size_t not_printed = 0;
};
// Prints each design as print_designs does, without the summary; `done`, when given, is
// called after each design tried with whether its sheet was printed.
BatchOutcome print_each_design(const std::vector<std::string>& files,
                               const std::function<void(bool printed)>& done);
// The summary line: how many sheets went to `destination`, and how many designs did not.
void summarise(const BatchOutcome& batch, const std::string& destination);

}  // namespace foundry
