#pragma once
// A program running in a terminal of its own under tmux, for end-to-end tests: keys go in
// by send-keys, the screen comes out by capture-pane. Each session has its own tmux server,
// ended and its socket removed when the session ends, or soon after the test process ends
// without ending it (killed at its timeout).

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace test_support {

class TmuxSession {
  public:
    // Starts `command` (a shell command line) in `directory` on a cols x rows terminal.
    TmuxSession(const std::filesystem::path& directory, const std::string& command, int cols = 80,
                int rows = 25);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Key names as tmux send-keys takes them ("Enter", "Tab", "M-b", "Right", ...).
    void keys(const std::vector<std::string>& keys) const;
    std::string screen() const;
    // The screen with its colours and attributes as terminal escape sequences.
    std::string screen_with_attributes() const;
    // Polls the screen until it shows `text`; false when the timeout passes first.
    bool wait_for(const std::string& text,
                  std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    // Polls the screen until it no longer shows `text`; false when the timeout passes first.
    bool wait_until_gone(const std::string& text,
                         std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    // What tmux knows of the pane, by its format ("#{alternate_on}"), without the line end.
    std::string pane_format(const std::string& format) const;
    void resize(int cols, int rows) const;
    // Where the session's tmux server listens.
    const std::string& socket() const { return socket_; }
    // From now on every bell the program rings adds a line to `file`.
    void note_bells(const std::filesystem::path& file) const;
    // Writes `bytes` on the pane's terminal from outside the program, as another program
    // writing there would.
    void write_to_terminal(const std::string& bytes) const;

  private:
    bool wait_until(const std::string& text, bool shown, std::chrono::milliseconds timeout) const;
    std::string socket_;
    int watch_fd_ = -1;  // its end tells the watchdog that the session was ended here
};

// Waits until recsheet has printed into the file `sheet`: the file holds something and the
// PRINT.FIL beside it is gone. False when the timeout passes first.
bool wait_for_printed_sheet(const std::filesystem::path& sheet,
                            std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Runs a program with arguments (no shell) and returns what it wrote on standard output.
std::string run_program_output(const std::vector<std::string>& argv);

// A terminal type and height that a table of tmux tests runs foundry in (80 columns).
struct Terminal {
    const char* term;
    int rows;
};
void PrintTo(const Terminal& terminal, std::ostream* out);
// The case's name in such a table: "xterm_256color_25".
std::string test_name_of(const Terminal& terminal);

}  // namespace test_support
