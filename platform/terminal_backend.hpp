#pragma once
// The terminal backend on ncurses (wide-character build). Construction sets the terminal
// up; destruction, and the signal handlers for SIGINT, SIGTERM and SIGHUP, restore it.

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

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace forms
