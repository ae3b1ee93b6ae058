/*
 * Builds the list of keys that is shown as help for another form. One table pairs each of the
 * layer's key rows with what a form must have for the keys to be of use. keys_of tests those needs
 * against a form and gathers the matching rows with those of its menu bar, its commands and the
 * caller. help_form then turns finished rows into a form made only of labels, sized to the widest
 * texts.
 */
#include "platform/forms/help_form.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/forms/screen_text.hpp"

namespace forms {

namespace {

// Each pass of keys_of keeps the order of this table, so a new row belongs beside the others of
// its kind.
const LayerKey keys[] = {
    {KeysFor::Focus, {"Tab, Shift+Tab", "next or previous button, scroll bar or list"}},
    {KeysFor::Buttons, {"Enter, Space", "press the highlighted button"}},
    {KeysFor::ScrollBars, {"Left, Right", "move the scroll bar by one step"}},
    {KeysFor::ScrollBars, {"Page Up, Page Down", "move the scroll bar by a large step"}},
    {KeysFor::ScrollBars, {"Home, End", "the scroll bar to its smallest or largest value"}},
    {KeysFor::ScrollBarOk, {"Enter on the scroll bar", "press the dialog's OK button"}},
    {KeysFor::Lists, {"Up, Down", "move the selection in the list"}},
    {KeysFor::Lists, {"Page Up, Page Down", "page through the list"}},
    {KeysFor::Lists, {"Home, End", "the list's first or last entry"}},
    {KeysFor::Lists, {"a letter on the list", "the next entry that starts with it"}},
    {KeysFor::MenuBar, {"F10, or Escape alone", "highlight the menu bar"}},
    {KeysFor::MenuBar, {"Left, Right", "move along the highlighted menu bar"}},
    {KeysFor::MenuBar, {"Enter, Down", "open the highlighted menu, or run its command"}},
    {KeysFor::MenuBar, {"Up, Down, Enter", "move through an open menu, choose an entry"}},
    {KeysFor::MenuBar,
     {"letter, bar highlighted", "the entry it marks, or an unmarked one it starts"}},
    {KeysFor::MenuBar, {"Alt+letter", "the entry with that marked letter, at once"}},
    {KeysFor::MenuBar, {"Escape", "close the menu, whether highlighted or open"}},
    {KeysFor::EveryForm, {"F1, ?", "this list of keys; any key puts it away"}},
    {KeysFor::EveryForm, {"Ctrl+L", "draw the whole screen again"}},
    {KeysFor::EveryForm, {"Ctrl+Z", "stop the program; fg brings it back"}},
};

template <class C>
bool holds(const Form& form) {
    // dynamic_cast gives null for a control of another type, so a class derived from C counts as
    // well.
    return std::any_of(form.controls().begin(), form.controls().end(),
                       [](const auto& control) { return dynamic_cast<const C*>(control.get()); });
}

bool works_on(KeysFor where, const Form& form) {
    switch (where) {
        case KeysFor::Focus:
            // With a single focusable control Tab would have nowhere to go, so its row needs two.
            return std::count_if(form.controls().begin(), form.controls().end(),
                                 [](const auto& control) { return control->takes_focus(); }) >= 2;
        case KeysFor::Buttons:
            return holds<Button>(form);
        case KeysFor::ScrollBars:
            return holds<ScrollBar>(form);
        case KeysFor::ScrollBarOk:
            // default_button is null when the form has several buttons, which drops the row even
            // though a scroll bar is there.
            return holds<ScrollBar>(form) && form.default_button() != nullptr;
        case KeysFor::Lists:
            return holds<ListBox>(form);
        case KeysFor::MenuBar:
            return form.has_menu_bar();
        case KeysFor::EveryForm:
            return true;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return false;
}

constexpr const char* prompt = "Press any key to go back";
constexpr int column_gap = 2;

}  // namespace

std::span<const LayerKey> layer_keys() {
    return keys;
}

std::vector<KeyHelp> keys_of(const Form& form, std::span<const KeyHelp> program_keys) {
    std::vector<KeyHelp> rows;
    // Rows meant for every form are held back here; the second pass over the table adds them at
    // the end.
    for (const LayerKey& key : keys)
        if (key.where != KeysFor::EveryForm && works_on(key.where, form)) rows.push_back(key.help);
    if (const MenuBar* menu = form.menu())
        if (std::optional<KeyHelp> letters = menu->first_letters_help())
            rows.push_back(*std::move(letters));
    for (const auto& command : form.commands())
        if (command->has_help()) rows.push_back(command->help);
    rows.insert(rows.end(), program_keys.begin(), program_keys.end());
    for (const LayerKey& key : keys)
        if (key.where == KeysFor::EveryForm) rows.push_back(key.help);
    return rows;
}

std::unique_ptr<Form> help_form(const std::vector<KeyHelp>& rows) {
    int keys_width = 0;
    int what_width = 0;
    // Widths are in screen cells, as UTF-8 text can take more bytes than cells. Without rows both
    // stay 0 and the prompt alone sets the width.
    for (const KeyHelp& row : rows) {
        keys_width = std::max(keys_width, cell_count(row.keys));
        what_width = std::max(what_width, cell_count(row.what));
    }
    const int inner = std::max(keys_width + column_gap + what_width, cell_count(prompt));
    const int count = static_cast<int>(rows.size());
    // A blank row above the keys and one above the prompt; a blank column each side.
    const int form_rows = count + 5;
    const int form_cols = inner + 4;
    // For three rows the form is 8 high: two frame rows and client rows 0 to 5, with the keys on 1
    // to 3 and the prompt on 5.
    auto form = std::make_unique<Form>("HELP", "KEYS", centred_frame(form_rows, form_cols));
    for (int i = 0; i < count; ++i) {
        const KeyHelp& row = rows[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i + 1);
        // Tab orders pair the halves of a row: 0 and 1 for the first, 2 and 3 for the second, with
        // 2 * count left for the prompt.
        form->add_label("KEYS" + n, row.keys, Rect{1 + i, 1, 1, keys_width}, 2 * i);
        form->add_label("WHAT" + n, row.what,
                        Rect{1 + i, 1 + keys_width + column_gap, 1, what_width}, 2 * i + 1);
    }
    const int prompt_cells = cell_count(prompt);
    // With inner at 41, the 24-cell prompt starts in column 1 + 17 / 2 = 9; the odd cell stays on
    // its right.
    form->add_label("PROMPT", prompt,
                    Rect{count + 2, 1 + (inner - prompt_cells) / 2, 1, prompt_cells}, 2 * count);
    return form;
}

}  // namespace forms
