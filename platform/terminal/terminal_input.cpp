#include "platform/terminal/terminal_input.hpp"

#include <charconv>

namespace terminal {

namespace {

constexpr char escape = '\x1b';

// The numbers of "n;m;..." (an empty one is 0).
std::vector<int> numbers(std::string_view text) {
    std::vector<int> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        out.push_back(value);
        if (end == text.size()) return out;
        start = end + 1;
    }
}

std::optional<forms::Event> key(forms::Key k) {
    return forms::Event::key_press(k);
}

struct KeyCode {
    int code;
    forms::Key key;
};

// The keys of "ESC [ n ~", by the numbers xterm, the Linux console and the multiplexers
// use; Insert (2) and the function keys but F1 and F10 are understood and not used.
constexpr KeyCode tilde_keys[] = {
    {1, forms::Key::Home},     {7, forms::Key::Home},   {4, forms::Key::End},
    {8, forms::Key::End},      {3, forms::Key::Delete}, {5, forms::Key::PageUp},
    {6, forms::Key::PageDown}, {11, forms::Key::F1},    {21, forms::Key::F10}};

// The keys of the final letter of "ESC [ ... x" or "ESC O x" ("M" is the keypad's Enter
// in application mode, "P" F1); F2 to F4 (Q to S) and the keypad's others are not used.
constexpr KeyCode letter_keys[] = {
    {'A', forms::Key::Up},      {'B', forms::Key::Down},  {'C', forms::Key::Right},
    {'D', forms::Key::Left},    {'H', forms::Key::Home},  {'F', forms::Key::End},
    {'Z', forms::Key::BackTab}, {'M', forms::Key::Enter}, {'P', forms::Key::F1}};

template <std::size_t N>
std::optional<forms::Event> key_of(const KeyCode (&table)[N], int code) {
    for (const KeyCode& entry : table)
        if (entry.code == code) return key(entry.key);
    return std::nullopt;
}

// A press of the first button; wheel, motion and release reports are not clicks.
bool first_button_pressed(int button) {
    constexpr int modifiers = 4 | 8 | 16;
    return (button & ~modifiers) == 0;
}

// Backspace is DEL or, on some terminals, BS.
bool is_backspace(char32_t ch) {
    return ch == 0x7F || ch == 0x08;
}

// Alt with a letter (or with Backspace) where the terminal sends Alt as the eighth bit (xterm's
// default): the letter's code plus 0x80, one byte or, in a UTF-8 locale, that character. The forms
// take no text, so no such character is lost as one typed.
forms::Event high_character(char32_t ch) {
    const char32_t low = ch - 0x80;
    if (ch >= 0x80 && ch <= 0xFF && ((low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z')))
        return forms::Event::character(low, true);
    if (is_backspace(low)) return forms::Event::key_press(forms::Key::Backspace, true);
    return forms::Event::character(ch);
}

// A byte that begins no UTF-8 character: Alt with a letter from a terminal that sends the
// eighth bit as it stands, whatever the locale; anything else is dropped.
std::optional<forms::Event> stray_byte(unsigned char byte) {
    const forms::Event event = high_character(byte);
    if (!event.alt) return std::nullopt;
    return event;
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<std::pair<std::string, forms::Key>> terminal_keys, bool utf8)
    : terminal_keys_(std::move(terminal_keys)), utf8_(utf8) {
    std::erase_if(terminal_keys_, [](const auto& entry) { return entry.first.empty(); });
}

void KeyDecoder::feed(std::string_view bytes) {
    pending_.append(bytes);
}

KeyDecoder::Decoded KeyDecoder::terminal_key() const {
    Decoded best;
    for (const auto& [sequence, k] : terminal_keys_) {
        if (pending_.starts_with(sequence)) {
            if (best.match != Match::Whole || sequence.size() > best.length)
                best = Decoded{Match::Whole, sequence.size(), forms::Event::key_press(k)};
        } else if (best.match == Match::None && sequence.starts_with(pending_)) {
            best.match = Match::Partial;
        }
    }
    return best;
}

KeyDecoder::Decoded KeyDecoder::character(std::size_t at) const {
    const auto byte = static_cast<unsigned char>(pending_[at]);
    if (byte < 0x80 || !utf8_) {
        switch (byte) {
            case '\r':
            case '\n':
                return {Match::Whole, 1, key(forms::Key::Enter)};
            case '\t':
                return {Match::Whole, 1, key(forms::Key::Tab)};
            case 8:
            case 127:
                return {Match::Whole, 1, key(forms::Key::Backspace)};
            case 12:  // Ctrl+L
                return {Match::Whole, 1, key(forms::Key::Redraw)};
            case forms::control_character('R'):  // a shortcut; other controls are dropped
                return {Match::Whole, 1, forms::Event::character(byte)};
            default:
                if (byte < 0x20) return {Match::Whole, 1, std::nullopt};
                return {Match::Whole, 1, high_character(byte)};
        }
    }
    const Decoded stray{Match::Whole, 1, stray_byte(byte)};
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 0;
    if (length == 0 || byte >= 0xF8) return stray;
    if (pending_.size() < at + length) return {Match::Partial, 0, std::nullopt};
    char32_t ch = byte & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(pending_[at + i]);
        if ((next & 0xC0) != 0x80) return stray;
        ch = (ch << 6) | (next & 0x3F);
    }
    // A character in more bytes than it needs is no character.
    constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (ch < least[length]) return stray;
    return {Match::Whole, length, high_character(ch)};
}

KeyDecoder::Decoded KeyDecoder::escape_sequence() const {
    const std::string_view p = pending_;
    if (p.size() < 2) return {Match::Partial, 0, std::nullopt};
    if (p[1] == 'O') {
        if (p.size() < 3) return {Match::Partial, 0, std::nullopt};
        return {Match::Whole, 3, key_of(letter_keys, p[2])};
    }
    if (p[1] != '[') {
        // Escape before Backspace is Alt+Backspace; before another Escape or a control
        // character it is Escape alone.
        const auto next = static_cast<unsigned char>(p[1]);
        if (is_backspace(next))
            return {Match::Whole, 2, forms::Event::key_press(forms::Key::Backspace, true)};
        if (next < 0x20) return {Match::Whole, 1, key(forms::Key::Escape)};
        Decoded alt = character(1);
        if (alt.match == Match::Whole) {
            ++alt.length;
            if (alt.event) alt.event->alt = true;
        }
        return alt;
    }
    if (p.size() < 3) return {Match::Partial, 0, std::nullopt};
    if (p[2] == 'M') {  // a mouse report: three bytes of button, column and row, each + 32
        if (p.size() < 6) return {Match::Partial, 0, std::nullopt};
        const int button = static_cast<unsigned char>(p[3]) - 32;
        const int col = static_cast<unsigned char>(p[4]) - 33;
        const int row = static_cast<unsigned char>(p[5]) - 33;
        if (!first_button_pressed(button)) return {Match::Whole, 6, std::nullopt};
        return {Match::Whole, 6, forms::Event::click(row, col)};
    }
    if (p[2] == '[') {  // the Linux console's F1 to F5 ("A" to "E")
        if (p.size() < 4) return {Match::Partial, 0, std::nullopt};
        return {Match::Whole, 4, p[3] == 'A' ? key(forms::Key::F1) : std::nullopt};
    }
    // ESC [ parameters intermediates final
    std::size_t end = 2;
    while (end < p.size() && p[end] >= 0x30 && p[end] <= 0x3F) ++end;
    const std::size_t parameters_end = end;
    while (end < p.size() && p[end] >= 0x20 && p[end] <= 0x2F) ++end;
    if (end == p.size()) return {Match::Partial, 0, std::nullopt};
    const char final_byte = p[end];
    if (final_byte < 0x40 || final_byte > 0x7E) return {Match::Whole, end, std::nullopt};
    const std::string_view parameters = p.substr(2, parameters_end - 2);
    const std::size_t length = end + 1;
    if (parameters.starts_with('<')) {  // a mouse report in the extended form
        const std::vector<int> n = numbers(parameters.substr(1));
        if (final_byte != 'M' || n.size() != 3 || !first_button_pressed(n[0]))
            return {Match::Whole, length, std::nullopt};
        return {Match::Whole, length, forms::Event::click(n[2] - 1, n[1] - 1)};
    }
    if (final_byte == '~')
        return {Match::Whole, length, key_of(tilde_keys, numbers(parameters)[0])};
    return {Match::Whole, length, key_of(letter_keys, final_byte)};
}

std::optional<forms::Event> KeyDecoder::next(bool complete) {
    while (!pending_.empty()) {
        Decoded decoded = terminal_key();
        if (decoded.match == Match::Partial && !complete) return std::nullopt;
        if (decoded.match != Match::Whole)
            decoded = pending_[0] == escape ? escape_sequence() : character(0);
        if (decoded.match == Match::Partial) {
            if (!complete) return std::nullopt;
            // Nothing more came: Escape alone, or a character cut short, which is dropped
            // unless it is a stray byte that means Alt with a letter.
            decoded =
                pending_[0] == escape
                    ? Decoded{Match::Whole, 1, key(forms::Key::Escape)}
                    : Decoded{Match::Whole, 1, stray_byte(static_cast<unsigned char>(pending_[0]))};
            if (pending_[0] == escape && pending_.size() > 1) {
                pending_.erase(0, 1);
                Decoded alt = character(0);
                if (alt.match == Match::Whole && alt.event &&
                    alt.event->key == forms::Key::Character) {
                    pending_.erase(0, alt.length);
                    alt.event->alt = true;
                    return alt.event;
                }
                return key(forms::Key::Escape);
            }
        }
        pending_.erase(0, decoded.length);
        if (decoded.event) return decoded.event;
    }
    return std::nullopt;
}

}  // namespace terminal
