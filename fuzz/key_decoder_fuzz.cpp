// The terminal's key decoder on arbitrary bytes, as a terminal or someone typing could send
// them: the bytes decode to the same keys and clicks whether they arrive at once or in
// pieces, and once nothing more comes every byte has been taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/terminal_input.hpp"

namespace {

using forms::Key;

// The terminal's own strings as terminfo gives them for two common types: vt100 and xterm
// (keypad mode).
std::vector<std::pair<std::string, Key>> terminal_keys(bool xterm) {
    if (!xterm)
        return {{"\x1bOA", Key::Up},      {"\x1bOB", Key::Down}, {"\x1bOD", Key::Left},
                {"\x1bOC", Key::Right},   {"\x1bOx", Key::F10},  {"\x1bOP", Key::F1},
                {"\x7f", Key::Backspace}, {"\x1bOM", Key::Enter}};
    return {{"\x1bOA", Key::Up},      {"\x1bOB", Key::Down},    {"\x1bOD", Key::Left},
            {"\x1bOC", Key::Right},   {"\x1b[5~", Key::PageUp}, {"\x1b[6~", Key::PageDown},
            {"\x1bOH", Key::Home},    {"\x1bOF", Key::End},     {"\x1b[Z", Key::BackTab},
            {"\x1b[3~", Key::Delete}, {"\x1b[21~", Key::F10},   {"\x1bOM", Key::Enter},
            {"\x1bOP", Key::F1},      {"\x08", Key::Backspace}};
}

std::string describe(const forms::Event& e) {
    return std::to_string(static_cast<int>(e.kind)) + "," +
           std::to_string(static_cast<int>(e.key)) + "," +
           std::to_string(static_cast<unsigned long>(e.ch)) + "," + (e.alt ? "a" : "") + "," +
           std::to_string(e.row) + "," + std::to_string(e.col) + ";";
}

// What the decoder gives while more may come, then once nothing more comes.
void drain(terminal::KeyDecoder& decoder, bool complete, std::string& seen) {
    while (const auto event = decoder.next(complete)) {
        // A key, a click or nothing: a resize never comes from the bytes.
        if (event->kind == forms::Event::Kind::Resize) __builtin_trap();
        seen += describe(*event);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the locale, the terminal type and the size of the pieces.
    const bool utf8 = data[0] & 1U;
    const bool xterm = data[0] & 2U;
    const std::size_t piece = 1 + (data[0] >> 2);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    terminal::KeyDecoder whole(terminal_keys(xterm), utf8);
    whole.feed(bytes);
    std::string at_once;
    drain(whole, false, at_once);
    drain(whole, true, at_once);
    if (whole.waiting()) __builtin_trap();

    terminal::KeyDecoder pieces(terminal_keys(xterm), utf8);
    std::string in_pieces;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pieces.feed(bytes.substr(at, piece));
        drain(pieces, false, in_pieces);
    }
    drain(pieces, true, in_pieces);
    if (pieces.waiting() || in_pieces != at_once) __builtin_trap();
    return 0;
}
