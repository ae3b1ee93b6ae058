#include "foundry/flow/list_designs.hpp"

#include "foundry/flow/design_batch.hpp"

namespace foundry {

int list_designs(const std::vector<std::string>& files, ListFormat format, ListOrder order) {
    std::vector<ListedDesign> rows;
    rows.reserve(files.size());
    bool all_listed = true;
    for (const std::string& file : files) {
        const bool listed = taken_or_reported(
            file, [&] { rows.push_back(listed_design(file, *replayed_design(file))); });
        if (!listed) all_listed = false;
    }
    sort_listing(rows, order);
    write_standard_output(listing_text(rows, format));
    return all_listed ? 0 : 1;
}

}  // namespace foundry
