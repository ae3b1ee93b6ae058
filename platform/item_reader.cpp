#include "platform/item_reader.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/descriptor_io.hpp"
#include "platform/fatal_error.hpp"

namespace platform {

ItemReader ItemReader::open(const std::filesystem::path& path, std::string display_name) {
    // Plain reads: the stream library's start-up would cost more than the files are.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw file_not_found(display_name);
    std::string content;
    // A read that fails ends the content there, as the end of the file would.
    read_all(fd, content);
    ::close(fd);
    return ItemReader(std::move(content), std::move(display_name));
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
}  // namespace

bool ItemReader::at_end() const {
    for (std::size_t p = pos_; p < content_.size(); ++p) {
        const char c = content_[p];
        if (!is_blank(c) && !is_line_end(c) && c != '\x1a') return false;
    }
    return true;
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
    if (at_end()) throw input_past_end(name_);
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
    if (!parse_number(text, value)) throw bad_number(text, name_, item_line_);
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

}  // namespace platform
