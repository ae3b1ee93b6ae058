#pragma once
// The printer's copy of the exchange file PRINT.FIL, each value of the kind it was written as.

#include <filesystem>

#include "platform/files/item_reader.hpp"
#include "platform/print_file/print_file_layout.hpp"

namespace recsheet {

using PrintFile = print_file::Record;
inline constexpr int slot_count = print_file::slots;
inline constexpr int slot_attributes = print_file::slot_attributes;

// Reads all 340 lines; the file is closed before anything is printed. A missing file is
// "File not found", a short one "Input past end of file", an unreadable number "Bad number".
PrintFile read_print_file(const std::filesystem::path& path);
// The same from a record already read (one of a stream of them).
PrintFile read_print_record(files::ItemReader reader);

}  // namespace recsheet
