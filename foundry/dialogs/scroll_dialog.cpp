/*
 * Runs a modal form in which a scroll bar chooses one number, driven by the callbacks and flags in
 * the description it is given. Loading sets the limit and the opening value, each change refreshes
 * the text, and OK closes the form only if the commit accepts.
 */
#include "foundry/dialogs/scroll_dialog.hpp"

#include <algorithm>

#include "foundry/dialogs/dialog_commands.hpp"

namespace foundry {

std::optional<int> show_scroll_dialog(forms::Ui& ui, const ScrollDialog& d) {
    forms::Form form(d.form_name, d.caption, d.outer);
    if (d.label) form.add_label(d.label->name, d.label->text, d.label->rect, d.label->tab_order);
    auto& shown = form.add_text_box(d.shown.name, d.shown.text, d.shown.rect, d.shown.tab_order);
    auto& scroll = form.add_scroll_bar(d.scroll_bar.name, d.scroll_bar.rect, d.scroll_bar.tab_order,
                                       d.settings);
    const auto show_value = [&] {
        if (d.blank_while_computing) {
            shown.set_text(" ");
            ui.update_screen();
        }
        shown.set_text(d.shown_text(scroll.value()));
    };
    form.on_load = [&] {
        if (d.opens_at) {
            const int start = d.opens_at();
            // If the rules now allow 3 but the design holds 5, the maximum becomes 5, so the bar
            // can still stand on 5.
            if (d.maximum) scroll.set_max(std::max(d.maximum(), start));
            scroll.set_value(start);
            // Called directly, so the text is right even if the bar already held this value.
            show_value();
        } else if (d.maximum && !d.maximum_on_every_change) {
            scroll.set_max(d.maximum());
        }
    };
    scroll.on_change = [&] {
        // A value above a new maximum is brought down to it before it is read.
        if (d.maximum && d.maximum_on_every_change) scroll.set_max(d.maximum());
        show_value();
    };
    // The form closes through a committed OK, or through Escape where it may.
    std::optional<int> committed;
    form.add_button(d.ok.name, d.ok.text, d.ok.rect, d.ok.tab_order, form.add_command({[&] {
        if (const Verdict verdict = d.commit(scroll.value()); !verdict) {
            ui.refuse(verdict.reason());
            return;
        }
        committed = scroll.value();
        form.unload();
    }}));
    // Without this, the result is set once the form closes by OK; show_speed_dialog relies on that
    // and dereferences it unchecked.
    if (d.cancels) add_close_unchanged(form);
    ui.show_modal(form);
    return committed;
}

}  // namespace foundry
