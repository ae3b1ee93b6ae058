#pragma once
// A design kept in a file: its history holds every choice the user committed, and from the
// walking speed on the file is rewritten whole after each change, undo and redo, so it always
// holds the design as it is; reopened, undo goes on back through the file's changes.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundry/design_file/design_file.hpp"
#include "foundry/design_file/design_snapshots.hpp"
#include "foundry/flow/design_history.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/whole_file.hpp"

namespace foundry {

class KeptDesign {
  public:
    // `file` as the user named it. A file that cannot be saved there (no permission, a
    // name too long), and another foundry keeping the same file, are FatalErrors.
    explicit KeptDesign(const std::string& file);

    // Restores the design the file holds, if there is one; a file that is not a sound
    // design is a FatalError ("FILE, line N: what is wrong"), and stays as it is.
    void open(DesignState& design);
    bool restored() const { return restored_; }
    // The set-up and the designs the opening replay passed, handed over once: undo starts
    // from them.
    DesignSnapshots take_opened_snapshots() { return std::move(opened_snapshots_); }

    // Restart: the new design replaces the file once its speed is committed, and the design
    // it replaces is kept as FILE~.
    void new_design();

    // The design's choices, as the file holds them once kept.
    DesignHistory& history() { return history_; }
    // After each change to the history: from the walking speed on, the file is rewritten
    // to hold it. A save that fails is tried again at the next change; what the user is to
    // be told of it, with its reason, is returned, for the message form.
    std::optional<std::string> keep();
    // The choices of the design so far, in order: replayed on a new design they give it
    // again (replay_design_choices).
    const std::vector<DesignChoice>& choices() const { return history_.choices(); }

    const std::string& name() const { return file_; }
    // False when the last save failed: the file does not hold the design as it is.
    bool all_saved() const { return !unsaved_; }

  private:
    // The reason when the file could not be written.
    std::optional<std::string> save();
    // The design the file holds, into FILE~; the reason when it could not be.
    std::optional<std::string> save_backup();

    std::string file_;
    std::filesystem::path path_;  // where it is written: a link's target
    files::OpenFolder folder_;    // path_'s folder, as it was at the start: saved there
    files::FileLock lock_;
    DesignHistory history_;
    bool restored_ = false;
    DesignSnapshots opened_snapshots_;
    bool keeps_backup_ = false;  // the next save first keeps the file's design as FILE~
    bool unsaved_ = false;       // the last save failed
};

}  // namespace foundry
