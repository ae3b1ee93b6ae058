#include "foundry/flow/run_program.hpp"

#include "foundry/dialogs/armor_t_select.hpp"
#include "foundry/dialogs/armor_tn_select.hpp"
#include "foundry/dialogs/credits.hpp"
#include "foundry/dialogs/heat_add_subtract.hpp"
#include "foundry/dialogs/jump_select.hpp"
#include "foundry/dialogs/remove_weap.hpp"
#include "foundry/dialogs/screen_keys.hpp"
#include "foundry/dialogs/sel_weapons.hpp"
#include "foundry/dialogs/select_engine.hpp"
#include "foundry/dialogs/speed_select.hpp"
#include "foundry/dialogs/weap_list.hpp"
#include "foundry/dialogs/weight_mech.hpp"
#include "foundry/flow/kept_design.hpp"
#include "foundry/main_screen/main_menu.hpp"
#include "foundry/state/design_data.hpp"

namespace foundry {

namespace {

// Tells the kept design, if there is one, of each choice as the dialog committed it; the
// set-up dialogs and the pairs shown by the flow are read back from the design they set.
class Recorder {
  public:
    Recorder(forms::Ui& ui, DesignState& design, KeptDesign* kept)
        : ui_(ui), design_(design), kept_(kept) {}

    void took(DesignChoice choice) const {
        if (kept_) kept_->took(ui_, design_, std::move(choice));
    }
    std::function<void(int)> added() const {
        if (!kept_) return {};
        return [this](int item) { kept_->added(ui_, design_, item); };
    }
    std::function<void(int)> removed() const {
        if (!kept_) return {};
        return [this](int position) { kept_->removed(ui_, design_, position); };
    }
    std::function<void()> lam_toggled() const {
        if (!kept_) return {};
        return [this] { took(design_file::LamConversion{}); };
    }
    void new_design() const {
        if (kept_) kept_->new_design();
    }

  private:
    forms::Ui& ui_;
    DesignState& design_;
    KeptDesign* kept_;
};

void set_up_design(forms::Ui& ui, DesignState& design, const Recorder& recorder) {
    design.restart_flag = 0;
    reset_design(design);
    show_weight_mech(ui, design);
    recorder.took(design_file::Weight{design.tonnage});
    show_select_engine(ui, design);
    recorder.took(Technology{design.tech_base, design.engine_type, design.heat_sink_type,
                             design.structure_type});
    // Only now are the weight and the technology base known, and the speed dialog
    // needs the engine table.
    load_design_data(design);
    show_speed_select(ui, design);
    recorder.took(design_file::Walk{design.walk_mp});
}

// The dialogs the main menu's choice codes lead to; any other code shows none.
void show_chosen_dialogs(forms::Ui& ui, DesignState& design, const Recorder& recorder) {
    switch (design.menu_choice) {
        case 1:
            show_armor_tn_select(ui, design, show_armor_t_select(ui));
            recorder.took(
                design_file::Armor{design.armor_type, static_cast<int>(design.armor_tons * 2.0f)});
            break;
        case 2:
            show_heat_add_subtract(ui, design);
            recorder.took(design_file::HeatSinks{design.extra_heat_sinks});
            break;
        case 3:
            show_jump_select(ui, design);
            recorder.took(design_file::JumpJets{design.jump_mp});
            break;
        case 5:
            show_sel_weapons(ui, design);
            // Every answer but "add", including none yet, leads to removal.
            if (design.weapon_action == 1)
                show_weap_list(ui, design, recorder.added());
            else
                show_remove_weap(ui, design, recorder.removed());
            break;
        default:
            break;
    }
}

}  // namespace

void run_program(forms::Ui& ui, DesignState& design, KeptDesign* kept) {
    ui.set_program_keys(every_screen_keys);
    const Recorder recorder(ui, design, kept);
    const bool restored = kept != nullptr && kept->restored();
    if (!restored) show_credits(ui);
    for (bool first = true;; first = false) {
        if (!first || !restored) set_up_design(ui, design, recorder);
        do {
            show_main_menu(ui, design, recorder.lam_toggled());
            show_chosen_dialogs(ui, design, recorder);
        } while (design.restart_flag != 1);
        recorder.new_design();
    }
}

}  // namespace foundry
