#include "foundry/flow/run_program.hpp"

#include "foundry/design_file/replay.hpp"
#include "foundry/dialogs/add_equipment_dialog.hpp"
#include "foundry/dialogs/armor_tonnage_dialog.hpp"
#include "foundry/dialogs/armor_type_dialog.hpp"
#include "foundry/dialogs/credits.hpp"
#include "foundry/dialogs/heat_sink_dialog.hpp"
#include "foundry/dialogs/jump_jet_dialog.hpp"
#include "foundry/dialogs/remove_equipment_dialog.hpp"
#include "foundry/dialogs/screen_keys.hpp"
#include "foundry/dialogs/speed_dialog.hpp"
#include "foundry/dialogs/technology_dialog.hpp"
#include "foundry/dialogs/weapon_action_dialog.hpp"
#include "foundry/dialogs/weight_dialog.hpp"
#include "foundry/flow/kept_design.hpp"
#include "foundry/main_screen/main_menu.hpp"

namespace foundry {

namespace {

// Hands the kept design, if there is one, each choice as the dialog committed it.
class Recorder {
  public:
    Recorder(forms::Ui& ui, KeptDesign* kept) : ui_(ui), kept_(kept) {}

    void took(DesignChoice choice) const {
        if (kept_) kept_->took(ui_, std::move(choice));
    }
    // For the dialogs that commit several choices while they are open.
    std::function<void(const DesignChoice&)> each_taken() const {
        if (!kept_) return {};
        return [this](const DesignChoice& choice) { took(choice); };
    }
    std::function<void()> lam_toggled() const {
        if (!kept_) return {};
        return [this] { took(design_file::LamConversion{}); };
    }
    void new_design() const {
        if (kept_) kept_->new_design();
    }
    // Exit and Restart throw away a design the file could not take, so they ask first.
    std::function<bool()> may_leave() const {
        if (!kept_) return {};
        return [this] {
            return kept_->all_saved() ||
                   ui_.ask_yes_no("The design could not be saved: leave anyway?");
        };
    }

  private:
    forms::Ui& ui_;
    KeptDesign* kept_;
};

void set_up_design(forms::Ui& ui, DesignState& design, const Recorder& recorder) {
    reset_design(design);
    recorder.took(show_weight_dialog(ui, design));
    recorder.took(show_technology_dialog(ui, design, commit_technology_and_load_data));
    recorder.took(show_speed_dialog(ui, design));
}

// The dialogs a main menu command leads to.
void show_chosen_dialogs(forms::Ui& ui, DesignState& design, MainMenuCommand command,
                         const Recorder& recorder) {
    switch (command) {
        case MainMenuCommand::Armor:
            recorder.took(show_armor_tonnage_dialog(ui, design, show_armor_type_dialog(ui)));
            break;
        case MainMenuCommand::HeatSinks:
            recorder.took(show_heat_sink_dialog(ui, design));
            break;
        case MainMenuCommand::JumpJets:
            recorder.took(show_jump_jet_dialog(ui, design));
            break;
        case MainMenuCommand::Weapons:
            if (show_weapon_action_dialog(ui) == WeaponAction::Add)
                show_add_equipment_dialog(ui, design, recorder.each_taken());
            else
                show_remove_equipment_dialog(ui, design, recorder.each_taken());
            break;
        case MainMenuCommand::Restart:
            break;
    }
}

}  // namespace

void run_program(forms::Ui& ui, DesignState& design, KeptDesign* kept) {
    ui.set_program_keys(every_screen_keys);
    const Recorder recorder(ui, kept);
    const bool restored = kept != nullptr && kept->restored();
    if (!restored) show_credits(ui);
    for (bool first = true;; first = false) {
        if (!first || !restored) set_up_design(ui, design, recorder);
        for (;;) {
            const MainMenuCommand command =
                show_main_menu(ui, design, recorder.lam_toggled(), recorder.may_leave());
            if (command == MainMenuCommand::Restart) break;
            show_chosen_dialogs(ui, design, command, recorder);
        }
        recorder.new_design();
    }
}

}  // namespace foundry
