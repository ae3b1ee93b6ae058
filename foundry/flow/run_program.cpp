#include "foundry/flow/run_program.hpp"

#include <optional>

#include "foundry/design_file/replay.hpp"
#include "foundry/dialogs/add_equipment_dialog.hpp"
#include "foundry/dialogs/armor_tonnage_dialog.hpp"
#include "foundry/dialogs/armor_type_dialog.hpp"
#include "foundry/dialogs/credits.hpp"
#include "foundry/dialogs/heat_sink_dialog.hpp"
#include "foundry/dialogs/jump_jet_dialog.hpp"
#include "foundry/dialogs/remove_equipment_dialog.hpp"
#include "foundry/dialogs/speed_dialog.hpp"
#include "foundry/dialogs/technology_dialog.hpp"
#include "foundry/dialogs/weapon_action_dialog.hpp"
#include "foundry/dialogs/weight_dialog.hpp"
#include "foundry/flow/design_history.hpp"
#include "foundry/flow/design_without_file.hpp"
#include "foundry/flow/kept_design.hpp"
#include "foundry/flow/undo_history.hpp"
#include "foundry/main_screen/main_menu.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// Ctrl+C is the terminal's interrupt on every screen; the set-up dialogs have no Exit.
const forms::KeyHelp every_screen_keys[] = {
    {"Ctrl+C", "end the program at once (the set-up has no Exit)"},
};

// The history of the design being made, in the design file when there is one: each choice
// as its dialog committed it, and undo and redo of the changes after the set-up.
class Recorder {
  public:
    Recorder(forms::Ui& ui, KeptDesign* kept)
        : ui_(ui),
          kept_(kept),
          history_(kept ? kept->history() : own_history_),
          undo_history_(history_) {
        if (!kept_) hang_up_.emplace();
    }

    void took(DesignChoice choice) {
        undo_history_.took(std::move(choice));
        keep();
    }
    void set_up_ends(const DesignState& design) { undo_history_.set_up_ends(design); }
    void set_up_restored() { undo_history_.restored(kept_->take_opened_snapshots()); }
    // A dialog pass, kept when it committed a choice that changed the design: one that
    // committed the design it started from would make an undo that changes nothing.
    template <class Choice>
    void passed(const DesignState& before, const DesignState& after,
                const std::optional<Choice>& choice) {
        if (choice && !(after == before)) took(*choice);
    }
    // For the dialogs that commit several choices while they are open.
    std::function<void(const DesignChoice&)> each_taken() {
        return [this](const DesignChoice& choice) { took(choice); };
    }
    std::function<void()> lam_toggled() {
        return [this] { took(design_file::LamConversion{}); };
    }
    // For the main screen, once it shows the design: the failed save that waited for it.
    std::function<void()> main_screen_shown() {
        return [this] {
            if (!unshown_failure_) return;
            const std::string failure = std::move(*unshown_failure_);
            unshown_failure_.reset();
            ui_.show_message(failure);
        };
    }

    // Back to the design before the last change that made a difference; the bell when only
    // the set-up is left.
    void undo(DesignState& design) {
        const UndoHistory::Undone undone = undo_history_.undo(design);
        if (undone.history_changed) keep();
        if (!undone.design_changed) ui_.ring_bell();
    }
    // The last change undone, made again; the bell when there is none.
    void redo(DesignState& design) {
        if (!undo_history_.redo(design)) {
            ui_.ring_bell();
            return;
        }
        keep();
    }

    // Restart: undo does not cross into the design before.
    void new_design() {
        undo_history_.new_design();
        if (kept_) kept_->new_design();
        keep();
    }
    // Exit: asked first where the design would be lost; returns when the user stays.
    void exit() {
        if (kept_) {
            if (kept_->all_saved() || ask_leave_unsaved()) ui_.exit_program();
            return;
        }
        if (!has_changes()) ui_.exit_program();
        std::string kept_in;
        if (keep_in_new_file_if_asked(kept_in))
            ui_.exit_program(kept_in.empty() ? "" : "the design is kept in " + kept_in);
    }
    // Restart: asked first where the design would be lost; false to stay on it.
    bool may_restart() {
        if (kept_) {
            if (!kept_->all_saved()) return ask_leave_unsaved();
            const std::string file = platform::shown_text(kept_->name());
            return ui_.ask_yes_no("Start a new design? The design in " + file +
                                  " is then kept as " + file + "~.");
        }
        if (!has_changes()) return true;
        std::string kept_in;
        if (!keep_in_new_file_if_asked(kept_in)) return false;
        if (!kept_in.empty())
            ui_.show_message("The design is kept in " + kept_in + ".\nfoundry " + kept_in +
                             " opens it again.");
        return true;
    }

  private:
    // Changes after the set-up, which the user would miss: the set-up alone is soon made
    // again.
    bool has_changes() const { return undo_history_.has_changes(); }
    bool ask_leave_unsaved() {
        return ui_.ask_yes_no("The design could not be saved: leave anyway?");
    }
    // "Keep this design?": false for Escape, or when Yes could not keep it (the reason is
    // shown); `kept_in` names the file Yes wrote, and stays empty for No.
    bool keep_in_new_file_if_asked(std::string& kept_in) {
        switch (ui_.ask_yes_no_or_back("Keep this design?")) {
            case forms::Answer::Back:
                return false;
            case forms::Answer::No:
                return true;
            case forms::Answer::Yes:
                break;
        }
        KeptInNewFile kept;
        {
            // A hang-up meanwhile waits, then finds the design kept: it does not keep it twice.
            const files::EndingSignalsHeld held;
            kept = keep_in_new_file(history_.choices());
            if (!kept.failure && hang_up_) hang_up_->follow(nullptr);
        }
        if (kept.failure) {
            ui_.show_message("The design could not be kept:\n" + *kept.failure);
            return false;
        }
        kept_in = kept.name;
        return true;
    }
    // A failed save shown at once over the form it came from; one that came between two
    // forms (after a dialog closed, an undo or a redo) waits for the main screen.
    void keep() {
        if (const std::optional<std::string> failure = kept_ ? kept_->keep() : std::nullopt) {
            if (ui_.shows_a_form())
                ui_.show_message(*failure);
            else
                unshown_failure_ = failure;
        }
        if (hang_up_) hang_up_->follow(has_changes() ? &history_.choices() : nullptr);
    }

    forms::Ui& ui_;
    KeptDesign* kept_;
    DesignHistory own_history_;  // without a design file
    DesignHistory& history_;
    UndoHistory undo_history_;
    std::optional<KeptOnHangUp> hang_up_;  // without a design file
    std::optional<std::string> unshown_failure_;
};

void set_up_design(forms::Ui& ui, DesignState& design, Recorder& recorder) {
    reset_design(design);
    recorder.took(show_weight_dialog(ui, design));
    recorder.took(show_technology_dialog(ui, design, commit_technology_and_load_data));
    recorder.took(show_speed_dialog(ui, design));
    recorder.set_up_ends(design);
}

// What a main menu command leads to: its dialogs, or an undo or a redo.
void carry_out(forms::Ui& ui, DesignState& design, MainMenuCommand command, Recorder& recorder) {
    const DesignState before = design;
    switch (command) {
        case MainMenuCommand::Armor:
            // Escape in either dialog of the pair leaves the armor as it was.
            if (const std::optional<ArmorType> type =
                    show_armor_type_dialog(ui, design.chosen.armor_type))
                recorder.passed(before, design, show_armor_tonnage_dialog(ui, design, *type));
            break;
        case MainMenuCommand::HeatSinks:
            recorder.passed(before, design, show_heat_sink_dialog(ui, design));
            break;
        case MainMenuCommand::JumpJets:
            recorder.passed(before, design, show_jump_jet_dialog(ui, design));
            break;
        case MainMenuCommand::Weapons:
            if (const std::optional<WeaponAction> action = show_weapon_action_dialog(ui)) {
                if (*action == WeaponAction::Add)
                    show_add_equipment_dialog(ui, design, recorder.each_taken());
                else
                    show_remove_equipment_dialog(ui, design, recorder.each_taken());
            }
            break;
        case MainMenuCommand::Undo:
            recorder.undo(design);
            break;
        case MainMenuCommand::Redo:
            recorder.redo(design);
            break;
        case MainMenuCommand::Exit:
            recorder.exit();
            break;
        case MainMenuCommand::Restart:
            break;
    }
}

}  // namespace

void run_program(forms::Ui& ui, DesignState& design, KeptDesign* kept,
                 const SheetPrinter& printer) {
    ui.set_program_keys(every_screen_keys);
    Recorder recorder(ui, kept);
    const bool restored = kept != nullptr && kept->restored();
    if (restored)
        recorder.set_up_restored();
    else
        show_credits(ui);
    for (bool first = true;; first = false) {
        if (!first || !restored) set_up_design(ui, design, recorder);
        for (;;) {
            const MainMenuCommand command = show_main_menu(ui, design, recorder.lam_toggled(),
                                                           kept ? kept->name() : std::string(),
                                                           printer, recorder.main_screen_shown());
            if (command == MainMenuCommand::Restart && recorder.may_restart()) break;
            carry_out(ui, design, command, recorder);
        }
        recorder.new_design();
    }
}

}  // namespace foundry
