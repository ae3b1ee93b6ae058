#pragma once
// The one reader of sequential text files: items separated by commas or line ends,
// leading blanks skipped, a quoted item may hold commas, CRLF and LF both accepted.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class ItemReader {
  public:
    // Reads the whole file at once; a missing or unreadable file is "File not found".
    // `display_name` is the name used in error reports (the file's fixed upper-case name).
    static ItemReader open(const std::filesystem::path& path, std::string display_name);
    ItemReader(std::string content, std::string display_name);

    // True when nothing but blanks and line ends is left.
    bool at_end() const;
    // Next item as text; "Input past end of file" when none is left. A quoted item is taken
    // whole, blanks included; text after its closing quote stays in it, quote and all.
    std::string read_text();
    // Next item as a decimal number (sign, digits, point, exponent with E or D);
    // anything else is a "Bad number" error naming the file and the line.
    double read_number();
    // Line (from 1) on which the last item read began.
    int line() const { return item_line_; }
    const std::string& name() const { return name_; }

  private:
    void skip_blanks();
    // The rest of the item up to the next comma or line end, trailing blanks dropped.
    std::string take_to_separator();
    std::string content_;
    std::string name_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int item_line_ = 0;
};

// Parses a number item in the file's number form; false when the text is not one.
bool parse_number(std::string_view text, double& value);

}  // namespace platform
