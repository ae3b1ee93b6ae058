#include "foundry/dialogs/list_dialog.hpp"

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

void show_list_dialog(forms::Ui& ui, const DesignState& design, const ListDialog& d) {
    forms::Form form(d.form_name, d.caption, d.outer);
    add_labels(form, d.labels);
    auto& list = form.add_list_box(d.list.name, d.list.rect, d.list.tab_order);
    auto& tons = form.add_text_box(d.tons_left.name, d.tons_left.text, d.tons_left.rect,
                                   d.tons_left.tab_order);
    auto& slots = form.add_text_box(d.slots_left.name, d.slots_left.text, d.slots_left.rect,
                                    d.slots_left.tab_order);
    form.set_reason_line(
        form.add_label(d.reason.name, d.reason.text, d.reason.rect, d.reason.tab_order));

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
        if (d.opens_on_first && list.count() > 0) list.set_selected(0);
        show_left();
    };
    if (d.follows_the_design) list.on_got_focus = fill_list;
    const std::string acts = d.action.text;
    // List entry n is position n + 1.
    const forms::Command& act =
        form.add_command({[&] {
                              if (list.selected() < 0) return;
                              // What the rules refuse (an item that does not fit, a 25th one) rings
                              // the bell and says why.
                              const ListDialog::Acted acted = d.act(list.selected() + 1);
                              if (!acted.verdict) {
                                  ui.refuse(acted.verdict.reason());
                                  return;
                              }
                              if (d.follows_the_design) fill_list();
                              show_left();
                              if (d.taken && acted.choice) d.taken(*acted.choice);
                          },
                          {},
                          {"Enter on the list", "press " + acts + " for the selected entry"}});
    // What ADD and REMOVE did stays: Escape is EXIT.
    const std::string exits = d.exit.text;
    const forms::Command& exit =
        form.add_command({[&form] { form.unload(); },
                          {forms::Event::key_press(forms::Key::Escape)},
                          {std::string("Escape on the ") + d.list_called,
                           exits + "; what " + acts + " did stays (u takes it back)"}});
    form.add_button(d.exit.name, d.exit.text, d.exit.rect, d.exit.tab_order, exit);
    form.add_button(d.action.name, d.action.text, d.action.rect, d.action.tab_order, act);
    // Enter on an entry acts on it and leaves the focus and the selection where they are,
    // so the next pick is one key away.
    list.on_enter = &act;
    ui.show_modal(form);
}

}  // namespace foundry
