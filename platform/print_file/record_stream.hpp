#pragma once
// Several designs' exchange records in one stream, as foundry hands a whole force to the
// record-sheet printer on its standard input: for each design a line with the byte counts
// of its name and of its record ("9 10342"), then the name, then the record as PRINT.FIL
// would hold it. Counted, not quoted, so any name and any record go through unchanged.

#include <cstddef>
#include <string>
#include <string_view>

namespace print_file {

// No file name is longer, and no record near this (one is some 6 KB).
inline constexpr std::size_t longest_stream_name = 4096;
inline constexpr std::size_t longest_stream_record = std::size_t{1} << 20;

inline void append_framed_record(std::string& stream, std::string_view design_name,
                                 std::string_view record) {
    stream += std::to_string(design_name.size());
    stream += ' ';
    stream += std::to_string(record.size());
    stream += '\n';
    stream += design_name;
    stream += record;
}

}  // namespace print_file
