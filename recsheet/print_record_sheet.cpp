/*
 * Runs a print job as a chain of steps, each wrapped so that a reported failure leaves with the
 * status of the stage it happened in. One job reads the exchange file, prints the sheet made from
 * it and deletes the file last; the other passes a finished printer file's text on unchanged.
 */
#include "recsheet/print_record_sheet.hpp"

#include <system_error>

#include "platform/files/kept_file.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/print_file/print_file_layout.hpp"
#include "platform/print_file/sheet_status.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"

namespace recsheet {

namespace {

// Runs one step; its failure carries `status`.
template <typename Step>
auto step(int status, Step&& run) {
    try {
        return run();
    } catch (const platform::ReportedError& error) {
        // Exceptions of other types pass through without a status.
        throw SheetFailure(error, status);
    }
}

}  // namespace

void print_record_sheet(const std::filesystem::path& print_file) {
    namespace status = print_file::sheet_status;
    const PrintFile values =
        step(status::print_file_unread, [&] { return read_print_file(print_file); });
    // The sheet is composed inside this step, so a reported failure there also counts as
    // printer_failed.
    step(status::printer_failed, [&] { files::send_to_printer(print_sheet(values)); });
    step(status::print_file_kept, [&] {
        std::error_code error;
        // A false result with a clear error code means the file was already gone, which is
        // reported as a failure too.
        if (!std::filesystem::remove(print_file, error)) {
            if (error) throw platform::file_access_error(print_file::name, error.message());
            throw platform::file_not_found(print_file::name);
        }
    });
}

void print_sheets_file(const std::filesystem::path& file) {
    namespace status = print_file::sheet_status;
    const std::string sheets = step(status::print_file_unread, [&] {
        std::optional<std::string> text;
        try {
            text = files::read_kept_file(file);
        } catch (const platform::FatalError& error) {
            throw platform::file_access_error(file.string(), error.what());
        }
        if (!text) throw platform::file_not_found(file.string());
        return *text;
    });
    step(status::printer_failed, [&] { files::send_to_printer(sheets); });
}

}  // namespace recsheet
