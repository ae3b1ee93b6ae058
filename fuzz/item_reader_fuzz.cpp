// The item reader on arbitrary bytes: every item is read as text or as a number until the
// end. A FatalError is the reader's report of bad input and counts as handled.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/fatal_error.hpp"
#include "platform/files/item_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks, item by item, whether the next one is read as text or number,
    // so both paths meet every kind of item.
    const unsigned pattern = data[0];
    files::ItemReader reader(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                             "FUZZ.DAT");
    try {
        for (unsigned item = 0; !reader.at_end(); ++item) {
            const auto line_before = reader.line();
            if ((pattern >> (item % 8)) & 1U) {
                (void)reader.read_number();
            } else {
                (void)reader.read_text();
            }
            // Every read moves on: the line of the item read never goes back.
            if (reader.line() < line_before) __builtin_trap();
        }
        // Past the end every read is the reader's own error, never a crash or a silent item.
        (void)reader.read_text();
        __builtin_trap();
    } catch (const platform::FatalError&) {
    }
    return 0;
}
