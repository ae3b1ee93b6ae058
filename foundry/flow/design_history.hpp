#pragma once
// The choices that made the design, in order (the set-up, then its changes), and the changes
// undone since the last new one, which redo takes up again.

#include <vector>

#include "foundry/design_file/design_file.hpp"

namespace foundry {

class DesignHistory {
  public:
    // A new design, or one restored from its choices; nothing to redo.
    void start(std::vector<DesignChoice> choices = {});
    // A change, or a set-up choice: any new one ends the redo list.
    void took(DesignChoice choice);
    // Takes the last change back for redo; false when only the set-up is left.
    bool undo();
    // Takes the last change undone up again; false when there is none.
    bool redo();
    // Drops the change the last undo took back, for good: one that made no difference (a
    // file written before such passes were left out may hold them).
    void forget_undone();

    // Replayed on a new design (replay_design_choices) they give the design as it is.
    const std::vector<DesignChoice>& choices() const { return choices_; }

  private:
    std::vector<DesignChoice> choices_;
    std::vector<DesignChoice> undone_;  // the latest undone last
};

}  // namespace foundry
