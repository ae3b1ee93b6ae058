#include "recsheet/print_record_sheet.hpp"

#include <system_error>

#include "platform/fatal_error.hpp"
#include "platform/print_file_layout.hpp"
#include "platform/printer_device.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"

namespace recsheet {

void print_record_sheet(const std::filesystem::path& print_file) {
    const PrintFile values = read_print_file(print_file);
    platform::send_to_printer(print_sheet(values));
    std::error_code error;
    if (!std::filesystem::remove(print_file, error)) {
        if (error) throw platform::file_access_error(platform::print_file::name, error.message());
        throw platform::file_not_found(platform::print_file::name);
    }
}

}  // namespace recsheet
