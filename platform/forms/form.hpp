#pragma once
// A form: a framed window with its caption, its controls, its commands and, on request, a
// menu bar. Ui shows it modally; its handlers end the show by unloading it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/command.hpp"
#include "platform/forms/controls.hpp"
#include "platform/forms/menu_bar.hpp"

namespace forms {

class Form {
  public:
    // `outer` is the frame on the screen; the client area lies inside the frame (below
    // the menu bar row when the form has a menu bar). `role` is the look of the form and
    // of its labels, text boxes, buttons and scroll bars.
    Form(std::string name, std::string caption, Rect outer, Role role = Role::Dialog);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Label& add_label(std::string name, std::string caption, Rect rect, int tab_order);
    TextBox& add_text_box(std::string name, std::string text, Rect rect, int tab_order);
    Button& add_button(std::string name, std::string caption, Rect rect, int tab_order,
                       const Command& command);
    ScrollBar& add_scroll_bar(std::string name, Rect rect, int tab_order, ScrollSettings settings);
    ListBox& add_list_box(std::string name, Rect rect, int tab_order);
    MenuBar& menu_bar();  // created on first use

    // Declares one of the form's commands, for its buttons, menu entries and lists to refer
    // to; its keys work from then on, before the focused control's. It lives as long as the
    // form, in the order declared.
    const Command& add_command(Command command);
    const std::vector<std::unique_ptr<const Command>>& commands() const { return commands_; }

    std::function<void()> on_load;
    std::function<void()> on_paint;

    // The label where a refused action says why (Ui::refuse); blank again at the next key
    // or click. Without one a refusal is the bell alone.
    void set_reason_line(Label& line) { reason_line_ = &line; }
    void show_reason(const std::string& reason);

    // Ends the form's modal show once the running handler returns.
    void unload() { unloaded_ = true; }
    bool unloaded() const { return unloaded_; }

    const std::string& name() const { return name_; }
    const Rect& outer() const { return outer_; }
    Role role() const { return role_; }
    Control* find(const std::string& name) const;
    Control* focused() const { return focused_; }
    void set_focus(Control* control);  // raises got-focus on a change of focus
    // The button that Enter on a scroll bar presses: the form's only button; none when
    // it has several or none.
    Button* default_button() const;

    // Layer internals, used by Ui, the controls and the menu bar.
    void draw(CellBuffer& screen) const;      // the whole form
    void draw_dirty(CellBuffer& screen);      // only what changed
    void invalidate(const Control* control);  // nullptr: the whole form
    void handle_event(const Event& event);
    Rect client_area() const;  // in screen cells
    // What has the focus, on the screen: the menu bar's highlighted part while it is in
    // use, else the focused control (the part of it in the client area), else the form.
    Rect focus_rect() const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    bool has_menu_bar() const { return menu_ != nullptr; }
    const MenuBar* menu() const { return menu_.get(); }  // none without a menu bar
    bool menu_active() const { return menu_ && menu_->in_use(); }
    bool dirty() const { return whole_dirty_ || !dirty_.empty(); }

  private:
    friend class Ui;
    void begin_show();   // a fresh start for each modal show
    void focus_first();  // the focusable control of lowest tab order
    template <class C, class... Args>
    C& add(Args&&... args);
    void focus_next(int direction);
    void handle_click(int row, int col);
    Rect on_screen(const Control& control) const;  // the part in the client area
    bool handle_command_key(const Event& event);

    std::string name_;
    std::string caption_;
    Rect outer_;
    Role role_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<MenuBar> menu_;
    std::vector<std::unique_ptr<const Command>> commands_;
    Control* focused_ = nullptr;
    Label* reason_line_ = nullptr;
    bool showing_reason_ = false;
    std::vector<const Control*> dirty_;
    bool whole_dirty_ = true;
    bool unloaded_ = false;
};

// The frame of a form of `rows` x `cols` centred within the 24 rows every terminal shows.
Rect centred_frame(int rows, int cols);

}  // namespace forms
