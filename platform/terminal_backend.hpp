#pragma once
// The terminal backend: the terminal's capabilities from terminfo (ncurses), output and
// input of its own. Construction sets the terminal up; destruction, the signal handlers
// for SIGINT, SIGTERM and SIGHUP, and Ctrl+Z restore it; after SIGCONT it is set up again
// and redrawn at once. The 80 x 25 screen stands centred on a larger terminal.

#include <memory>

#include "platform/forms.hpp"

namespace forms {

class TerminalBackend : public Backend {
  public:
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void write_cells(const CellBuffer& screen) override;
    Event next_event() override;
    std::optional<Event> pending_event() override;
    void suspend() override;
    void resume() override;
    void ring_bell() override;
    void resend_screen() override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace forms
