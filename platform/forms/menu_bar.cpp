/*
 * Runs a form's menu bar as a small state machine over three fields: the highlighted item, whether
 * its drop-down is open, and the highlighted entry. Keys and clicks either change that state
 * through open_item and close, which make the form redraw, or end in run, which closes the menu
 * and then calls the command's action. Drawing and hit testing share the same rectangles, computed
 * afresh from the captions. A drop-down is open only while an item with at least one entry is
 * active, and the indexing here relies on that.
 */
#include "platform/forms/menu_bar.hpp"

#include <algorithm>
#include <utility>

#include "platform/forms/form.hpp"
#include "platform/forms/painter.hpp"
#include "platform/forms/screen_text.hpp"

namespace forms {

namespace {

// A caption without its "&" and the position of the marked letter ("&&" is "&").
struct MenuText {
    std::u32string text;
    int marked = -1;
};

// Only the first marker sets the position; later single "&" signs are dropped from the text, and
// one at the very end stays as a plain character. "Save && E&xit" becomes "Save & Exit" with
// marked at 8.
MenuText menu_text(const std::string& caption) {
    MenuText result;
    const std::u32string raw = screen_text(caption);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == U'&' && i + 1 < raw.size()) {
            ++i;
            if (raw[i] != U'&' && result.marked < 0)
                result.marked = static_cast<int>(result.text.size());
        }
        result.text.push_back(raw[i]);
    }
    return result;
}

int menu_width(const std::string& caption) {
    return static_cast<int>(menu_text(caption).text.size());
}

// Folds ASCII letters only; any other character compares as itself.
char32_t upper(char32_t ch) {
    return (ch >= U'a' && ch <= U'z') ? ch - U'a' + U'A' : ch;
}

// Whether `ch` is the caption's marked letter, in either case.
bool marks(const std::string& caption, char32_t ch) {
    const MenuText text = menu_text(caption);
    return text.marked >= 0 && upper(text.text[static_cast<std::size_t>(text.marked)]) == upper(ch);
}

}  // namespace

MenuBar::MenuBar(Form& form) : form_(form) {}

int MenuBar::add_menu(std::string name, std::string caption) {
    items_.push_back(Item{std::move(name), std::move(caption), nullptr, {}});
    return static_cast<int>(items_.size()) - 1;
}

void MenuBar::add_entry(int menu, std::string name, std::string caption, const Command& command) {
    // An index that add_menu did not return makes at() throw. Only the command's address is kept,
    // so the command must outlive the bar, as those held by the form's add_command do.
    items_.at(static_cast<std::size_t>(menu))
        .entries.push_back(Entry{std::move(name), std::move(caption), &command});
}

void MenuBar::add_command(std::string name, std::string caption, const Command& command) {
    items_.push_back(Item{std::move(name), std::move(caption), &command, {}});
}

std::optional<KeyHelp> MenuBar::first_letters_help() const {
    KeyHelp help;
    for (const Item& item : items_) {
        const MenuText text = menu_text(item.caption);
        // An empty caption has no first letter to offer, and text[0] below needs one.
        if (text.marked >= 0 || text.text.empty()) continue;
        // Taken before keys grows, so both columns get the same separator. Unmarked "Help" and
        // "Quit" give "H, Q, bar highlighted" beside "Help, Quit".
        const std::string separator = help.keys.empty() ? "" : ", ";
        help.keys += separator;
        append_utf8(help.keys, upper(text.text[0]));
        help.what += separator;
        for (const char32_t ch : text.text) append_utf8(help.what, ch);
    }
    if (help.keys.empty()) return std::nullopt;
    help.keys += ", bar highlighted";
    return help;
}

void MenuBar::changed() {
    form_.invalidate(nullptr);
}

// The bar: each item is its caption between two blanks, the first one column in.
Rect MenuBar::item_rect(int item) const {
    const Rect& outer = form_.outer();
    // Skips the frame column and one blank. With outer.col 0, "File" takes columns 2 to 7 with its
    // blanks, and the next item starts at 8.
    int col = outer.col + 2;
    for (int i = 0; i < item; ++i)
        col += menu_width(items_[static_cast<std::size_t>(i)].caption) + 2;
    const int width = menu_width(items_[static_cast<std::size_t>(item)].caption) + 2;
    return Rect{outer.row + 1, col, 1, width};
}

Rect MenuBar::highlighted_rect() const {
    // The max keeps the index valid when nothing is highlighted, but the bar must have at least
    // one item.
    return open_ ? drop_down_rect() : item_rect(std::max(active_, 0));
}

Rect MenuBar::drop_down_rect() const {
    const auto& item = items_[static_cast<std::size_t>(active_)];
    int widest = 0;
    for (const auto& entry : item.entries) widest = std::max(widest, menu_width(entry.caption));
    const Rect bar = item_rect(active_);
    // Adds the frame on all sides and a blank on either side of the widest caption: three entries,
    // the widest of 6 cells, make a box of 5 rows by 10 columns. Needs a valid active_.
    return Rect{bar.row + 1, bar.col, static_cast<int>(item.entries.size()) + 2, widest + 4};
}

void MenuBar::draw(CellBuffer& screen) const {
    const Rect& outer = form_.outer();
    Painter p{screen, intersect(inside(outer), whole_screen), Role::Menu};
    p.fill(Rect{outer.row + 1, outer.col + 1, 1, outer.cols - 2});
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const MenuText text = menu_text(items_[i].caption);
        const Rect r = item_rect(static_cast<int>(i));
        p.focused = active_ == static_cast<int>(i);
        // The marked position moves by one because of the blank put before the caption; -1 stands
        // for no mark.
        p.text(r.row, r.col, U" " + text.text + U" ", r.cols,
               text.marked < 0 ? -1 : text.marked + 1);
    }
    if (!open_) return;
    // The drop-down may hang below the form's frame but not off the screen.
    p.clip = whole_screen;
    p.focused = false;
    const Rect box = drop_down_rect();
    p.fill(box);
    p.frame(box, single_box);
    const auto& entries = items_[static_cast<std::size_t>(active_)].entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuText text = menu_text(entries[i].caption);
        p.focused = entry_ == static_cast<int>(i);
        p.text(box.row + 1 + static_cast<int>(i), box.col + 1, U" " + text.text, box.cols - 2,
               text.marked < 0 ? -1 : text.marked + 1);
    }
}

void MenuBar::open_item(int item) {
    active_ = item;
    // A plain command has no entries, so it is only highlighted and open_ stays false.
    open_ = !items_[static_cast<std::size_t>(item)].entries.empty();
    entry_ = 0;
    changed();
}

void MenuBar::close() {
    active_ = -1;
    open_ = false;
    entry_ = 0;
    changed();
}

void MenuBar::run(const Command* command) {
    // Closing comes first, so in_use() is already false while the action runs and the keyboard no
    // longer belongs to the menu.
    close();
    if (command) command->action();
}

int MenuBar::item_for_letter(char32_t ch) const {
    // Marked letters are tried across the whole bar before any first letter, so a marked item wins
    // over an unmarked one further left.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (marks(items_[i].caption, ch)) return static_cast<int>(i);
    if (active_ < 0) return -1;
    // With the bar in use, an item without a marked letter answers to its first one.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const MenuText text = menu_text(items_[i].caption);
        if (text.marked < 0 && !text.text.empty() && upper(text.text[0]) == upper(ch))
            return static_cast<int>(i);
    }
    return -1;
}

// In an open drop-down a marked letter runs its entry; otherwise, and for Alt with a
// letter at any time, it opens or runs the bar item it marks (or, with the bar in use,
// the unmarked item it begins).
bool MenuBar::handle_letter(const Event& event) {
    if (open_) {
        for (const auto& entry : items_[static_cast<std::size_t>(active_)].entries) {
            if (marks(entry.caption, event.ch)) {
                run(entry.command);
                return true;
            }
        }
    }
    const int item = item_for_letter(event.ch);
    // An unmatched letter is swallowed while the bar is in use; otherwise an Alt letter goes back
    // to the form as not taken.
    if (item < 0) return active_ >= 0;
    const auto& target = items_[static_cast<std::size_t>(item)];
    if (target.entries.empty())
        run(target.command);
    else
        open_item(item);
    return true;
}

bool MenuBar::handle_key(const Event& event) {
    const int items = static_cast<int>(items_.size());
    // Besides having nothing to show, an empty bar would make the modulo below divide by zero.
    if (items == 0) return false;
    if (event.key == Key::Character && (event.alt || active_ >= 0)) return handle_letter(event);
    if (active_ < 0) {
        // Escape alone highlights the bar as F10 does, so Escape and then a letter works
        // however long the letter takes.
        if (event.key != Key::F10 && event.key != Key::Escape) return false;
        open_item(0);
        // open_item may have opened the first drop-down; this leaves it merely highlighted.
        open_ = false;
        return true;
    }
    const auto& item = items_[static_cast<std::size_t>(active_)];
    const int entries = static_cast<int>(item.entries.size());
    switch (event.key) {
        case Key::Escape:
        case Key::F10:
            close();
            return true;
        case Key::Left:
        case Key::Right: {
            const bool was_open = open_;
            // Adding items - 1 steps left without going negative: from item 0 of 4, (0 + 3) % 4 is
            // 3.
            open_item((active_ + (event.key == Key::Right ? 1 : items - 1)) % items);
            // The next drop-down opens only if one was open before. Passing a plain command clears
            // open_, so the item after it is just highlighted.
            open_ = open_ && was_open;
            return true;
        }
        case Key::Up:
        case Key::Down:
            if (open_) {
                // Wraps at both ends; entries cannot be 0 here because an open drop-down has at
                // least one.
                entry_ = (entry_ + (event.key == Key::Down ? 1 : entries - 1)) % entries;
                changed();
            } else if (event.key == Key::Down) {
                if (entries > 0)
                    open_item(active_);
                else
                    run(item.command);
            }
            return true;
        case Key::Enter:
            if (open_)
                run(item.entries[static_cast<std::size_t>(entry_)].command);
            else if (entries > 0)
                open_item(active_);
            else
                run(item.command);
            return true;
        default:
            return true;  // the menu holds the keyboard while it is in use
    }
}

bool MenuBar::handle_click(int row, int col) {
    // The drop-down is tested before the bar, since it is drawn on top of whatever it covers.
    if (open_) {
        const Rect box = drop_down_rect();
        if (contains(inside(box), row, col)) {
            const auto& item = items_[static_cast<std::size_t>(active_)];
            // The first entry lies one row below the box's top frame row, hence the - 1.
            run(item.entries[static_cast<std::size_t>(row - box.row - 1)].command);
            return true;
        }
        if (contains(box, row, col)) return true;  // its frame
    }
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        if (!contains(item_rect(i), row, col)) continue;
        const auto& item = items_[static_cast<std::size_t>(i)];
        if (item.entries.empty())
            run(item.command);
        else if (open_ && active_ == i)
            close();
        else
            open_item(i);
        return true;
    }
    if (active_ >= 0) {
        // A click elsewhere only puts the menu away.
        close();
        // Reported as taken, so the control under the click does not receive it as well.
        return true;
    }
    return false;
}

}  // namespace forms
