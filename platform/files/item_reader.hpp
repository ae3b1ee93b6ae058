#pragma once
// The one reader of sequential text files: items separated by commas or line ends,
// leading blanks skipped, a quoted item may hold commas, CRLF and LF both accepted.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Far more than any file these programs read by items: the largest, a catalog, holds some
// 6 KB, and even one with a long comment after every figure stays well under it.
inline constexpr std::size_t item_file_limit = std::size_t{16} << 20;

class ItemReader {
  public:
    // Reads the whole file at once: a missing one is "File not found"; one that is not a
    // regular file, holds more than `limit` bytes or cannot be read is a "Path/File access
    // error" with the reason. `display_name` is the name used in error reports (the file's
    // fixed upper-case name).
    static ItemReader open(const std::filesystem::path& path, std::string display_name,
                           std::size_t limit = item_file_limit);
    ItemReader(std::string content, std::string display_name);

    // True when nothing but blanks and line ends is left.
    bool at_end() const;
    // Next item as text; "Input past end of file" naming the file's last line when none is
    // left. A quoted item is taken
    // whole, blanks included; text after its closing quote stays in it, quote and all.
    std::string read_text();
    // Next item as a decimal number (sign, digits, point, exponent with E or D);
    // anything else is a "Bad number" error naming the file and the line.
    double read_number();
    // Line (from 1) on which the last item read began.
    std::int64_t line() const { return item_line_; }
    const std::string& name() const { return name_; }

  private:
    void skip_blanks();
    // The rest of the item up to the next comma or line end, trailing blanks dropped.
    std::string take_to_separator();
    // The line on which the file's last item ends.
    std::int64_t last_line() const;
    std::string content_;
    std::string name_;
    std::size_t pos_ = 0;
    std::int64_t line_ = 1;
    std::int64_t item_line_ = 0;
};

// Parses a number item in the file's number form; false when the text is not one.
bool parse_number(std::string_view text, double& value);

}  // namespace files
