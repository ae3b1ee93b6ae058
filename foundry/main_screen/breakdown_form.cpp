#include "foundry/main_screen/breakdown_form.hpp"

namespace foundry {

void show_breakdown(forms::Ui& ui, const Breakdown& breakdown) {
    forms::Form form("BREAKDOWN", "WHERE THE FIGURES COME FROM", {0, 0, 25, 80});
    // The lines inside the list's frame, a blank column each side.
    auto& list = form.add_list_box("BREAKDOWN_LIST", {0, 7, 20, breakdown_width + 4}, 0);
    for (const std::string& line : breakdown_lines(breakdown)) list.add_item(" " + line);
    const forms::Command& close = form.add_command({[&form] { form.unload(); },
                                                    {forms::Event::key_press(forms::Key::Escape)},
                                                    {"Escape", "close the breakdown"}});
    form.add_button("CLOSE_BTN", "CLOSE", {20, 33, 3, 12}, 1, close);
    // The reading starts at the top, from where Page Down goes on.
    form.on_load = [&list] { list.set_selected(0); };
    ui.show_modal(form);
}

}  // namespace foundry
