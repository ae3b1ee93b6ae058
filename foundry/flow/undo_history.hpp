#pragma once
// Undo and redo of the changes after a design's set-up: the history of its choices (in the
// design file when there is one) with the designs it passes kept along the way, so that a
// step replays a few changes at most, however long the history.

#include <span>

#include "foundry/design_file/design_file.hpp"
#include "foundry/design_file/design_snapshots.hpp"
#include "foundry/flow/design_history.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

class UndoHistory {
  public:
    explicit UndoHistory(DesignHistory& history) : history_(history) {}

    // A choice as its dialog committed it: a set-up choice, or a change.
    void took(DesignChoice choice);
    // The design as its set-up left it, on which undo and redo replay the changes: so they
    // read no data file again.
    void set_up_ends(const DesignState& design);
    // A design restored from its file: its set-up and the designs its opening replay passed,
    // so not even the first undo replays the whole history.
    void restored(DesignSnapshots snapshots);
    // Restart: undo does not cross into the design before.
    void new_design();

    struct Undone {
        bool design_changed = false;   // back to the design before the last change
        bool history_changed = false;  // changes were taken back or forgotten
    };
    // Back to the design before the last change that made a difference. Changes on the way
    // that made none are forgotten (a file written before such passes were left out may hold
    // them); the design stays when only the set-up is left.
    Undone undo(DesignState& design);
    // The last change undone, made again; false when there is none.
    bool redo(DesignState& design);

    const DesignHistory& history() const { return history_; }
    // Changes after the set-up: what the user would miss.
    bool has_changes() const { return !changes().empty(); }

  private:
    std::span<const DesignChoice> changes() const;

    DesignHistory& history_;
    DesignSnapshots snapshots_;
};

}  // namespace foundry
