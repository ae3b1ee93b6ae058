#include "recsheet/print_record_sheet.hpp"

#include <system_error>

#include "platform/fatal_error.hpp"
#include "platform/kept_file.hpp"
#include "platform/printer_device.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"

namespace recsheet {

void print_record_sheet(const std::filesystem::path& print_file) {
    const PrintFile values = read_print_file(print_file);
    platform::send_to_printer(print_sheet(values));
    std::error_code error;
    if (!std::filesystem::remove(print_file, error)) {
        if (error) throw platform::file_access_error("PRINT.FIL", error.message());
        throw platform::file_not_found("PRINT.FIL");
    }
}

void print_sheets_file(const std::filesystem::path& file) {
    // Sheets of a few kilobytes each: a file larger than this is no printer file.
    constexpr std::size_t largest = std::size_t{64} << 20;
    std::optional<std::string> sheets;
    try {
        sheets = platform::read_kept_file(file);
    } catch (const platform::FatalError& error) {
        throw platform::file_access_error(file.string(), error.what());
    }
    if (!sheets) throw platform::file_not_found(file.string());
    if (sheets->size() > largest)
        throw platform::file_access_error(file.string(), "too large for a printer file");
    platform::send_to_printer(*sheets);
}

}  // namespace recsheet
