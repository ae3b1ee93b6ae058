#include "platform/terminal_backend.hpp"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstring>
#include <cwchar>
#include <string>

#include "platform/fatal_error.hpp"

namespace forms {

namespace {

// ---------------------------------------------------------------------------------------
// Undo steps: each part of the terminal set-up pushes the step that takes it back. They
// run in reverse order on destruction and from the signal handlers, each at most once.

using UndoStep = void (*)();
constexpr int max_undo_steps = 4;
UndoStep undo_steps[max_undo_steps];
std::atomic<int> undo_count{0};

void push_undo(UndoStep step) {
    const int n = undo_count.load();
    undo_steps[n] = step;
    undo_count.store(n + 1);
}

void run_undo_steps() {
    for (int n = undo_count.exchange(0); n > 0; --n) undo_steps[n - 1]();
}

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous_actions[3];

void restore_signal_handlers() {
    for (int i = 0; i < 3; ++i) sigaction(handled_signals[i], &previous_actions[i], nullptr);
}

void end_curses() {
    endwin();
}

extern "C" void restore_and_reraise(int sig) {
    run_undo_steps();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void install_signal_handlers() {
    struct sigaction action {};
    action.sa_handler = restore_and_reraise;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 3; ++i) sigaction(handled_signals[i], &action, &previous_actions[i]);
}

// The screen needs 80 columns; 24 rows do, since the 25th holds only a bottom frame line.
constexpr int needed_rows = screen_rows - 1;

const cchar_t* line_drawing(char32_t ch) {
    switch (ch) {
        case U'┌':
            return WACS_ULCORNER;
        case U'┐':
            return WACS_URCORNER;
        case U'└':
            return WACS_LLCORNER;
        case U'┘':
            return WACS_LRCORNER;
        case U'─':
            return WACS_HLINE;
        case U'│':
            return WACS_VLINE;
        case U'╔':
            return WACS_D_ULCORNER;
        case U'╗':
            return WACS_D_URCORNER;
        case U'╚':
            return WACS_D_LLCORNER;
        case U'╝':
            return WACS_D_LRCORNER;
        case U'═':
            return WACS_D_HLINE;
        case U'║':
            return WACS_D_VLINE;
        case U'░':
            return WACS_CKBOARD;
        case U'█':
            return WACS_BLOCK;
        case U'◄':
            return WACS_LARROW;
        case U'►':
            return WACS_RARROW;
        case U'▲':
            return WACS_UARROW;
        case U'▼':
            return WACS_DARROW;
        default:
            return nullptr;
    }
}

}  // namespace

struct TerminalBackend::State {
    SCREEN* screen = nullptr;
    bool utf8 = false;
    enum class Colours { None, Eight, Sixteen } colours = Colours::None;
    CellBuffer latest;  // what the layer last asked for
    CellBuffer shown;   // what the terminal shows
    bool shown_valid = false;
    bool too_small = false;
    std::optional<Event> held;  // a key read after Escape that was not a letter

    short pair_for(Role role, bool highlight) const;
    void put(int row, int col, const Cell& cell) const;
    void draw_too_small() const;
    bool check_size();
    std::optional<Event> read(bool wait);
    std::optional<Event> translate(wint_t ch, int kind);
};

namespace {
short colour_number(Colour colour, bool sixteen) {
    switch (colour) {
        case Colour::Black:
            return COLOR_BLACK;
        case Colour::LightGrey:
            break;
        case Colour::BrightWhite:
            return sixteen ? COLOR_WHITE + 8 : COLOR_WHITE;
        case Colour::Blue:
            return COLOR_BLUE;
    }
    return COLOR_WHITE;
}

// One pair for every two colours of the palette, so roles that look alike share a pair
// and the terminal sees no colour change between them.
short pair_number(ColourPair colours) {
    return static_cast<short>(1 + static_cast<int>(colours.fg) * colour_count +
                              static_cast<int>(colours.bg));
}
}  // namespace

// A cell's colours: its role's, or the Focus role's for a highlighted cell.
short TerminalBackend::State::pair_for(Role role, bool highlight) const {
    if (colours == Colours::None) return 0;
    const ColourPair look = palette(highlight ? Role::Focus : role);
    // The dialogs' look is the terminal's normal pair: it needs no colour change on the
    // way in, and curses' return to normal after each update costs nothing when the
    // update ends in it.
    if (look == palette(Role::Dialog)) return 0;
    return pair_number(look);
}

void TerminalBackend::State::put(int row, int col, const Cell& cell) const {
    const bool sixteen = colours == Colours::Sixteen;
    attr_t attr = A_NORMAL;
    // Light on black (a list's selected entry) needs reverse video where there are no
    // colours. Without 16 colours focus is shown in reverse video; on such a light-on-black
    // cell that would bring back its neighbours' look, so there it turns bold.
    const bool light_on_black = palette(cell.role).bg == Colour::Black;
    if (light_on_black && colours == Colours::None) attr |= A_REVERSE;
    if (cell.focused && !sixteen) attr |= light_on_black ? A_BOLD : A_REVERSE;
    if (cell.marked) attr |= A_UNDERLINE;
    const short pair = pair_for(cell.role, cell.focused && sixteen);
    cchar_t out;
    if (const cchar_t* glyph = utf8 ? nullptr : line_drawing(cell.ch)) {
        out = *glyph;
        wchar_t text[CCHARW_MAX + 1];
        attr_t glyph_attr = 0;
        short glyph_pair = 0;
        getcchar(glyph, text, &glyph_attr, &glyph_pair, nullptr);
        setcchar(&out, text, attr | glyph_attr, pair, nullptr);
    } else {
        wchar_t text[2] = {static_cast<wchar_t>(cell.ch), L'\0'};
        // One cell each: a wide or unprintable character would shift the row.
        if (cell.ch > 0x7E && (!utf8 || ::wcwidth(text[0]) != 1)) text[0] = L'?';
        setcchar(&out, text, attr, pair, nullptr);
    }
    mvadd_wch(row, col, &out);
}

void TerminalBackend::State::draw_too_small() const {
    erase();
    const std::string message = "Terminal too small: 80 x 25 needed";
    const int width = std::min<int>(static_cast<int>(message.size()), COLS);
    mvaddnstr(LINES / 2, std::max(0, (COLS - width) / 2), message.c_str(), width);
    refresh();
}

// True when the size changed between fitting and not fitting, or while it fits.
bool TerminalBackend::State::check_size() {
    too_small = COLS < screen_cols || LINES < needed_rows;
    shown_valid = false;
    if (too_small) {
        draw_too_small();
        return false;
    }
    erase();
    return true;
}

std::optional<Event> TerminalBackend::State::translate(wint_t ch, int kind) {
    if (kind == KEY_CODE_YES) {
        switch (ch) {
            case KEY_UP:
                return Event::key_press(Key::Up);
            case KEY_DOWN:
                return Event::key_press(Key::Down);
            case KEY_LEFT:
                return Event::key_press(Key::Left);
            case KEY_RIGHT:
                return Event::key_press(Key::Right);
            case KEY_PPAGE:
                return Event::key_press(Key::PageUp);
            case KEY_NPAGE:
                return Event::key_press(Key::PageDown);
            case KEY_HOME:
                return Event::key_press(Key::Home);
            case KEY_END:
                return Event::key_press(Key::End);
            case KEY_BTAB:
                return Event::key_press(Key::BackTab);
            case KEY_ENTER:
                return Event::key_press(Key::Enter);
            case KEY_BACKSPACE:
                return Event::key_press(Key::Backspace);
            case KEY_DC:
                return Event::key_press(Key::Delete);
            case KEY_F(10):
                return Event::key_press(Key::F10);
            case KEY_RESIZE:
                // Every resize redraws everything; while too small only the message shows.
                if (!check_size()) return std::nullopt;
                return Event::resize();
            case KEY_MOUSE: {
                MEVENT mouse;
                if (getmouse(&mouse) != OK) return std::nullopt;
                if (!(mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED))) return std::nullopt;
                if (mouse.y >= screen_rows || mouse.x >= screen_cols) return std::nullopt;
                return Event::click(mouse.y, mouse.x);
            }
            default:
                return std::nullopt;
        }
    }
    switch (ch) {
        case L'\r':
        case L'\n':
            return Event::key_press(Key::Enter);
        case L'\t':
            return Event::key_press(Key::Tab);
        case 8:
        case 127:
            return Event::key_press(Key::Backspace);
        case 27: {
            // Escape followed at once by a character is that character with Alt.
            wint_t next = 0;
            timeout(ESCDELAY);
            const int next_kind = get_wch(&next);
            timeout(-1);
            if (next_kind == OK && next >= 0x20 && next != 0x7F)
                return Event::character(static_cast<char32_t>(next), true);
            if (next_kind != ERR) held = translate(next, next_kind);
            return Event::key_press(Key::Escape);
        }
        default:
            if (ch < 0x20) return std::nullopt;
            return Event::character(static_cast<char32_t>(ch));
    }
}

std::optional<Event> TerminalBackend::State::read(bool wait) {
    // The screen goes out when input is next looked for, so the several updates one event
    // may make reach the terminal as one.
    doupdate();
    if (held) {
        std::optional<Event> event = held;
        held.reset();
        return event;
    }
    for (;;) {
        timeout(wait ? -1 : 0);
        wint_t ch = 0;
        const int kind = get_wch(&ch);
        timeout(-1);
        if (kind == ERR) {
            if (!wait) return std::nullopt;
            continue;  // interrupted by a signal
        }
        std::optional<Event> event = translate(ch, kind);
        // Nothing reaches the forms while they cannot be seen.
        if (event && (!too_small || event->kind == Event::Kind::Resize)) return event;
        if (!wait && !held) return std::nullopt;
    }
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
    std::setlocale(LC_CTYPE, "");
    state_->utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    state_->screen = newterm(nullptr, stdout, stdin);
    if (!state_->screen) throw platform::FatalError("Cannot use the terminal (is TERM set?)");
    push_undo(end_curses);
    install_signal_handlers();
    push_undo(restore_signal_handlers);

    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Home and End in both common encodings: terminal multiplexers send the "~" form even
    // when the terminal type names an xterm, which expects another.
    for (const char* home : {"\033[1~", "\033[H", "\033OH"}) define_key(home, KEY_HOME);
    for (const char* end : {"\033[4~", "\033[F", "\033OF"}) define_key(end, KEY_END);
    curs_set(0);
    leaveok(stdscr, TRUE);  // the cursor is hidden: no moving it back after each update
    set_escdelay(25);
    mouseinterval(0);
    mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED, nullptr);
    if (has_colors() && start_color() == OK && COLOR_PAIRS > 16) {
        state_->colours = COLORS >= 16 ? State::Colours::Sixteen : State::Colours::Eight;
        const bool sixteen = state_->colours == State::Colours::Sixteen;
        const ColourPair normal = palette(Role::Dialog);
        assume_default_colors(colour_number(normal.fg, sixteen), colour_number(normal.bg, sixteen));
        for (int fg = 0; fg < colour_count; ++fg) {
            for (int bg = 0; bg < colour_count; ++bg) {
                const ColourPair pair{static_cast<Colour>(fg), static_cast<Colour>(bg)};
                init_pair(pair_number(pair), colour_number(pair.fg, sixteen),
                          colour_number(pair.bg, sixteen));
            }
        }
    }
    state_->check_size();
}

TerminalBackend::~TerminalBackend() {
    run_undo_steps();
    if (state_->screen) delscreen(state_->screen);
}

void TerminalBackend::write_cells(const CellBuffer& screen) {
    State& s = *state_;
    s.latest = screen;
    if (s.too_small) return;
    const int rows = std::min(LINES, screen_rows);
    // Only the cells that changed are handed to curses; they go out on the next read.
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < screen_cols; ++col) {
            const Cell& cell = screen.at(row, col);
            if (s.shown_valid && s.shown.at(row, col) == cell) continue;
            s.put(row, col, cell);
            s.shown.at(row, col) = cell;
        }
    }
    s.shown_valid = true;
    wnoutrefresh(stdscr);
}

Event TerminalBackend::next_event() {
    return *state_->read(true);
}

std::optional<Event> TerminalBackend::pending_event() {
    return state_->read(false);
}

void TerminalBackend::suspend() {
    def_prog_mode();
    endwin();
}

void TerminalBackend::ring_bell() {
    beep();
}

void TerminalBackend::resume() {
    reset_prog_mode();
    clearok(curscr, TRUE);
    state_->check_size();
    write_cells(state_->latest);
}

}  // namespace forms
