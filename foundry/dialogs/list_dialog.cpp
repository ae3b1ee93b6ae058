#include "foundry/dialogs/list_dialog.hpp"

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_list_dialog(forms::Ui& ui, const DesignState& design, const ListDialog& d) {
    forms::Form form(d.form_name, d.caption, d.outer);
    add_labels(form, d.labels);
    auto& list = form.add_list_box(d.list.name, d.list.rect, d.list.tab_order);
    auto& exit = form.add_button(d.exit.name, d.exit.text, d.exit.rect, d.exit.tab_order);
    auto& action = form.add_button(d.action.name, d.action.text, d.action.rect, d.action.tab_order);
    auto& tons = form.add_text_box(d.tons_left.name, d.tons_left.text, d.tons_left.rect,
                                   d.tons_left.tab_order);
    auto& slots = form.add_text_box(d.slots_left.name, d.slots_left.text, d.slots_left.rect,
                                    d.slots_left.tab_order);

    auto fill_list = [&] {
        list.clear();
        for (auto& line : d.lines()) list.add_item(std::move(line));
    };
    auto show_left = [&] {
        const DesignFigures figures = design_figures(design);
        tons.set_text(number_text(figures.tons_left));
        slots.set_text(number_text(figures.slots_left));
    };
    form.on_load = [&] {
        fill_list();
        show_left();
    };
    if (d.follows_the_design) list.on_got_focus = fill_list;
    // List entry n is position n + 1.
    action.on_click = [&] {
        if (list.selected() < 0) return;
        // What the rules refuse (an item that does not fit, a 25th one) rings the bell.
        const std::optional<DesignChoice> taken = d.act(list.selected() + 1);
        if (!taken) {
            ui.ring_bell();
            return;
        }
        if (d.follows_the_design) fill_list();
        show_left();
        if (d.taken) d.taken(*taken);
    };
    // Enter on an entry acts on it and leaves the focus and the selection where they are,
    // so the next pick is one key away.
    list.on_enter = [&action] { action.click(); };
    form.help_keys = d.keys;
    // What ADD and REMOVE did stays: Escape is EXIT.
    exit.on_click = [&form] { form.unload(); };
    form.on_cancel = exit.on_click;
    ui.show_modal(form);
}

}  // namespace foundry
