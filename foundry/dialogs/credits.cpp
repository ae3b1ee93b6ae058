/*
 * Shows a modal screen with fixed introductory labels above a list box, and fills that list from a
 * data file when the form loads. CONTINUE unloads the form, which lets the modal call return.
 */
#include "foundry/dialogs/credits.hpp"

#include "foundry/state/data_file_names.hpp"
#include "platform/files/data_files.hpp"
#include "platform/files/item_reader.hpp"

namespace foundry {

void show_credits(forms::Ui& ui) {
    forms::Form form("CR_DISP_FRM", "FOUNDRY", {0, 4, 25, 74});
    form.add_label("Label1", "FOUNDRY  -  A DESIGN AID FOR WALKING WAR MACHINES", {1, 11, 1, 50},
                   1);
    form.add_label("Label2", "Choose weight, technology, speed, armor, heat sinks, jump jets",
                   {3, 4, 1, 64}, 2);
    form.add_label("Label3", "and weapons; the ton and slot budgets are kept for you, and a",
                   {4, 4, 1, 64}, 3);
    form.add_label("Label4", "record sheet of the finished design is printed on request.",
                   {5, 4, 1, 64}, 4);
    auto& list = form.add_list_box("CRED_DISP", {9, 1, 10, 69}, 5);
    // Tab order 0 puts the button ahead of the labels and the list, although it is added last.
    form.add_button("CONTINUE", "CONTINUE", {20, 29, 3, 12}, 0,
                    form.add_command({[&form] { form.unload(); }}));

    // The list is captured by reference, which holds because the form that owns it outlives the
    // modal call.
    form.on_load = [&list] {
        auto reader =
            files::ItemReader::open(files::find_data_file(data_file::credits), data_file::credits);
        while (!reader.at_end()) list.add_item(reader.read_text());
    };
    ui.show_modal(form);
}

}  // namespace foundry
