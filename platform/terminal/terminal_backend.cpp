#include "platform/terminal/terminal_backend.hpp"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor.hpp"
#include "platform/files/descriptor_io.hpp"
#include "platform/files/process.hpp"
#include "platform/terminal/screen_view.hpp"
#include "platform/terminal/terminal_input.hpp"
#include "platform/terminal/terminal_output.hpp"

// After the others: terminfo's names are macros.
#include <term.h>

namespace terminal {

namespace {

using terminal::Look;
using terminal::TerminalCell;

// ---------------------------------------------------------------------------------------
// What the signal handlers need to give the terminal back: plain bytes and the settings
// found at the start, so that they do nothing a handler may not.

struct Restore {
    termios saved{};
    char leave[512] = {};  // the bytes that end the program's use of the screen
    std::size_t leave_length = 0;
    std::atomic<bool> in_use{false};
};
Restore restore;

int wake_pipe[2] = {-1, -1};  // signals wake the wait for input through it
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;

void write_all(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the terminal is gone: nothing left to tell it
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

// The restore must end even where the terminal takes no output (stopped by Ctrl+S before
// the program began, or a terminal that stopped reading): output is resumed first, and
// the bytes wait at most this long for room.
constexpr int restore_wait_ms = 1000;

void write_within(int fd, const char* bytes, std::size_t length) {
    while (length > 0) {
        pollfd room{fd, POLLOUT, 0};
        const int ready = ::poll(&room, 1, restore_wait_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (room.revents & (POLLERR | POLLHUP | POLLNVAL))) return;
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return;
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
}

void restore_terminal() {
    if (!restore.in_use.exchange(false)) return;
    ::tcflow(STDOUT_FILENO, TCOON);
    write_within(STDOUT_FILENO, restore.leave, restore.leave_length);
    // At once: waiting for the output to drain could wait for ever.
    ::tcsetattr(STDIN_FILENO, TCSANOW, &restore.saved);
}

void wake(char why) {
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t n = ::write(wake_pipe[1], &why, 1);
    errno = saved_errno;
}

// The signals that end the program restore the terminal through the process's last
// steps; these three leave it running.
constexpr int handled_signals[] = {SIGTSTP, SIGCONT, SIGWINCH};
struct sigaction previous_actions[std::size(handled_signals)];

extern "C" void stop_with_terminal_restored(int) {
    const int saved_errno = errno;
    restore_terminal();
    // Stopped here by the default action; SIGCONT carries on below.
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop, before;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    std::raise(SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &stop, &before);
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    std::signal(SIGTSTP, stop_with_terminal_restored);
    // Continued, or never stopped: where no shell does job control the stop is dropped.
    // Either way the terminal is taken again.
    continued = 1;
    wake('c');
    errno = saved_errno;
}

extern "C" void note_continue(int) {
    continued = 1;
    wake('c');
}

extern "C" void note_resize(int) {
    resized = 1;
    wake('r');
}

void install_signal_handlers() {
    for (std::size_t i = 0; i < std::size(handled_signals); ++i) {
        const int sig = handled_signals[i];
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_handler = sig == SIGTSTP   ? stop_with_terminal_restored
                            : sig == SIGCONT ? note_continue
                                             : note_resize;
        // A read interrupted by a resize or a continue is taken up again by the wait.
        action.sa_flags = SA_RESTART;
        ::sigaction(sig, &action, &previous_actions[i]);
    }
}

void restore_signal_handlers() {
    for (std::size_t i = 0; i < std::size(handled_signals); ++i)
        ::sigaction(handled_signals[i], &previous_actions[i], nullptr);
}

// ---------------------------------------------------------------------------------------
// terminfo

// A terminfo string without its padding ("$<5>"): nothing on a pseudo-terminal or a
// modern console needs it.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
    std::string text;
    for (const char* p = value; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        text += *p;
    }
    return text;
}

terminal::Capabilities read_capabilities() {
    terminal::Capabilities c;
    c.cup = capability("cup");
    c.cuu1 = capability("cuu1");
    c.cud1 = capability("cud1");
    c.cub1 = capability("cub1");
    c.cuf1 = capability("cuf1");
    c.cuu = capability("cuu");
    c.cud = capability("cud");
    c.cub = capability("cub");
    c.cuf = capability("cuf");
    c.hpa = capability("hpa");
    c.vpa = capability("vpa");
    c.cr = capability("cr");
    c.clear = capability("clear");
    c.el = capability("el");
    c.rep = capability("rep");
    c.sgr0 = capability("sgr0");
    c.bold = capability("bold");
    c.rev = capability("rev");
    c.smul = capability("smul");
    c.setaf = capability("setaf");
    c.setab = capability("setab");
    c.smacs = capability("smacs");
    c.rmacs = capability("rmacs");
    c.bce = tigetflag("bce") > 0;
    return c;
}

std::vector<std::pair<std::string, forms::Key>> terminal_keys() {
    return {{capability("kcuu1"), forms::Key::Up},     {capability("kcud1"), forms::Key::Down},
            {capability("kcub1"), forms::Key::Left},   {capability("kcuf1"), forms::Key::Right},
            {capability("kpp"), forms::Key::PageUp},   {capability("knp"), forms::Key::PageDown},
            {capability("khome"), forms::Key::Home},   {capability("kend"), forms::Key::End},
            {capability("kcbt"), forms::Key::BackTab}, {capability("kdch1"), forms::Key::Delete},
            {capability("kf10"), forms::Key::F10},     {capability("kent"), forms::Key::Enter},
            {capability("kf1"), forms::Key::F1},       {capability("kbs"), forms::Key::Backspace}};
}

// The line-drawing characters the forms use, with the terminal's line-drawing character
// for each (the double lines have none of their own) and a plain one for terminals
// without the set.
struct LineDrawing {
    char32_t ch;
    char set;
    char plain;
};
constexpr LineDrawing line_drawings[] = {
    {U'┌', 'l', '+'}, {U'┐', 'k', '+'}, {U'└', 'm', '+'}, {U'┘', 'j', '+'}, {U'─', 'q', '-'},
    {U'│', 'x', '|'}, {U'╔', 'l', '+'}, {U'╗', 'k', '+'}, {U'╚', 'm', '+'}, {U'╝', 'j', '+'},
    {U'═', 'q', '-'}, {U'║', 'x', '|'}, {U'░', 'a', ':'}, {U'█', '0', '#'}, {U'◄', ',', '<'},
    {U'►', '+', '>'}, {U'▲', '-', '^'}, {U'▼', '.', 'v'}};

std::string too_small_message(int cols, int rows) {
    return "Terminal too small: " + std::to_string(terminal::ScreenView::smallest_cols) + " x " +
           std::to_string(terminal::ScreenView::smallest_rows) + " needed, now " +
           std::to_string(cols) + " x " + std::to_string(rows);
}

// Why terminfo has no entry for the terminal, from setupterm's answer.
std::string no_terminal_description(int error) {
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') return "Cannot use the terminal (TERM is not set)";
    if (error == 1) return "Cannot use the terminal (it is a hardcopy terminal)";
    // The name is shown when it is plain text: it comes from outside.
    const std::string_view name = type;
    const bool plain = name.size() <= 64 && std::all_of(name.begin(), name.end(),
                                                        [](char c) { return c > ' ' && c < 0x7F; });
    if (!plain) return "Cannot use the terminal: TERM names an unknown terminal type";
    return "Cannot use the terminal: unknown terminal type \"" + std::string(name) + "\"";
}

// Whether the terminal is a window of GNU screen: the nearest of the program's forebears
// that runs a multiplexer is the screen whose process STY names (and not a tmux within).
bool inside_gnu_screen() {
    const char* sty = std::getenv("STY");
    if (sty == nullptr) return false;
    const long screen_pid = std::strtol(sty, nullptr, 10);
    if (screen_pid <= 1) return false;
    long pid = static_cast<long>(::getppid());
    for (int depth = 0; depth < 64 && pid > 1; ++depth) {
        if (pid == screen_pid) return true;
        const files::Descriptor fd(
            ::open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
        std::string stat;
        if (fd.get() < 0 || !files::read_all(fd.get(), stat, 4096)) return false;
        const std::size_t open = stat.find('(');
        const std::size_t close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) return false;
        if (stat.compare(open + 1, 4, "tmux") == 0) return false;
        // After the name: the state, then the parent's pid.
        pid = std::strtol(stat.c_str() + close + 3, nullptr, 10);
    }
    return false;
}

}  // namespace

struct TerminalBackend::State {
    enum class Colours { None, Eight, Sixteen } colours = Colours::None;
    bool utf8 = false;
    std::string acs_map;  // pairs: line-drawing letter, the terminal's character for it
    std::string enter;    // the bytes that set the terminal up for the forms
    std::string ring;     // rings the terminal's bell
    termios forms_settings{};
    std::unique_ptr<terminal::ScreenWriter> writer;
    std::unique_ptr<terminal::KeyDecoder> decoder;
    // Does nothing until the terminal is taken.
    const files::SignalExitStep restored_on_signal{restore_terminal};

    forms::CellBuffer latest;  // what the layer last asked for
    bool have_latest = false;  // the layer has drawn: there is a screen to show
    bool latest_sent = true;
    int rows = forms::screen_rows;
    int cols = forms::screen_cols;
    terminal::ScreenView view;  // the part of the screen the terminal shows
    bool too_small = false;
    // The shown part, as the writer takes it: never more than the screen, whatever size
    // the terminal reports.
    std::vector<TerminalCell> cells;
    std::string out;  // bytes waiting for the next look for input

    TerminalCell terminal_cell(const forms::Cell& cell) const;
    void show();
    void set_up();
    void read_size();
    void draw();
    void flush();
    std::optional<forms::Event> after_signal();
    std::optional<forms::Event> read(bool wait);
    std::optional<forms::Event> accepted(const forms::Event& event) const;
};

// The one place where the forms::palette's colours become the terminal's.
TerminalCell TerminalBackend::State::terminal_cell(const forms::Cell& cell) const {
    TerminalCell shown;
    const bool sixteen = colours == Colours::Sixteen;
    const auto number = [sixteen](forms::Colour colour) -> std::int16_t {
        switch (colour) {
            case forms::Colour::Black:
                return 0;
            case forms::Colour::LightGrey:
                break;
            case forms::Colour::BrightWhite:
                return sixteen ? 15 : 7;
            case forms::Colour::Blue:
                return 4;
        }
        return 7;
    };
    if (colours != Colours::None) {
        const forms::ColourPair pair =
            forms::palette(cell.focused && sixteen ? forms::Role::Focus : cell.role);
        shown.look.fg = number(pair.fg);
        shown.look.bg = number(pair.bg);
    }
    // Light on black (a list's selected entry) needs reverse video where there are no
    // colours. Without 16 colours focus is shown in reverse video; on such a light-on-black
    // cell that would bring back its neighbours' look, so there it turns bold.
    const bool light_on_black = forms::palette(cell.role).bg == forms::Colour::Black;
    if (light_on_black && colours == Colours::None) shown.look.attrs |= Look::reverse;
    if (cell.focused && !sixteen) shown.look.attrs |= light_on_black ? Look::bold : Look::reverse;
    if (cell.marked) shown.look.attrs |= Look::underline;

    shown.ch = cell.ch;
    if (!utf8) {
        const auto drawing = std::find_if(std::begin(line_drawings), std::end(line_drawings),
                                          [&](const LineDrawing& d) { return d.ch == cell.ch; });
        if (drawing != std::end(line_drawings)) {
            shown.ch = static_cast<unsigned char>(drawing->plain);
            for (std::size_t at = 0; at + 1 < acs_map.size(); at += 2) {
                if (acs_map[at] != drawing->set) continue;
                shown.ch = static_cast<unsigned char>(acs_map[at + 1]);
                shown.look.attrs |= Look::line_drawing;
                break;
            }
            return shown;
        }
    }
    // One cell each: a wide or unprintable character would shift the row.
    if (cell.ch > 0x7E && (!utf8 || ::wcwidth(static_cast<wchar_t>(cell.ch)) != 1)) shown.ch = U'?';
    if (cell.ch < 0x20) shown.ch = U'?';
    return shown;
}

void TerminalBackend::State::flush() {
    if (!latest_sent && !too_small) show();
    write_all(STDOUT_FILENO, out.data(), out.size());
    out.clear();
}

// Takes the terminal for the forms: its settings, the screen, keypad and mouse.
void TerminalBackend::State::set_up() {
    ::tcflow(STDOUT_FILENO, TCOON);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &forms_settings);
    restore.in_use = true;
    out += enter;
    read_size();
    draw();
}

void TerminalBackend::State::read_size() {
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        rows = size.ws_row;
        cols = size.ws_col;
    }
    view.set_terminal(rows, cols);
    too_small = view.too_small();
    const terminal::Area& area = view.area();
    writer->set_size(rows, cols, area);
    cells.assign(static_cast<std::size_t>(area.rows * area.cols), TerminalCell{});
}

// Only the cells that changed are sent.
void TerminalBackend::State::show() {
    latest_sent = true;
    view.follow(latest);
    const terminal::Area& area = view.area();
    for (int row = 0; row < area.rows; ++row) {
        for (int col = 0; col < area.cols; ++col) {
            const std::optional<char32_t> mark = view.mark_at(row, col);
            cells[static_cast<std::size_t>(row * area.cols + col)] =
                mark ? terminal_cell(forms::Cell{*mark, forms::Role::Focus, true, false})
                     : terminal_cell(latest.at(view.top() + row, view.left() + col));
        }
    }
    writer->update(cells, out);
}

// Everything again: the latest screen with the next output, or the message at once while
// the terminal is too small. Before the layer has drawn there is nothing to show.
void TerminalBackend::State::draw() {
    writer->invalidate();
    if (too_small)
        writer->message(too_small_message(cols, rows), out);
    else if (have_latest)
        latest_sent = false;
}

// What a resize or a continue asks for; a resize that leaves room for the forms is theirs
// to redraw.
std::optional<forms::Event> TerminalBackend::State::after_signal() {
    char why[64];
    while (::read(wake_pipe[0], why, sizeof why) > 0) {
    }
    if (continued) {
        continued = 0;
        resized = 0;
        set_up();
        return std::nullopt;
    }
    if (resized) {
        resized = 0;
        read_size();
        if (too_small) {
            draw();
            return std::nullopt;
        }
        writer->invalidate();
        return forms::Event::resize();
    }
    return std::nullopt;
}

// Clicks arrive at terminal cells; the forms take them at their own, and nothing reaches
// them while they cannot be seen.
std::optional<forms::Event> TerminalBackend::State::accepted(const forms::Event& event) const {
    // Ctrl+L also brings back the message of a terminal too small.
    if (too_small) return event.key == forms::Key::Redraw ? std::optional(event) : std::nullopt;
    if (event.kind != forms::Event::Kind::Click) return event;
    const std::optional<std::pair<int, int>> cell = view.screen_cell(event.row, event.col);
    if (!cell) return std::nullopt;
    return forms::Event::click(cell->first, cell->second);
}

std::optional<forms::Event> TerminalBackend::State::read(bool wait) {
    flush();
    constexpr int escape_delay_ms = 25;  // the rest of a sequence comes within it
    for (;;) {
        if (std::optional<forms::Event> event = decoder->next(false)) {
            if (std::optional<forms::Event> taken = accepted(*event)) return taken;
            continue;
        }
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
        const int timeout = decoder->waiting() ? escape_delay_ms : wait ? -1 : 0;
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            throw platform::FatalError(std::string("Cannot read the terminal: ") +
                                       std::strerror(errno));
        }
        if (fds[1].revents & POLLIN) {
            std::optional<forms::Event> event = after_signal();
            flush();
            if (event) return event;
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char bytes[256];
            const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (n > 0) {
                decoder->feed(std::string_view(bytes, static_cast<std::size_t>(n)));
                continue;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // A terminal that reads nothing any more has hung up: waiting would spin.
            throw platform::FatalError("The terminal has gone");
        }
        if (ready == 0 && decoder->waiting()) {
            if (std::optional<forms::Event> event = decoder->next(true))
                if (std::optional<forms::Event> taken = accepted(*event)) return taken;
            continue;
        }
        if (!wait) return std::nullopt;
    }
}

TerminalBackend::TerminalBackend() : state_(std::make_unique<State>()) {
    State& s = *state_;
    std::setlocale(LC_CTYPE, "");
    s.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != 0)
        throw platform::FatalError(no_terminal_description(error));
    // Forms need a cursor that can be put anywhere and a screen that can be cleared.
    if (capability("cup").empty() || capability("clear").empty())
        throw platform::FatalError("Cannot use the terminal (it cannot place the cursor)");
    if (::tcgetattr(STDIN_FILENO, &restore.saved) != 0)
        throw platform::FatalError("Cannot use the terminal (standard input is not one)");
    if (wake_pipe[0] < 0) {
        if (::pipe(wake_pipe) != 0)
            throw platform::FatalError(std::string("Cannot use the terminal: ") +
                                       std::strerror(errno));
        for (const int fd : wake_pipe) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }

    const int colours = tigetnum("colors");
    if (!capability("setaf").empty() && !capability("setab").empty() && colours >= 8)
        s.colours = colours >= 16 ? State::Colours::Sixteen : State::Colours::Eight;
    s.acs_map = capability("acsc");
    s.ring = capability("bel");
    if (s.ring.empty()) s.ring = "\a";

    // Keys as the terminal sends them in keypad mode; the mouse where the terminal reports
    // it, in the extended form that reaches past column 223 where it can. GNU screen
    // holds Escape back until the next key while a program takes the mouse, so there the
    // mouse is left alone.
    const bool mouse = !capability("kmous").empty() && !inside_gnu_screen();
    s.enter = capability("smcup") + capability("smkx") + capability("civis") +
              (mouse ? "\x1b[?1000h\x1b[?1006h" : "");
    // What was drawn is cleared before the alternate screen is left: where there is none
    // (GNU screen by default) or it keeps rows a resize added (tmux), the frame would
    // stay under the shell's prompt.
    std::string leave = (mouse ? "\x1b[?1006l\x1b[?1000l" : "") + capability("sgr0") +
                        capability("rmacs") + capability("cnorm") + capability("rmkx") +
                        capability("clear");
    if (!capability("smcup").empty()) leave += capability("rmcup");
    leave.resize(std::min(leave.size(), sizeof restore.leave));
    std::copy(leave.begin(), leave.end(), restore.leave);
    restore.leave_length = leave.size();

    s.forms_settings = restore.saved;
    s.forms_settings.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // No flow control: Ctrl+S would stop the output, and with it every way out.
    s.forms_settings.c_iflag &= static_cast<tcflag_t>(~(ICRNL | INLCR | IGNCR | IXON | IXOFF));
    // A line feed moves straight down, as the writer counts on.
    s.forms_settings.c_oflag &= static_cast<tcflag_t>(~ONLCR);
    s.forms_settings.c_cc[VMIN] = 1;
    s.forms_settings.c_cc[VTIME] = 0;

    const TerminalCell surround =
        s.terminal_cell(forms::Cell{U' ', forms::Role::Desktop, false, false});
    s.writer = std::make_unique<terminal::ScreenWriter>(read_capabilities(), surround.look);
    s.decoder = std::make_unique<terminal::KeyDecoder>(terminal_keys(), s.utf8);

    install_signal_handlers();
    s.set_up();
}

TerminalBackend::~TerminalBackend() {
    restore_terminal();
    restore_signal_handlers();
}

// The screen goes out when input is next looked for, so the several updates one event
// may make reach the terminal as one.
void TerminalBackend::write_cells(const forms::CellBuffer& screen) {
    state_->latest = screen;
    state_->have_latest = true;
    state_->latest_sent = false;
}

forms::Event TerminalBackend::next_event() {
    return *state_->read(true);
}

std::optional<forms::Event> TerminalBackend::pending_event() {
    return state_->read(false);
}

void TerminalBackend::flush() {
    state_->flush();
}

void TerminalBackend::ring_bell() {
    state_->out += state_->ring;
}

void TerminalBackend::resend_screen() {
    state_->draw();
}

// As for Ctrl+Z: the terminal as the forms found it while `work` runs, then theirs again.
void TerminalBackend::suspend_while(const std::function<void()>& work) {
    state_->flush();
    restore_terminal();
    struct TakenAgain {
        State& state;
        ~TakenAgain() {
            state.set_up();
            state.flush();
        }
    } taken_again{*state_};
    work();
}

}  // namespace terminal
