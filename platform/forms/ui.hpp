#pragma once
// The application side of the forms layer: modal shows of forms on one backend, stacked
// when a handler shows another form, and the screen they share.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/forms/backend.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/message_form.hpp"

namespace forms {

// Thrown by Ui::exit_program; main catches it and ends the program normally, and once the
// terminal is given back writes `farewell`, if any, on standard error.
struct ProgramExit {
    std::string farewell;
};

class Ui {
  public:
    explicit Ui(Backend& backend);

    // Modal show: raises load, draws the form, raises paint, then handles events until a
    // handler unloads the form. Forms shown from inside a show stack over it.
    void show_modal(Form& form);
    // One pass over the events already waiting (dispatched to the form being shown).
    void do_events();
    // Runs `work` with `notice` shown over the forms (the message form without its prompt)
    // and the terminal not echoing; keys typed meanwhile are dropped, since they were not
    // meant for the forms beneath. Then, however `work` ends, the paint events of the forms
    // shown are raised.
    void show_notice_while(const std::string& notice, const std::function<void()>& work);
    // Runs `work` with the terminal given back (a program that shows something on it, a
    // pager), then draws every form shown again; keys typed meanwhile were not for them.
    void hand_over_terminal_while(const std::function<void()>& work);
    // Shows `message` in the message form over the forms being shown, until a key or a
    // click; then the screen is as it was.
    void show_message(const std::string& message);
    // Asks `question` in the yes/no form over the forms being shown; true for Yes. Keys
    // typed before the question was shown do not answer it.
    bool ask_yes_no(const std::string& question);
    // Asks `question`, before something would be lost, in the yes/no form where Escape
    // answers Back (yes_no_back_form).
    Answer ask_yes_no_or_back(const std::string& question);
    // Whether any form is shown now (a message shown otherwise stands on an empty screen).
    bool shows_a_form() const { return !stack_.empty(); }
    // A refused action: the bell, and nothing else changes.
    void ring_bell() { backend_.ring_bell(); }
    // A refused action and why: the bell, and the reason on the reason line of the form on
    // top where it has one, until the next key or click.
    void refuse(const std::string& reason);
    // The keys the program gives a meaning on every screen, listed by every help form (a
    // table that outlives the Ui).
    void set_program_keys(std::span<const KeyHelp> keys) { program_keys_ = keys; }
    // Ends the program from a handler: unwinds to main.
    [[noreturn]] void exit_program(std::string farewell = {});

    // Sends what changed to the backend (done after every event; handlers that want the
    // screen updated at once may call it).
    void update_screen();
    const CellBuffer& screen() const { return screen_; }

  private:
    void dispatch(const Event& event);
    // Drops the events already waiting; true when a resize was among them.
    bool drop_typed_ahead();
    // F1, or ? where the menu bar does not take it: the help form of the form on top.
    bool asks_for_help(const Event& event) const;
    void show_help();
    // Shows `form` over the forms being shown until a key or a click; a resize or Ctrl+L
    // meanwhile draws everything again.
    void show_until_key(Form& form);
    // A resize, or Ctrl+L, on any form: everything drawn again; false for any other event.
    bool draws_again_for(const Event& event);
    void resend_screen();  // Ctrl+L: the terminal gets the whole screen again
    void redraw_all();
    // Gives the backend the screen, with where the eye is on it.
    void send_screen();
    void repaint_all();  // redraw_all, then the paint events of every form shown

    Backend& backend_;
    CellBuffer screen_;
    std::vector<Form*> stack_;
    std::span<const KeyHelp> program_keys_;
};

}  // namespace forms
