// The terminal backend's key decoder: the sequences of xterm-like terminals, multiplexers
// and the Linux console, and the terminal's own, whether they arrive whole or a byte at a
// time.
#include "platform/terminal/terminal_input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forms::Event;
using forms::Key;

std::string describe(const Event& e) {
    if (e.kind == Event::Kind::Click)
        return "click " + std::to_string(e.row) + "," + std::to_string(e.col);
    const std::string alt = e.alt ? "alt " : "";
    if (e.key == Key::Character)
        return alt + (e.ch < 0x80 ? std::string(1, static_cast<char>(e.ch))
                                  : "U+" + std::to_string(static_cast<int>(e.ch)));
    static const char* const names[] = {"",     "enter", "escape", "tab",  "backtab", "up",
                                        "down", "left",  "right",  "pgup", "pgdn",    "home",
                                        "end",  "f10",   "bksp",   "del",  "f1",      "redraw"};
    return alt + names[static_cast<int>(e.key)];
}

// The decoder's events, at most one for each byte fed and one more: a decoder that stops
// taking its input fails the test at once instead of looping.
class Events {
  public:
    explicit Events(terminal::KeyDecoder& decoder) : decoder_(decoder) {}
    void feed(const std::string& bytes) {
        decoder_.feed(bytes);
        left_ += bytes.size();
    }
    // What the input so far makes; once nothing more comes, with `complete`.
    std::string take(bool complete) {
        std::string out;
        for (bool last : {false, true}) {
            if (last && !complete) break;
            while (const auto event = decoder_.next(last)) {
                if (left_ == 0) {
                    ADD_FAILURE() << "more events than bytes, after " << out;
                    return out;
                }
                --left_;
                out += describe(*event) + ";";
            }
        }
        return out;
    }

  private:
    terminal::KeyDecoder& decoder_;
    std::size_t left_ = 1;
};

// The terminal's own strings, as terminfo gives them for vt100.
std::vector<std::pair<std::string, Key>> vt100_keys() {
    return {{"\x1bOA", Key::Up}, {"\x1bOx", Key::F10}, {"\x7f", Key::Backspace}};
}

// The bytes decode to `events` whether they arrive at once or a byte at a time.
void expect_events(const std::string& bytes, bool utf8, const std::string& events) {
    SCOPED_TRACE(testing::PrintToString(bytes) + (utf8 ? " in UTF-8" : " in one byte each"));
    terminal::KeyDecoder whole_decoder(vt100_keys(), utf8);
    Events whole(whole_decoder);
    whole.feed(bytes);
    EXPECT_EQ(whole.take(true), events);

    terminal::KeyDecoder bytewise_decoder(vt100_keys(), utf8);
    Events bytewise(bytewise_decoder);
    std::string seen;
    for (const char byte : bytes) {
        bytewise.feed(std::string(1, byte));
        seen += bytewise.take(false);
    }
    EXPECT_EQ(seen + bytewise.take(true), events);
}

TEST(KeyDecoder, SequencesWholeOrByteByByte) {
    const struct {
        std::string bytes;
        std::string events;
    } cases[] = {
        // Arrows in both cursor-key modes, and with a modifier.
        {"\x1b[A\x1b[B\x1b[C\x1b[D", "up;down;right;left;"},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", "up;down;right;left;"},
        {"\x1b[1;5C", "right;"},
        // Home and End in every common encoding.
        {"\x1b[H\x1bOH\x1b[1~\x1b[7~", "home;home;home;home;"},
        {"\x1b[F\x1bOF\x1b[4~\x1b[8~", "end;end;end;end;"},
        {"\x1b[5~\x1b[6~\x1b[3~\x1b[21~\x1b[Z", "pgup;pgdn;del;f10;backtab;"},
        // Understood and not used: Insert, F5 (xterm and the Linux console's).
        {"\x1b[2~a\x1b[15~b\x1b[[Ec", "a;b;c;"},
        // F1 as xterm, rxvt and the Linux console send it.
        {"\x1bOP\x1b[11~\x1b[[A\x1b[P", "f1;f1;f1;f1;"},
        // The terminal's own F10 for vt100, beside the common one.
        {"\x1bOx\x1b[21~", "f10;f10;"},
        // Escape alone, Escape and a letter (Alt), Escape before a control or a sequence.
        {"\x1b", "escape;"},
        {"\x1b"
         "f",
         "alt f;"},
        {"\x1b\r", "escape;enter;"},
        {"\x1b\x1b[A", "escape;up;"},
        // Escape and one byte that could begin a sequence or a character, and then nothing.
        {"\x1bO", "alt O;"},
        {"\x1b[", "alt [;"},
        {"\x1b\xc3", "escape;alt C;"},
        {"\r\n\t\x7f\x08", "enter;enter;tab;bksp;bksp;"},
        // Escape before Backspace (DEL or BS) is Alt+Backspace.
        {"\x1b\x7f\x1b\x08", "alt bksp;alt bksp;"},
        // Ctrl+L asks for the screen again; Ctrl+R is passed on as its control character;
        // other control characters are dropped.
        {"\x01x\x0c\x12", "x;redraw;\x12;"},
        {"\xc2\xb1\xe2\x96\x88", "U+177;U+9608;"},
        {"\x1b\xc2\xb1", "alt U+177;"},
        // Clicks of the first button in both mouse reports, from 0; release, wheel and
        // other buttons are not clicks.
        {"\x1b[M !!\x1b[M#!!\x1b[M\"!!", "click 0,0;"},
        {"\x1b[<0;11;4M\x1b[<0;11;4m\x1b[<64;1;1M\x1b[<2;5;5M", "click 3,10;"},
        {"\x1b[<0;230;40M", "click 39,229;"},
        // A report and the keys typed right after it.
        {"\x1b[M !!ab\x1b[<0;11;4Mcd", "click 0,0;a;b;click 3,10;c;d;"},
        // An unknown sequence is swallowed whole, its intermediate bytes (space to "/") and
        // its final byte ("@" to "~") included.
        {"\x1b[?1;2$yz", "z;"},
        {"\x1b[ qa\x1b[1/qb\x1b[@c", "a;b;c;"},
    };
    for (const auto& c : cases) expect_events(c.bytes, true, c.events);
}

// Alt+B as terminals send it: Escape first, the eighth bit set in one byte (a locale that is
// not UTF-8, or a terminal that sends the byte as it stands), or that character in UTF-8.
TEST(KeyDecoder, AltWithALetterInEveryForm) {
    const struct {
        std::string bytes;
        bool utf8;
        std::string events;
    } cases[] = {
        {"\x1b"
         "b\x1b"
         "B",
         true, "alt b;alt B;"},
        {"\xe2\xc2\xe1\xfa\xc1\xda", false, "alt b;alt B;alt a;alt z;alt A;alt Z;"},
        {"\xc3\xa2\xc3\x82", true, "alt b;alt B;"},
        // The lone byte where the locale is UTF-8: alone, or before the next key.
        {"\xe2", true, "alt b;"},
        {"\xe2x", true, "alt b;x;"},
        {"\xc2\x1b[A", true, "alt B;up;"},
        // 0xC1 0x81 would be "A" in more bytes than it needs: the lone 0xC1, Alt+A.
        {"\xc1\x81", true, "alt A;"},
        // Not a letter with the eighth bit: the character itself (± £ à), or nothing for a
        // lone byte; beyond one byte no character is Alt.
        {"\xb1\xa3\xe0", false, "U+177;U+163;U+224;"},
        {"\xc2\xb1\xc2\xa3\xc3\xa0\xc4\x81", true, "U+177;U+163;U+224;U+257;"},
        // Alt+Backspace with the eighth bit: DEL or BS plus 0x80, alone or in UTF-8.
        {"\xff\x88", false, "alt bksp;alt bksp;"},
        {"\xc3\xbf\xc2\x88", true, "alt bksp;alt bksp;"},
        {"\xb1\xdb", true, ""},
    };
    for (const auto& c : cases) expect_events(c.bytes, c.utf8, c.events);
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
    terminal::KeyDecoder decoder({}, true);
    Events events(decoder);
    events.feed("\x1b[5");
    EXPECT_EQ(events.take(false), "");
    EXPECT_TRUE(decoder.waiting());
    events.feed("~");
    EXPECT_EQ(events.take(true), "pgup;");
    EXPECT_FALSE(decoder.waiting());
}

}  // namespace
