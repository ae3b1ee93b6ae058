#pragma once
// The terminal backend: the terminal's capabilities from terminfo (ncurses), output and
// input of its own. Construction sets the terminal up; destruction, every signal that ends
// the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals) and Ctrl+Z restore
// it; after SIGCONT it is set up again and redrawn at once. The 80 x 25 screen stands centred on a
// larger terminal.

#include <memory>

#include "platform/forms/backend.hpp"
#include "platform/forms/cells.hpp"

namespace terminal {

class TerminalBackend : public forms::Backend {
  public:
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void write_cells(const forms::CellBuffer& screen) override;
    forms::Event next_event() override;
    std::optional<forms::Event> pending_event() override;
    void flush() override;
    void ring_bell() override;
    void resend_screen() override;
    void suspend_while(const std::function<void()>& work) override;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace terminal
