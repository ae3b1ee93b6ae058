#pragma once
#include <string>
#include <vector>

#include "foundry/flow/design_listing.hpp"

namespace foundry {

// foundry --list: each design file replayed as opening it would be, and one row of its
// figures written to standard output in `format`, ordered by `order`; no terminal is needed
// and nothing is printed. A design file that fails is reported on standard error as --print
// reports it and left out of the rows and the totals. Returns the exit status: 1 when any
// file failed. Standard output that cannot take the listing is a fatal error.
int list_designs(const std::vector<std::string>& files, ListFormat format, ListOrder order);

}  // namespace foundry
