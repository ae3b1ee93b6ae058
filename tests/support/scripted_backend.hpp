#pragma once
// A backend for tests: a queue of keys, clicks and checks, and an in-memory 80 by 25
// screen that tests read as text and query for roles, colours and focus.

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/forms/backend.hpp"

namespace forms {

// Thrown by next_event when the script has run out while a form still waits for input.
struct ScriptEnded : std::runtime_error {
    ScriptEnded() : std::runtime_error("scripted events ran out") {}
};

class ScriptedBackend : public Backend {
  public:
    // Queue input; everything runs through the real event loop in order.
    ScriptedBackend& key(Key k, int times = 1);
    ScriptedBackend& character(char32_t c, bool alt = false);
    ScriptedBackend& press(const Event& event);       // any event as it stands (Alt+Backspace)
    ScriptedBackend& text(const std::string& ascii);  // one character event per byte
    ScriptedBackend& click(int row, int col);         // screen cell
    ScriptedBackend& resize();
    // Runs `check` when the loop asks for the next event at this point of the script
    // (the screen is up to date then); it may queue more events.
    ScriptedBackend& then(std::function<void()> check);
    // An event the user typed ahead: one pass of pending events (Ui::do_events) takes it
    // while it is first in the queue. Other queued events model a user who waits for
    // each screen, so pending_event() does not hand them out.
    ScriptedBackend& type_ahead(const Event& event);

    bool idle() const { return queue_.empty(); }

    // The screen as last written.
    const CellBuffer& screen() const { return screen_; }
    std::string line(int row) const;  // trailing blanks kept
    std::string snapshot() const;     // 25 lines, trailing blanks removed, '\n' after each
    Role role_at(int row, int col) const { return screen_.at(row, col).role; }
    Colour fg_at(int row, int col) const { return palette(role_at(row, col)).fg; }
    Colour bg_at(int row, int col) const { return palette(role_at(row, col)).bg; }
    bool focus_at(int row, int col) const { return screen_.at(row, col).focused; }
    // Finds `text` on the screen; {-1, -1} when it is not there.
    std::pair<int, int> find(const std::string& text) const;

    // Backend
    void write_cells(const CellBuffer& screen) override;
    Event next_event() override;
    std::optional<Event> pending_event() override;
    void flush() override { ++flushes_; }
    void ring_bell() override { ++bells_; }
    int flushes() const { return flushes_; }
    void resend_screen() override { ++resends_; }
    int bells() const { return bells_; }
    int resends() const { return resends_; }  // whole screens asked for again

  private:
    struct Step {
        std::optional<Event> event;
        std::function<void()> check;
        bool waiting = false;  // typed ahead
    };
    std::deque<Step> queue_;
    CellBuffer screen_;
    int flushes_ = 0;
    int bells_ = 0;
    int resends_ = 0;
};

}  // namespace forms
