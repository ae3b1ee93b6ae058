#pragma once
// Design files taken one after another by the commands that need no screen (--print,
// --list): each replayed as opening it would be, a file that fails reported on standard
// error and left out while the others go on.

#include <functional>
#include <memory>
#include <string>

#include "foundry/state/design_data.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// The design a file holds, as the main screen shows it on opening: replayed, its derived
// figures brought up to date, its data files taken from `data`. A file that cannot be read
// or replayed throws.
std::unique_ptr<DesignState> replayed_design(const std::string& file, DesignDataOnce& data);

// Runs `take` on behalf of `file`. When it throws as a bad design file does (a line the
// replay refuses, a file or data file that cannot be read), the failure is reported on
// standard error ("foundry: FILE, line N: ...") and the result is false.
bool taken_or_reported(const std::string& file, const std::function<void()>& take);

// All of `text` on standard output, or a fatal error: a listing cut short by a full disk or
// a closed pipe is no listing. The pieces of an output written as they come go through the
// stream's buffer; the `last` one flushes it.
void write_standard_output(const std::string& text, bool last = true);

// Each line of `words` on standard error as a report on `file`.
void report(const std::string& file, const std::string& words);

}  // namespace foundry
