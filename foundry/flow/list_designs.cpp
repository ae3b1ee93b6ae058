#include "foundry/flow/list_designs.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "foundry/flow/design_batch.hpp"
#include "platform/fatal_error.hpp"

namespace foundry {

namespace {

// All or an error: a listing cut short by a full disk or a closed pipe is no listing. The
// pieces of a listing go through the stream's buffer; the last one flushes it.
void write_standard_output(const std::string& text, bool last = false) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || (last && std::fflush(stdout) != 0))
        throw platform::FatalError(std::string("standard output: ") +
                                   (errno != 0 ? std::strerror(errno) : "write error"));
}

}  // namespace

int list_designs(const std::vector<std::string>& files, ListFormat format, ListOrder order) {
    // CSV and JSON in the given order go out a row at a time; the table needs every row for
    // its widths and an order every row to sort.
    const bool streamed = format != ListFormat::Table && order == ListOrder::Given;
    std::vector<ListedDesign> rows;
    std::size_t written = 0;
    if (streamed) write_standard_output(listing_head(format));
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
            write_standard_output(listing_row(*row, format, written++));
        } else {
            rows.push_back(std::move(*row));
        }
    }
    if (streamed) {
        write_standard_output(listing_tail(format, written), true);
    } else {
        sort_listing(rows, order);
        write_standard_output(listing_text(rows, format), true);
    }
    return all_listed ? 0 : 1;
}

}  // namespace foundry
