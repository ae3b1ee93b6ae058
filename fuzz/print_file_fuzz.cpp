// The printer on an arbitrary PRINT.FIL: read it whole, then compose the sheet in memory.
// A FatalError is the printer's report of a bad file and counts as handled.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/fatal_error.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"

namespace {

// The printer reads PRINT.FIL by path, so each input goes through a file of its own
// process's scratch directory.
std::filesystem::path scratch_file;

void remove_scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_file.parent_path(), ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string dir = (std::filesystem::temp_directory_path() / "print-file-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    scratch_file = std::filesystem::path(dir) / "PRINT.FIL";
    std::atexit(remove_scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(scratch_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }
    std::string sheet;
    try {
        sheet = recsheet::print_sheet(recsheet::read_print_file(scratch_file));
    } catch (const platform::FatalError&) {
        return 0;
    }
    // Whatever the values, a sheet that goes out is whole: lines ended by CR LF, the last
    // one the form feed.
    if (!std::string_view(sheet).ends_with("\r\n\f\r\n")) __builtin_trap();
    // Nothing from the file drives the printer: the only control bytes are the sheet's own.
    for (const char c : sheet)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\f') ||
            c == '\x7f')
            __builtin_trap();
    return 0;
}
