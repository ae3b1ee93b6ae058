#pragma once
// The forms layer: modal text-mode forms with labels, text boxes, buttons, horizontal
// scroll bars, list boxes and a menu bar, drawn into an 80 by 25 cell buffer and shown
// through a replaceable backend (the terminal, or a scripted one for tests).
// It knows nothing of what the forms are for.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace forms {

inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;

enum class Colour : std::uint8_t { Black, LightGrey, BrightWhite };

struct Rect {
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;
};

// ---------------------------------------------------------------------------------------
// Cells and events: the two seams between the layer and a backend.

struct Cell {
    char32_t ch = U' ';
    Colour fg = Colour::Black;
    Colour bg = Colour::LightGrey;
    bool focused = false;  // part of the control that has the focus (drawn highlighted)
    bool marked = false;   // a menu caption's selecting letter (drawn distinguished)
    bool operator==(const Cell&) const = default;
};

class CellBuffer {
  public:
    CellBuffer();
    Cell& at(int row, int col);
    const Cell& at(int row, int col) const;
    // Row as UTF-8 text, trailing blanks kept (80 characters).
    std::string row_text(int row) const;
    // All 25 rows joined by '\n', trailing blanks of each row removed.
    std::string text() const;

  private:
    std::vector<Cell> cells_;
};

enum class Key {
    Character,  // a printable character, in Event::ch
    Enter,
    Escape,
    Tab,
    BackTab,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
    F10,
    Backspace,
    Delete
};

struct Event {
    enum class Kind { Key, Click, Resize } kind = Kind::Key;
    Key key = Key::Character;
    char32_t ch = 0;
    bool alt = false;  // Alt held (also Escape followed at once by the key)
    int row = 0;       // Click: screen cell
    int col = 0;

    static Event key_press(Key k) { return Event{Kind::Key, k, 0, false, 0, 0}; }
    static Event character(char32_t c, bool alt = false) {
        return Event{Kind::Key, Key::Character, c, alt, 0, 0};
    }
    static Event click(int row, int col) {
        return Event{Kind::Click, Key::Character, 0, false, row, col};
    }
    static Event resize() { return Event{Kind::Resize, Key::Character, 0, false, 0, 0}; }
};

class Backend {
  public:
    virtual ~Backend() = default;
    // Shows the buffer; a backend sends only what changed since the last call.
    virtual void write_cells(const CellBuffer& screen) = 0;
    // Waits for the next event.
    virtual Event next_event() = 0;
    // An event that is already waiting, without waiting for one.
    virtual std::optional<Event> pending_event() = 0;
    // Hands the terminal to a child program and takes it back; after resume the whole
    // screen is sent again.
    virtual void suspend() = 0;
    virtual void resume() = 0;
};

// ---------------------------------------------------------------------------------------
// Controls. Positions are relative to the form's client area.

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
    const std::string& caption() const { return caption_; }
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

class Button : public Control {
  public:
    Button(Form& form, std::string name, std::string caption, Rect rect, int tab_order);
    const std::string& caption() const { return caption_; }
    std::function<void()> on_click;
    void click();  // what Enter, Space and a mouse click do
    bool takes_focus() const override { return true; }
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;
    bool handle_key(const Event& event) override;
    void handle_click(int row, int col) override;

  private:
    std::string caption_;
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
    int min() const { return min_; }
    int max() const { return max_; }
    int small_change() const { return small_change_; }
    int large_change() const { return large_change_; }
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
// Positions count from 0; no selection is -1.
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
    bool takes_focus() const override { return true; }
    void draw(CellBuffer& screen, int origin_row, int origin_col) const override;
    bool handle_key(const Event& event) override;
    void handle_click(int row, int col) override;
    void got_focus() override;

  private:
    int visible_rows() const;
    void scroll_to_selection();
    void scroll_by(int rows);

    std::vector<std::string> items_;
    int selected_ = -1;
    int top_ = 0;  // first visible entry
};

// One row under the form's top frame line. "&" in a caption marks the selecting letter.
class MenuBar {
  public:
    struct Entry {
        std::string name;
        std::string caption;
        std::function<void()> on_click;
    };
    struct Item {
        std::string name;
        std::string caption;
        std::function<void()> on_click;  // a plain command; empty for a drop-down
        std::vector<Entry> entries;      // the drop-down's entries
    };
    // A drop-down menu; returns its index for add_entry.
    int add_menu(std::string name, std::string caption);
    void add_entry(int menu, std::string name, std::string caption, std::function<void()> on_click);
    // A plain command on the bar.
    void add_command(std::string name, std::string caption, std::function<void()> on_click);
    const std::vector<Item>& items() const { return items_; }

  private:
    std::vector<Item> items_;
    friend class Form;
    // Keyboard state: highlighted bar item (-1 none), open drop-down, highlighted entry.
    int active_ = -1;
    bool open_ = false;
    int entry_ = 0;
};

// ---------------------------------------------------------------------------------------
// Forms.

struct FormColours {
    Colour fg = Colour::Black;
    Colour bg = Colour::LightGrey;
};

class Form {
  public:
    // `outer` is the frame on the screen; the client area lies inside the frame (below
    // the menu bar row when the form has a menu bar).
    Form(std::string name, std::string caption, Rect outer, FormColours colours = {});
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Label& add_label(std::string name, std::string caption, Rect rect, int tab_order);
    TextBox& add_text_box(std::string name, std::string text, Rect rect, int tab_order);
    Button& add_button(std::string name, std::string caption, Rect rect, int tab_order);
    ScrollBar& add_scroll_bar(std::string name, Rect rect, int tab_order, ScrollSettings settings);
    ListBox& add_list_box(std::string name, Rect rect, int tab_order);
    MenuBar& menu_bar();  // created on first use

    std::function<void()> on_load;
    std::function<void()> on_paint;

    // Ends the form's modal show once the running handler returns.
    void unload() { unloaded_ = true; }
    bool unloaded() const { return unloaded_; }

    const std::string& name() const { return name_; }
    const std::string& caption() const { return caption_; }
    const Rect& outer() const { return outer_; }
    FormColours colours() const { return colours_; }
    Control* find(const std::string& name) const;
    Control* focused() const { return focused_; }
    void set_focus(Control* control);  // raises got-focus on a change of focus

    // Layer internals, used by Ui.
    void draw(CellBuffer& screen) const;      // the whole form
    void draw_dirty(CellBuffer& screen);      // only what changed
    void invalidate(const Control* control);  // nullptr: the whole form
    void handle_event(const Event& event);
    Rect client_area() const;  // in screen cells
    bool has_menu_bar() const { return menu_ != nullptr; }
    const MenuBar* menu() const { return menu_.get(); }
    bool menu_active() const { return menu_ && menu_->active_ >= 0; }
    bool dirty() const { return whole_dirty_ || !dirty_.empty(); }

  private:
    friend class Ui;
    template <class C, class... Args>
    C& add(Args&&... args);
    void begin_show();   // a fresh start for each modal show
    void focus_first();  // the focusable control of lowest tab order
    void focus_next(int direction);
    bool handle_menu_key(const Event& event);
    bool handle_menu_letter(const Event& event);
    bool handle_menu_click(int row, int col);
    void open_menu_item(int item);
    void close_menu();
    void run_menu_action(const std::function<void()>& action);
    int menu_item_for_letter(char32_t ch) const;
    Rect menu_item_rect(int item) const;  // on the screen
    Rect drop_down_rect() const;          // of the open drop-down, on the screen
    void draw_menu(CellBuffer& screen) const;

    std::string name_;
    std::string caption_;
    Rect outer_;
    FormColours colours_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<MenuBar> menu_;
    Control* focused_ = nullptr;
    std::vector<const Control*> dirty_;
    bool whole_dirty_ = true;
    bool unloaded_ = false;
};

// ---------------------------------------------------------------------------------------
// Child programs.

class ChildProgramRunner {
  public:
    virtual ~ChildProgramRunner() = default;
    // Runs the program and waits for it to end. A program that cannot be started is
    // reported to the user (who presses a key on a terminal); nothing is thrown.
    virtual void run(const std::string& program) = 0;
};

// Starts the executable `program` found beside the running program, else on PATH,
// directly (posix_spawn, no shell), with the current directory and environment inherited.
class SpawnRunner : public ChildProgramRunner {
  public:
    void run(const std::string& program) override;
};

// ---------------------------------------------------------------------------------------
// The application: modal shows on one backend.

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
    // redrawn and the paint events of the forms being shown are raised.
    void run_child_program(const std::string& program);
    // Ends the program from a handler: unwinds to main.
    [[noreturn]] void exit_program();

    // Sends what changed to the backend (done after every event; handlers that want the
    // screen updated at once may call it).
    void update_screen();
    const CellBuffer& screen() const { return screen_; }

  private:
    void dispatch(const Event& event);
    void redraw_all();

    Backend& backend_;
    ChildProgramRunner* runner_;
    SpawnRunner default_runner_;
    CellBuffer screen_;
    std::vector<Form*> stack_;
};

}  // namespace forms
