#include "platform/files/item_reader.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor_io.hpp"

namespace files {

ItemReader ItemReader::open(const std::filesystem::path& path, std::string display_name,
                            std::size_t limit) {
    // Plain reads: the stream library's start-up would cost more than the files are.
    FileRead file = read_regular_file(path, limit);
    switch (file.outcome) {
        case FileRead::Outcome::Missing:
            throw platform::file_not_found(display_name);
        case FileRead::Outcome::Refused:
            throw platform::file_unreadable(display_name, file.reason);
        case FileRead::Outcome::Read:
            break;
    }
    return ItemReader(std::move(file.content), std::move(display_name));
}

ItemReader::ItemReader(std::string content, std::string display_name)
    : content_(std::move(content)), name_(std::move(display_name)) {}

namespace {
bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}
// Blanks, line ends and the end-of-file mark of older editors hold no item.
bool holds_nothing(char c) {
    return is_blank(c) || is_line_end(c) || c == '\x1a';
}
}  // namespace

bool ItemReader::at_end() const {
    return std::all_of(content_.begin() + static_cast<std::ptrdiff_t>(pos_), content_.end(),
                       holds_nothing);
}

std::int64_t ItemReader::last_line() const {
    const auto last = std::find_if_not(content_.rbegin(), content_.rend(), holds_nothing);
    const auto end = content_.begin() + (content_.rend() - last);
    // A lone CR ends a line as LF and CR LF do.
    std::int64_t line = 1;
    for (auto c = content_.begin(); c != end; ++c)
        if (*c == '\n' || (*c == '\r' && (c + 1 == content_.end() || c[1] != '\n'))) ++line;
    return line;
}

void ItemReader::skip_blanks() {
    while (pos_ < content_.size() && is_blank(content_[pos_])) ++pos_;
}

std::string ItemReader::take_to_separator() {
    std::string text;
    while (pos_ < content_.size() && content_[pos_] != ',' && !is_line_end(content_[pos_]))
        text += content_[pos_++];
    while (!text.empty() && is_blank(text.back())) text.pop_back();
    return text;
}

std::string ItemReader::read_text() {
    if (at_end()) throw platform::input_past_end(name_, last_line());
    skip_blanks();
    item_line_ = line_;
    std::string item;
    if (pos_ < content_.size() && content_[pos_] == '"') {
        ++pos_;
        while (pos_ < content_.size() && content_[pos_] != '"' && !is_line_end(content_[pos_]))
            item += content_[pos_++];
        if (pos_ < content_.size() && content_[pos_] == '"') {
            ++pos_;
            // Text between the closing quote and the separator stays in the item, quote and
            // all, so a stray quote shows to the caller instead of cutting the text short.
            const std::string rest = take_to_separator();
            if (rest.find_first_not_of(" \t") != std::string::npos) item += '"' + rest;
        }
    } else {
        item = take_to_separator();
    }
    // Consume the separator: a comma, or one line end (CR LF, LF or a lone CR).
    if (pos_ < content_.size()) {
        if (content_[pos_] == ',') {
            ++pos_;
        } else if (content_[pos_] == '\r') {
            ++pos_;
            if (pos_ < content_.size() && content_[pos_] == '\n') ++pos_;
            ++line_;
        } else if (content_[pos_] == '\n') {
            ++pos_;
            ++line_;
        }
    }
    return item;
}

double ItemReader::read_number() {
    const std::string text = read_text();
    double value = 0;
    if (!parse_number(text, value)) throw platform::bad_number(text, name_, item_line_);
    return value;
}

bool parse_number(std::string_view text, double& value) {
    std::size_t i = 0;
    std::string normal;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        normal += text[i++];
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        normal += text[i++];
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            normal += text[i++];
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        normal += 'E';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        std::size_t exponent_digits = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            normal += text[i++];
            ++exponent_digits;
        }
        if (exponent_digits == 0) return false;
    }
    if (i != text.size()) return false;
    value = std::strtod(normal.c_str(), nullptr);
    return std::isfinite(value);  // out of range is as unreadable as malformed
}

}  // namespace files
