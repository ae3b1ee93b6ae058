/*
 * Owns a form's controls, commands and menu bar, passes events to them and draws them. The menu
 * bar is offered an event first; a key then goes to the commands, to Tab handling and at last to
 * the focused control, a click to the topmost control under it. Changes only mark a control or the
 * whole form, and draw_dirty paints what is marked and clears the marks. begin_show must come
 * before focus_first, since it clears the focus.
 */
#include "platform/forms/form.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/forms/painter.hpp"
#include "platform/forms/screen_text.hpp"

namespace forms {

Form::Form(std::string name, std::string caption, Rect outer, Role role)
    : name_(std::move(name)), caption_(std::move(caption)), outer_(outer), role_(role) {}

Form::~Form() = default;

template <class C, class... Args>
C& Form::add(Args&&... args) {
    auto control = std::make_unique<C>(*this, std::forward<Args>(args)...);
    // Each control has its own allocation, so this reference stays valid when controls_ grows.
    C& result = *control;
    controls_.push_back(std::move(control));
    invalidate(&result);
    return result;
}

Label& Form::add_label(std::string name, std::string caption, Rect rect, int tab_order) {
    return add<Label>(std::move(name), std::move(caption), rect, tab_order);
}

TextBox& Form::add_text_box(std::string name, std::string text, Rect rect, int tab_order) {
    return add<TextBox>(std::move(name), std::move(text), rect, tab_order);
}

Button& Form::add_button(std::string name, std::string caption, Rect rect, int tab_order,
                         const Command& command) {
    return add<Button>(std::move(name), std::move(caption), rect, tab_order, command);
}

ScrollBar& Form::add_scroll_bar(std::string name, Rect rect, int tab_order,
                                ScrollSettings settings) {
    return add<ScrollBar>(std::move(name), rect, tab_order, settings);
}

ListBox& Form::add_list_box(std::string name, Rect rect, int tab_order) {
    return add<ListBox>(std::move(name), rect, tab_order);
}

const Command& Form::add_command(Command command) {
    if (!command.action) throw std::logic_error("a command needs its action");
    if (!command.keys.empty() && !command.has_help())
        throw std::logic_error("a command with keys needs its help row");
    // Buttons and list boxes refer to the command by address; its own allocation keeps that
    // address valid while commands_ grows.
    commands_.push_back(std::make_unique<const Command>(std::move(command)));
    return *commands_.back();
}

MenuBar& Form::menu_bar() {
    if (!menu_) {
        menu_ = std::make_unique<MenuBar>(*this);
        // The bar takes the client area's first row and so moves the controls down by one, which
        // calls for a full redraw.
        whole_dirty_ = true;
    }
    return *menu_;
}

Control* Form::find(const std::string& name) const {
    for (const auto& control : controls_)
        if (control->name() == name) return control.get();
    return nullptr;
}

Rect Form::client_area() const {
    const int menu_rows = menu_ ? 1 : 0;
    // The frame takes a line on each side and the menu bar one more row: a 10 by 40 form at row 2,
    // column 5 with a menu has a 7 by 38 client area at row 4, column 6.
    return Rect{outer_.row + 1 + menu_rows, outer_.col + 1,
                std::max(0, outer_.rows - 2 - menu_rows), std::max(0, outer_.cols - 2)};
}

Button* Form::default_button() const {
    Button* only = nullptr;
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<Button*>(control.get());
        if (!button) continue;
        // A second button means there is no default; only a form with exactly one has it.
        if (only) return nullptr;
        only = button;
    }
    return only;
}

void Form::set_focus(Control* control) {
    // Focusing the same control again does not repeat its got_focus.
    if (control == focused_) return;
    if (focused_) invalidate(focused_);
    // Stored before got_focus runs, so that a handler sees the new focus and can move it on.
    focused_ = control;
    if (control) {
        invalidate(control);
        control->got_focus();
    }
}

void Form::begin_show() {
    unloaded_ = false;
    // Cleared directly so that focusing the same control in this show calls its got_focus again;
    // set_focus would otherwise see no change.
    focused_ = nullptr;
    if (showing_reason_) {
        reason_line_->set_caption("");
        showing_reason_ = false;
    }
    if (menu_) menu_->close();
    whole_dirty_ = true;
    // Comes last, since set_caption above puts the reason line on this list; the whole form is
    // drawn anyway.
    dirty_.clear();
}

void Form::focus_first() {
    Control* first = nullptr;
    for (const auto& control : controls_)
        if (control->takes_focus() && (!first || control->tab_order() < first->tab_order()))
            first = control.get();
    if (first) set_focus(first);
}

void Form::focus_next(int direction) {
    std::vector<Control*> order;
    for (const auto& control : controls_)
        if (control->takes_focus()) order.push_back(control.get());
    if (order.empty()) return;
    // A stable sort keeps controls of equal tab order in the order they were added, as focus_first
    // does by its strict comparison.
    std::stable_sort(order.begin(), order.end(), [](const Control* a, const Control* b) {
        return a->tab_order() < b->tab_order();
    });
    const auto n = static_cast<int>(order.size());
    const auto at = std::find(order.begin(), order.end(), focused_);
    // Adding n keeps the remainder from going negative: back from position 0 of 3 is (0 - 1 + 3) %
    // 3 = 2, the last. With nothing focused, forward starts at the first control and back at the
    // last.
    int index = 0;
    if (at == order.end())
        index = direction > 0 ? 0 : n - 1;
    else
        index = (static_cast<int>(at - order.begin()) + direction + n) % n;
    set_focus(order[static_cast<std::size_t>(index)]);
}

void Form::invalidate(const Control* control) {
    if (!control) {
        whole_dirty_ = true;
        return;
    }
    // A control is listed once, however many times it changes between two updates.
    if (std::find(dirty_.begin(), dirty_.end(), control) == dirty_.end()) dirty_.push_back(control);
}

void Form::draw(CellBuffer& screen) const {
    const Painter p{screen, intersect(outer_, whole_screen), role_};
    p.fill(outer_);
    p.frame(outer_, double_box);
    const std::u32string caption = screen_text(caption_);
    // Four columns go to the corners and a blank on each side of the caption. On a form 20 columns
    // wide, a caption of 4 characters takes 6 and starts 7 columns in.
    if (!caption.empty() && outer_.cols > 4) {
        const std::u32string shown =
            U" " + caption.substr(0, static_cast<std::size_t>(outer_.cols - 4)) + U" ";
        const int width = static_cast<int>(shown.size());
        p.text(outer_.row, outer_.col + (outer_.cols - width) / 2, shown, width);
    }
    const Rect client = client_area();
    // Later controls cover earlier ones, so handle_click searches in the opposite order. The menu
    // bar is drawn after them because its drop-down lies on top.
    for (const auto& control : controls_) control->draw(screen, client.row, client.col);
    if (menu_) menu_->draw(screen);
}

void Form::draw_dirty(CellBuffer& screen) {
    if (whole_dirty_) {
        draw(screen);
    } else if (!dirty_.empty()) {
        const Rect client = client_area();
        for (const Control* control : dirty_) control->draw(screen, client.row, client.col);
        // An open drop-down lies over the controls.
        if (menu_ && menu_->is_open()) menu_->draw(screen);
    }
    whole_dirty_ = false;
    dirty_.clear();
}

void Form::show_reason(const std::string& reason) {
    // Without a line to show it on, the reason is dropped.
    if (!reason_line_) return;
    reason_line_->set_caption(reason);
    showing_reason_ = true;
}

void Form::handle_event(const Event& event) {
    // A reason stays up until the user does something next; what that does may refuse anew.
    if (showing_reason_ && (event.kind == Event::Kind::Key || event.kind == Event::Kind::Click)) {
        reason_line_->set_caption("");
        showing_reason_ = false;
    }
    if (event.kind == Event::Kind::Key) {
        if (menu_ && menu_->handle_key(event)) return;
        // Commands come before the focused control, so a command's plain character wins over a
        // list box's search by first letter.
        if (handle_command_key(event)) return;
        if (event.key == Key::Tab && !event.alt) {
            focus_next(1);
            return;
        }
        if (event.key == Key::BackTab) {
            focus_next(-1);
            return;
        }
        if (focused_) focused_->handle_key(event);
        return;
    }
    if (event.kind == Event::Kind::Click) handle_click(event.row, event.col);
}

bool Form::handle_command_key(const Event& event) {
    for (const auto& command : commands_) {
        // The first match in the order of adding wins, so two commands sharing a key do not both
        // run.
        if (!command->answers(event)) continue;
        command->action();
        return true;
    }
    return false;
}

Rect Form::on_screen(const Control& control) const {
    const Rect client = client_area();
    // Cut to the client area like the drawing, so that a control's hidden part takes no clicks.
    return intersect(Rect{client.row + control.rect().row, client.col + control.rect().col,
                          control.rect().rows, control.rect().cols},
                     client);
}

Rect Form::focus_rect() const {
    if (menu_active()) return menu_->highlighted_rect();
    if (focused_) return on_screen(*focused_);
    return outer_;
}

void Form::handle_click(int row, int col) {
    if (menu_ && menu_->handle_click(row, col)) return;
    const Rect client = client_area();
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        Control* control = it->get();
        if (!contains(on_screen(*control), row, col)) continue;
        // A label or text box on top stops the click; it does not fall through to a control
        // beneath.
        if (!control->takes_focus()) return;
        // Focus first: a got-focus handler may rebuild what the click then picks from.
        set_focus(control);
        // The got-focus handler may have unloaded the form, and the click must then do nothing
        // more.
        if (unloaded_) return;
        // Relative to the control's full rectangle, not its visible part: with the client area at
        // row 4 and the control at row 2 in it, screen row 7 is the control's row 1.
        control->handle_click(row - client.row - control->rect().row,
                              col - client.col - control->rect().col);
        return;
    }
}

Rect centred_frame(int rows, int cols) {
    // Centres within 24 rows, leaving out the bottom one: a 10 by 40 frame lands at row 7, column
    // 20. A frame too large starts at 0 and keeps its size.
    const int visible_rows = screen_rows - 1;
    return Rect{std::max(0, (visible_rows - rows) / 2), std::max(0, (screen_cols - cols) / 2), rows,
                cols};
}

}  // namespace forms
