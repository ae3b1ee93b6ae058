#pragma once
// The controls a form holds: labels, display-only text boxes, command buttons, horizontal
// scroll bars and list boxes. Positions are relative to the form's client area.

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/backend.hpp"
#include "platform/forms/command.hpp"

namespace forms {

class Form;

class Control {
  public:
    Control(Form& form, std::string name, Rect rect, int tab_order);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }
    const Rect& rect() const { return rect_; }
    int tab_order() const { return tab_order_; }
    virtual bool takes_focus() const { return false; }
    bool has_focus() const;

    // Layer internals: drawing and input for the control.
    virtual void draw(CellBuffer& screen, int origin_row, int origin_col) const = 0;
    virtual bool handle_key(const Event& event);  // true when used
    virtual void handle_click(int row, int col);  // relative to the control
    virtual void got_focus() {}

  protected:
    void invalidate();  // redraw this control on the next screen update
    // The control's cells on the screen, and where it may draw: those of them inside the
    // form's client area.
    Rect screen_rect(int origin_row, int origin_col) const;
    Rect clip(int origin_row, int origin_col) const;
    // Focus is shown only while the menu bar is not in use.
    bool shows_focus() const;
    Form& form_;

  private:
    std::string name_;
    Rect rect_;
    int tab_order_;
};

class Label : public Control {
  public:
    Label(Form& form, std::string name, std::string caption, Rect rect, int tab_order);
    void set_caption(std::string caption);
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;

  private:
    std::string caption_;
};

// Display only: takes no focus and ignores typing. One row high: plain text; three rows
// high: framed, the text on the middle row. Text wider than the box shows what fits.
class TextBox : public Control {
  public:
    TextBox(Form& form, std::string name, std::string text, Rect rect, int tab_order);
    const std::string& text() const { return text_; }
    void set_text(std::string text);  // shown with the next screen update
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;

  private:
    std::string text_;
};

// Runs the form's command it was made for.
class Button : public Control {
  public:
    Button(Form& form, std::string name, std::string caption, Rect rect, int tab_order,
           const Command& command);
    void click();  // what Enter, Space and a mouse click do
    bool takes_focus() const override { return true; }
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;
    bool handle_key(const Event& event) override;
    void handle_click(int row, int col) override;

  private:
    std::string caption_;
    const Command& command_;
};

struct ScrollSettings {
    int value = 0;
    int min = 0;
    int max = 100;
    int small_change = 1;
    int large_change = 10;
};

// Keeps its value within Min..Max; raises on_change only on a real change of the value.
class ScrollBar : public Control {
  public:
    ScrollBar(Form& form, std::string name, Rect rect, int tab_order, ScrollSettings settings);
    int value() const { return value_; }
    int max() const { return max_; }
    // Clamped to Min..Max; raises on_change when the value really changes.
    void set_value(int value);
    // Clamps the value silently; a maximum below the minimum is taken as the minimum.
    void set_max(int max);
    std::function<void()> on_change;
    bool takes_focus() const override { return true; }
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;
    bool handle_key(const Event& event) override;
    void handle_click(int row, int col) override;

  private:
    int thumb_col() const;  // thumb position on the track, from 0

    int value_, min_, max_, small_change_, large_change_;
};

// Framed list; scrolls with a vertical indicator when it holds more entries than rows.
// Positions count from 0; no selection is -1. A character typed on it selects the next
// entry that starts with it.
class ListBox : public Control {
  public:
    ListBox(Form& form, std::string name, Rect rect, int tab_order);
    void add_item(std::string item);
    void remove_item(int index);
    void clear();  // also clears the selection
    int count() const { return static_cast<int>(items_.size()); }
    const std::string& item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int selected() const { return selected_; }
    void set_selected(int index);  // -1 for none; scrolls to keep it visible
    std::function<void()> on_got_focus;
    // Enter on the list: the form's command for the selected entry. Without it Enter is
    // left to the form.
    const Command* on_enter = nullptr;
    bool takes_focus() const override { return true; }
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;
    bool handle_key(const Event& event) override;
    void handle_click(int row, int col) override;
    void got_focus() override;

  private:
    int visible_rows() const;
    int next_starting_with(char32_t ch) const;  // -1: none
    void scroll_to_selection();
    void scroll_by(int rows);
    int thumb_row() const;  // thumb position on the indicator's track, from 0

    std::vector<std::string> items_;
    int selected_ = -1;
    int top_ = 0;  // first visible entry
};

}  // namespace forms
