#pragma once
// A form's menu bar: one row under the top frame line, with plain commands and drop-down
// menus, each entry running one of the form's commands. It owns its keys, clicks and
// drawing. "&" in a caption marks the selecting letter.

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/backend.hpp"
#include "platform/forms/command.hpp"

namespace forms {

class Form;

class MenuBar {
  public:
    explicit MenuBar(Form& form);
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // A drop-down menu; returns its index for add_entry.
    int add_menu(std::string name, std::string caption);
    void add_entry(int menu, std::string name, std::string caption, const Command& command);
    // A plain command on the bar.
    void add_command(std::string name, std::string caption, const Command& command);
    // The help form's row for the plain commands without a marked letter, which the first
    // letter of their caption chooses while the bar is highlighted; none without such.
    std::optional<KeyHelp> first_letters_help() const;

    // Layer internals, used by Form.
    // Highlighted or open: it holds the keyboard, and the controls show no focus meanwhile.
    bool in_use() const { return active_ >= 0; }
    bool is_open() const { return open_; }
    // On the screen: the open drop-down, else the highlighted entry of the bar.
    Rect highlighted_rect() const;
    void close();
    bool handle_key(const Event& event);  // true when the menu took the key
    bool handle_click(int row, int col);  // a screen cell; true when the menu took it
    void draw(CellBuffer& screen) const;  // the bar, and the drop-down when open

  private:
    struct Entry {
        std::string name;
        std::string caption;
        const Command* command;
    };
    struct Item {
        std::string name;
        std::string caption;
        const Command* command;      // a plain command; none for a drop-down
        std::vector<Entry> entries;  // the drop-down's entries
    };

    Rect item_rect(int item) const;  // on the screen
    Rect drop_down_rect() const;     // of the open drop-down, on the screen
    void open_item(int item);
    void run(const Command* command);
    bool handle_letter(const Event& event);
    int item_for_letter(char32_t ch) const;
    void changed();  // the form redraws the bar (and what an open drop-down covered)

    Form& form_;
    std::vector<Item> items_;
    // Keyboard state: highlighted bar item (-1 none), open drop-down, highlighted entry.
    int active_ = -1;
    bool open_ = false;
    int entry_ = 0;
};

}  // namespace forms
