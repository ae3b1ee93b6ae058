/*
 * Prints record sheets from one of three sources: the exchange file, a file of sheets already
 * made, or a stream of design records on a descriptor. Each entry point reads its input to the end
 * before the printer gets anything, so broken input prints nothing. The work runs inside step,
 * which turns a failure into a SheetFailure with the status of the stage that failed.
 */
#include "recsheet/print_record_sheet.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <system_error>

#include "platform/files/item_reader.hpp"
#include "platform/files/kept_file.hpp"
#include "platform/print_file/print_file_layout.hpp"
#include "platform/print_file/record_stream.hpp"
#include "platform/print_file/sheet_status.hpp"
#include "platform/shown_text.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"

namespace recsheet {

namespace {

namespace status = print_file::sheet_status;

// Runs one step; its failure carries `status`. A printer that runs out of memory has
// failed as surely as one that reports it.
template <typename Step>
auto step(int status, Step&& run) {
    try {
        return run();
    } catch (const SheetFailure&) {
        throw;
    } catch (const platform::ReportedError& error) {
        throw SheetFailure(error, status);
    } catch (const std::bad_alloc&) {
        throw SheetFailure(platform::FatalError("out of memory"), status);
    }
}

// The records of a force on a descriptor, one at a time.
class RecordStream {
  public:
    // The descriptor is borrowed: nothing here closes it.
    explicit RecordStream(int fd) : fd_(fd) {}

    // The next design's name and record; false at the end of the stream.
    bool next(std::string& name, std::string& record) {
        // A record is a line with two sizes, then the name and the record with nothing between
        // them: "5 1200\n" is followed by 5 bytes and 1200 bytes. The stream may end only before
        // the first byte of such a line.
        std::string header;
        for (char c = 0; read_exactly(&c, 1, header.empty());) {
            if (c == '\n') break;
            // Two counts of 12 digits and a blank need 25 characters, so 40 is ample, and input
            // without a line end is given up early.
            if (header.size() == 40) throw broken();
            header += c;
        }
        if (header.empty()) return false;
        std::size_t name_size = 0;
        std::size_t record_size = 0;
        // The sizes are held to their limits before any memory is set aside for them.
        if (!parse_sizes(header, name_size, record_size) ||
            name_size > print_file::longest_stream_name ||
            record_size > print_file::longest_stream_record)
            throw broken();
        name.assign(name_size, '\0');
        record.assign(record_size, '\0');
        if (!read_exactly(name.data(), name_size, false) ||
            !read_exactly(record.data(), record_size, false))
            throw broken();
        return true;
    }

  private:
    static platform::FatalError broken() {
        return platform::FatalError("the designs' records are cut short or broken");
    }
    static bool parse_sizes(const std::string& header, std::size_t& name, std::size_t& record) {
        const std::size_t blank = header.find(' ');
        if (blank == std::string::npos) return false;
        // Only the first blank divides the line; a second one ends up in the record's count and is
        // refused there as no digit.
        return parse_count(header.substr(0, blank), name) &&
               parse_count(header.substr(blank + 1), record);
    }
    static bool parse_count(const std::string& text, std::size_t& count) {
        // Twelve digits stay far below the top of a 64-bit size_t, so the sum cannot overflow:
        // "307" goes 3, 30, 307.
        if (text.empty() || text.size() > 12) return false;
        count = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return false;
            count = count * 10 + static_cast<std::size_t>(c - '0');
        }
        return true;
    }
    // False at the end of the stream before any byte, when `may_end`; a stream that ends
    // within is broken.
    bool read_exactly(char* into, std::size_t size, bool may_end) {
        std::size_t got = 0;
        while (got < size) {
            // A pipe may give fewer bytes than asked for, so reading goes on until `size` is
            // reached. A size of 0 returns true without a read.
            const ssize_t n = ::read(fd_, into + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0)
                throw platform::FatalError("the designs' records cannot be read: " +
                                           std::string(std::strerror(errno)));
            if (n == 0) {
                if (got == 0 && may_end) return false;
                throw broken();
            }
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

    int fd_;
};

}  // namespace

// The order matters: the exchange file is removed only after the sheets were sent, so a printer
// that fails leaves it there to be printed again.
void print_record_sheet(const SheetPrinter& printer, const std::filesystem::path& print_file) {
    const PrintFile values =
        step(status::print_file_unread, [&] { return read_print_file(print_file); });
    step(status::printer_failed, [&] { send_sheets(printer, print_sheet(values)); });
    step(status::print_file_kept, [&] {
        std::error_code error;
        // remove also returns false, without an error, when there was no file; that is reported as
        // not found.
        if (!std::filesystem::remove(print_file, error)) {
            if (error) throw platform::file_access_error(print_file::name, error.message());
            throw platform::file_not_found(print_file::name);
        }
    });
}

void print_sheets_file(const SheetPrinter& printer, const std::filesystem::path& file) {
    const std::string sheets = step(status::print_file_unread, [&] {
        std::optional<std::string> text;
        try {
            // The reader's failure is thrown again with the file's name added.
            text = files::read_kept_file(file);
        } catch (const platform::FatalError& error) {
            throw platform::file_access_error(file.string(), error.what());
        }
        if (!text) throw platform::file_not_found(file.string());
        return *text;
    });
    step(status::printer_failed, [&] { send_sheets(printer, sheets); });
}

// The printer is taken by value, since the names from the stream are added to it and the caller's
// copy should not change.
void print_record_stream(SheetPrinter printer, int fd) {
    const std::string sheets = step(status::print_file_unread, [&] {
        RecordStream stream(fd);
        std::string text;
        std::string name;
        std::string record;
        while (stream.next(name, record)) {
            // Reported as the PDF printer reports a longer text: the printer's limit.
            if (printer.names.names.size() == page_limit)
                throw SheetFailure(too_many_pages(), status::printer_failed);
            // Made before `name` is moved away below.
            const std::string shown = platform::shown_text(name);
            text += print_sheet(read_print_record(files::ItemReader(std::move(record), shown)));
            // Names are added in the order of the sheets, because page_name_line looks them up by
            // page number.
            printer.names.names.push_back(std::move(name));
        }
        return text;
    });
    // A stream without records is no failure, and the printer is then not called at all.
    if (!sheets.empty()) step(status::printer_failed, [&] { send_sheets(printer, sheets); });
}

}  // namespace recsheet
