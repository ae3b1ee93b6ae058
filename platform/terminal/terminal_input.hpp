#pragma once
// What the terminal backend reads: the bytes from the terminal turned into keys and
// clicks. The terminal's own key strings (terminfo) are understood, and so are the
// sequences xterm-like terminals and multiplexers send whatever the terminal type says.
// Alt with a letter comes either as Escape and the letter or as the letter with the eighth
// bit set (one byte, or that character in UTF-8).

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/forms/backend.hpp"

namespace terminal {

class KeyDecoder {
  public:
    // `terminal_keys`: the terminal's own strings for keys, tried before the common ones.
    // `utf8`: characters arrive in UTF-8, else one byte each.
    KeyDecoder(std::vector<std::pair<std::string, forms::Key>> terminal_keys, bool utf8);

    void feed(std::string_view bytes);
    // The next key or click (a click at a terminal cell, from 0). With `complete`, no more
    // bytes are coming soon, so what could still begin a longer sequence is taken as it
    // stands (Escape alone, Escape and a character as Alt with it).
    std::optional<forms::Event> next(bool complete);
    // Bytes are waiting that may begin a longer sequence.
    bool waiting() const { return !pending_.empty(); }

  private:
    enum class Match { None, Partial, Whole };
    struct Decoded {
        Match match = Match::None;
        std::size_t length = 0;
        std::optional<forms::Event> event;  // none for a sequence understood and ignored
    };
    Decoded terminal_key() const;
    Decoded escape_sequence() const;
    Decoded character(std::size_t at) const;

    std::vector<std::pair<std::string, forms::Key>> terminal_keys_;
    bool utf8_;
    std::string pending_;
};

}  // namespace terminal
