#pragma once
// The application side of the forms layer: modal shows of forms on one backend, stacked
// when a handler shows another form, and the screen they share.

#include <span>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/child_program.hpp"
#include "platform/form.hpp"

namespace forms {

// Thrown by Ui::exit_program; main catches it and ends the program normally.
struct ProgramExit {};

class Ui {
  public:
    explicit Ui(Backend& backend, ChildProgramRunner* runner = nullptr);

    // Modal show: raises load, draws the form, raises paint, then handles events until a
    // handler unloads the form. Forms shown from inside a show stack over it.
    void show_modal(Form& form);
    // One pass over the events already waiting (dispatched to the form being shown).
    void do_events();
    // Runs a child program with the display suspended; afterwards the whole screen is
    // redrawn and the paint events of the forms being shown are raised. A program that
    // could not be started is then reported in the message form.
    void run_child_program(const std::string& program);
    // Shows `message` in the message form over the forms being shown, until a key or a
    // click; then the screen is as it was.
    void show_message(const std::string& message);
    // A refused action: the bell, and nothing else changes.
    void ring_bell() { backend_.ring_bell(); }
    // The keys the program gives a meaning on every screen, listed by every help form (a
    // table that outlives the Ui).
    void set_program_keys(std::span<const KeyHelp> keys) { program_keys_ = keys; }
    // Ends the program from a handler: unwinds to main.
    [[noreturn]] void exit_program();

    // Sends what changed to the backend (done after every event; handlers that want the
    // screen updated at once may call it).
    void update_screen();
    const CellBuffer& screen() const { return screen_; }

  private:
    void dispatch(const Event& event);
    // F1, or ? where the menu bar does not take it: the help form of the form on top.
    bool asks_for_help(const Event& event) const;
    void show_help();
    // Shows `form` over the forms being shown until a key or a click; a resize or Ctrl+L
    // meanwhile draws everything again.
    void show_until_key(Form& form);
    void resend_screen();  // Ctrl+L: the terminal gets the whole screen again
    void redraw_all();
    void repaint_all();  // redraw_all, then the paint events of every form shown

    Backend& backend_;
    ChildProgramRunner* runner_;
    SpawnRunner default_runner_;
    CellBuffer screen_;
    std::vector<Form*> stack_;
    std::span<const KeyHelp> program_keys_;
};

}  // namespace forms
