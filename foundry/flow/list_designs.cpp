#include "foundry/flow/list_designs.hpp"

#include <cstddef>
#include <optional>
#include <utility>

#include "foundry/flow/design_batch.hpp"

namespace foundry {

int list_designs(const std::vector<std::string>& files, ListFormat format, ListOrder order) {
    // CSV and JSON in the given order go out a row at a time; the table needs every row for
    // its widths and an order every row to sort.
    const bool streamed = format != ListFormat::Table && order == ListOrder::Given;
    std::vector<ListedDesign> rows;
    std::size_t written = 0;
    if (streamed) write_standard_output(listing_head(format), false);
    DesignDataOnce data;
    bool all_listed = true;
    for (const std::string& file : files) {
        std::optional<ListedDesign> row;
        const bool listed = taken_or_reported(
            file, [&] { row = listed_design(file, *replayed_design(file, data)); });
        if (!listed) {
            all_listed = false;
        } else if (streamed) {
            // Out of the design's reach: standard output failing ends the listing.
            write_standard_output(listing_row(*row, format, written++), false);
        } else {
            rows.push_back(std::move(*row));
        }
    }
    if (streamed) {
        write_standard_output(listing_tail(format, written));
    } else {
        sort_listing(rows, order);
        write_standard_output(listing_text(rows, format));
    }
    return all_listed ? 0 : 1;
}

}  // namespace foundry
