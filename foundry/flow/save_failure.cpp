/*
 * Shows a modal form with the file, the reason and a reassurance, and returns once OK unloads it;
 * the design is not touched here.
 */
#include "foundry/flow/save_failure.hpp"

namespace foundry {

void show_save_failure(forms::Ui& ui, const std::string& file, const std::string& reason) {
    forms::Form form("SAVE_FAILED", "DESIGN NOT SAVED", {8, 8, 9, 64});
    form.add_label("Label1", "The design could not be saved in " + file + ":", {1, 2, 1, 58}, 1);
    form.add_label("Label2", reason, {2, 2, 1, 58}, 2);
    form.add_label("Label3", "It stays here as it is; the next change saves it again.",
                   {3, 2, 1, 58}, 3);
    auto& ok = form.add_button("BTN_OK", "OK", {4, 27, 3, 8}, 0);
    // Holding form by reference works because show_modal runs while it is in scope.
    ok.on_click = [&form] { form.unload(); };
    ui.show_modal(form);
}

}  // namespace foundry
