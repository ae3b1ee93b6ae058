/*
 * Turns text into JSON strings and numbers. json_string eats its input from the front, one
 * character or one broken byte at a time, while json_number relies on plain_number and falls back
 * to null.
 */
#include "foundry/flow/json_text.hpp"

#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// "\uXXXX" for a character of the Basic Multilingual Plane.
std::string json_escape(char32_t ch) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string escape = "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) escape += hex[(ch >> shift) & 0xf];
    return escape;
}

}  // namespace

// For example "-.5D+03" becomes "-0.5e+03": the sign is set aside first so that the zero lands
// between it and the point.
std::optional<std::string> plain_number(std::string_view text) {
    if (text.find_first_of("NI") != std::string_view::npos) return std::nullopt;  // NAN, INF
    std::string plain;
    if (text.starts_with('-')) {
        plain += '-';
        text.remove_prefix(1);
    }
    if (text.starts_with('.')) plain += '0';
    for (const char c : text) plain += c == 'E' || c == 'D' ? 'e' : c;
    return plain;
}

std::string json_string(std::string_view text) {
    std::string json = "\"";
    while (!text.empty()) {
        // Unsigned, since a negative char would pass the below-0x80 test meant for ASCII.
        const auto byte = static_cast<unsigned char>(text[0]);
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += text[0];
            text.remove_prefix(1);
        } else if (byte >= 0x20 && byte < 0x7f) {
            json += text[0];
            text.remove_prefix(1);
        } else if (byte < 0x80) {
            json += json_escape(byte);
            text.remove_prefix(1);
        } else if (const auto character = platform::utf8_character(text)) {
            const std::string_view sequence = text.substr(0, character->length);
            // Every character the messages escape lies in the Basic Multilingual Plane.
            json += platform::shown_text(sequence) == sequence ? std::string(sequence)
                                                               : json_escape(character->ch);
            text.remove_prefix(character->length);
        } else {
            // The added backslash escapes the one in \xNN, so a reader gets those four characters
            // as text.
            json += "\\" + platform::shown_text(text.substr(0, 1));
            text.remove_prefix(1);
        }
    }
    return json + "\"";
}

std::string json_number(std::string_view text) {
    return plain_number(text).value_or("null");
}

}  // namespace foundry
