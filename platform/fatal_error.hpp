#pragma once
// A fatal error ends the program: it unwinds to main, which restores the terminal,
// prints "<program>: <message>" (and "<program>: <detail>" when there is one) on standard
// error and exits non-zero.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A failure reported in the program's own words: a message and, where it helps, a second
// line. Its two kinds below are siblings, so a handler of the one does not take the other.
class ReportedError : public std::runtime_error {
  public:
    // `detail`, when given, is a second line of the report: what helps to mend the cause.
    explicit ReportedError(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail_(std::move(detail)) {}
    const std::string& detail() const { return detail_; }

  private:
    std::string detail_;
};

class FatalError : public ReportedError {
  public:
    using ReportedError::ReportedError;
};

// A file that cannot be written. Where the program can go on without it (PRINT.FIL,
// ERROR.DAT), it is shown and the work goes on; one that reaches main ends the program as
// a fatal error does.
class FileAccessError : public ReportedError {
  public:
    using ReportedError::ReportedError;
};

// The error texts the programs report, each naming where it happened; names and file
// texts in them are shown safely (platform/shown_text).
FatalError file_not_found(const std::string& file);
// A file looked for in several folders: the report's second line names them.
FatalError file_not_found(const std::string& file,
                          const std::vector<std::filesystem::path>& searched);
// A file that is there but cannot be read: not a regular file, too large, no permission.
FatalError file_unreadable(const std::string& file, const std::string& reason);
// `line`: the file's last line that holds anything.
FatalError input_past_end(const std::string& file, std::int64_t line);
FatalError bad_number(const std::string& text, const std::string& file, std::int64_t line);
FileAccessError file_access_error(const std::string& file, const std::string& reason);

}  // namespace platform
