/*
 * Turns the files into rows, then sorts and writes the listing in one go, so standard output gets
 * nothing until the last file is tried.
 */
#include "foundry/flow/list_designs.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "foundry/flow/design_batch.hpp"
#include "platform/fatal_error.hpp"

namespace foundry {

namespace {

// All or an error: a listing cut short by a full disk or a closed pipe is no listing.
void write_standard_output(const std::string& text) {
    // Cleared so that an older errno is not given as the reason.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // fwrite may only fill the buffer, so a full disk can first show at the flush.
    if (!written || std::fflush(stdout) != 0)
        throw platform::FatalError(std::string("standard output: ") +
                                   (errno != 0 ? std::strerror(errno) : "write error"));
}

}  // namespace

int list_designs(const std::vector<std::string>& files, ListFormat format, ListOrder order) {
    std::vector<ListedDesign> rows;
    rows.reserve(files.size());
    bool all_listed = true;
    for (const std::string& file : files) {
        // A replay that throws does so before push_back, and so leaves no row.
        const bool listed = taken_or_reported(
            file, [&] { rows.push_back(listed_design(file, *replayed_design(file))); });
        if (!listed) all_listed = false;
    }
    sort_listing(rows, order);
    write_standard_output(listing_text(rows, format));
    return all_listed ? 0 : 1;
}

}  // namespace foundry
