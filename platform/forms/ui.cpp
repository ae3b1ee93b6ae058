#include "platform/forms/ui.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <utility>

#include "platform/forms/help_form.hpp"
#include "platform/forms/message_form.hpp"

namespace forms {

Ui::Ui(Backend& backend) : backend_(backend) {}

namespace {
// Takes the form off the show stack however its show ends.
struct StackEntry {
    std::vector<Form*>& stack;
    // Being a destructor, it also runs when a handler throws, ProgramExit included, so each nested
    // show removes its own entry while unwinding.
    ~StackEntry() { stack.pop_back(); }
};
}  // namespace

void Ui::show_modal(Form& form) {
    form.begin_show();
    stack_.push_back(&form);
    {
        StackEntry entry{stack_};
        if (form.on_load) form.on_load();
        // The load handler may already have unloaded the form or chosen a focus; the default focus
        // must not override either.
        if (!form.unloaded() && !form.focused()) form.focus_first();
        if (!form.unloaded()) {
            redraw_all();
            if (form.on_paint) form.on_paint();
            update_screen();
        }
        while (!form.unloaded()) {
            dispatch(backend_.next_event());
            update_screen();
        }
    }
    // Uncover the form beneath a nested show.
    if (!stack_.empty()) redraw_all();
}

void Ui::do_events() {
    if (stack_.empty()) return;
    // Held across the loop, since a handler may unload this form; events still waiting are then
    // left for the form beneath.
    Form* shown = stack_.back();
    while (!shown->unloaded()) {
        const std::optional<Event> event = backend_.pending_event();
        if (!event) break;
        dispatch(*event);
        update_screen();
    }
}

void Ui::dispatch(const Event& event) {
    if (stack_.empty()) return;
    if (draws_again_for(event)) return;
    if (asks_for_help(event)) {
        show_help();
        return;
    }
    stack_.back()->handle_event(event);
}

bool Ui::asks_for_help(const Event& event) const {
    if (event.kind != Event::Kind::Key) return false;
    if (event.key == Key::F1) return true;
    return event.key == Key::Character && event.ch == U'?' && !event.alt &&
           !stack_.back()->menu_active();
}

void Ui::show_help() {
    const std::unique_ptr<Form> form = help_form(keys_of(*stack_.back(), program_keys_));
    show_until_key(*form);
}

bool Ui::draws_again_for(const Event& event) {
    if (event.kind == Event::Kind::Resize) {
        repaint_all();
        return true;
    }
    if (event.kind == Event::Kind::Key && event.key == Key::Redraw) {
        resend_screen();
        return true;
    }
    return false;
}

void Ui::resend_screen() {
    backend_.resend_screen();
    redraw_all();
}

void Ui::show_notice_while(const std::string& notice, const std::function<void()>& work) {
    const std::unique_ptr<Form> form = message_form(notice, false);
    form->begin_show();
    stack_.push_back(form.get());
    // Holds a failure of the work until the notice is off the stack and the forms are repainted;
    // only then does the caller see it.
    std::exception_ptr failed;
    {
        StackEntry entry{stack_};
        redraw_all();
        // No event loop runs during the work, so the notice has to go out before it starts.
        backend_.flush();
        try {
            work();
        } catch (...) {
            failed = std::current_exception();
        }
    }
    drop_typed_ahead();
    repaint_all();
    if (failed) std::rethrow_exception(failed);
}

void Ui::hand_over_terminal_while(const std::function<void()>& work) {
    std::exception_ptr failed;
    backend_.suspend_while([&] {
        try {
            work();
        } catch (...) {
            failed = std::current_exception();
        }
    });
    drop_typed_ahead();
    backend_.resend_screen();
    repaint_all();
    if (failed) std::rethrow_exception(failed);
}

void Ui::show_message(const std::string& message) {
    const std::unique_ptr<Form> form = message_form(message);
    // Keys typed before the failure was known must not put its report away unread.
    if (drop_typed_ahead()) repaint_all();
    show_until_key(*form);
}

void Ui::show_until_key(Form& form) {
    form.begin_show();
    stack_.push_back(&form);
    {
        StackEntry entry{stack_};
        redraw_all();
        while (draws_again_for(backend_.next_event())) {
        }
    }
    if (!stack_.empty()) redraw_all();
}

bool Ui::ask_yes_no(const std::string& question) {
    bool yes = false;
    const std::unique_ptr<Form> form = yes_no_form(question, yes);
    // A resize dropped with the keys would otherwise go unanswered, hence the repaint.
    if (drop_typed_ahead()) repaint_all();
    show_modal(*form);
    return yes;
}

Answer Ui::ask_yes_no_or_back(const std::string& question) {
    Answer answer = Answer::Back;
    const std::unique_ptr<Form> form = yes_no_back_form(question, answer);
    if (drop_typed_ahead()) repaint_all();
    show_modal(*form);
    return answer;
}

bool Ui::drop_typed_ahead() {
    bool resized = false;
    while (const std::optional<Event> typed = backend_.pending_event())
        resized = resized || typed->kind == Event::Kind::Resize;
    return resized;
}

void Ui::refuse(const std::string& reason) {
    backend_.ring_bell();
    if (!stack_.empty()) stack_.back()->show_reason(reason);
}

void Ui::exit_program(std::string farewell) {
    throw ProgramExit{std::move(farewell)};
}

void Ui::update_screen() {
    // A change to a form under the top one is drawn by redrawing the stack in order, so
    // the forms above stay on top.
    bool lower_dirty = false;
    for (std::size_t i = 0; i + 1 < stack_.size(); ++i)
        lower_dirty = lower_dirty || stack_[i]->dirty();
    if (lower_dirty) {
        redraw_all();
        return;
    }
    if (!stack_.empty()) stack_.back()->draw_dirty(screen_);
    send_screen();
}

void Ui::send_screen() {
    if (!stack_.empty()) {
        const Form& top = *stack_.back();
        screen_.set_attention(Attention{top.outer(), top.focus_rect()});
    }
    backend_.write_cells(screen_);
}

void Ui::redraw_all() {
    for (int row = 0; row < screen_rows; ++row)
        for (int col = 0; col < screen_cols; ++col)
            screen_.at(row, col) = Cell{U' ', Role::Desktop, false, false};
    for (Form* form : stack_) {
        form->invalidate(nullptr);
        form->draw_dirty(screen_);
    }
    send_screen();
}

void Ui::repaint_all() {
    redraw_all();
    for (Form* form : stack_)
        if (form->on_paint) form->on_paint();
    // Paint handlers may have changed any form, so the changes are sent once all have run.
    update_screen();
}

}  // namespace forms
