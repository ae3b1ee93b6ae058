#pragma once
// How recsheet ends, as foundry reads it: whether the sheet was printed is its exit status.
// 2 is the usage error every command line has.

namespace print_file::sheet_status {

constexpr int printed = 0;
constexpr int print_file_unread = 1;  // PRINT.FIL could not be read: nothing printed
constexpr int printer_failed = 3;     // the printer did not take the sheet; PRINT.FIL stays
constexpr int print_file_kept = 4;    // printed whole, but PRINT.FIL could not be removed

}  // namespace print_file::sheet_status
