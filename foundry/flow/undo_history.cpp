/*
 * Undo and redo move a position in the choice history, then rebuild the design by replaying the
 * changes after the set-up through the snapshots. The set-up's design reaches those through
 * set_up_ends, or restored brings in ready ones.
 */
#include "foundry/flow/undo_history.hpp"

#include <utility>

namespace foundry {

void UndoHistory::took(DesignChoice choice) {
    history_.took(std::move(choice));
    // Each design kept as its changes are made: no undo replays more than the last few.
    if (const std::size_t made = changes().size(); made != 0 && made % DesignSnapshots::every == 0)
        snapshots_.replayed(changes());
}

void UndoHistory::set_up_ends(const DesignState& design) {
    snapshots_.start(design);
}

void UndoHistory::restored(DesignSnapshots snapshots) {
    snapshots_ = std::move(snapshots);
}

void UndoHistory::new_design() {
    history_.start();
    snapshots_ = {};
}

UndoHistory::Undone UndoHistory::undo(DesignState& design) {
    Undone undone;
    // Steps back past changes that leave the design equal, so history_changed can be true while
    // design_changed stays false.
    while (history_.undo()) {
        undone.history_changed = true;
        DesignState earlier = snapshots_.replayed(changes());
        if (!(earlier == design)) {
            design = std::move(earlier);
            undone.design_changed = true;
            return undone;
        }
        history_.forget_undone();
    }
    return undone;
}

bool UndoHistory::redo(DesignState& design) {
    if (!history_.redo()) return false;
    design = snapshots_.replayed(changes());
    return true;
}

// During the set-up this is empty, since subspan past the end is undefined; if the set-up count is
// 3, five choices give the last two.
std::span<const DesignChoice> UndoHistory::changes() const {
    const std::span<const DesignChoice> choices(history_.choices());
    return choices.size() <= set_up_choice_count ? choices.last(0)
                                                 : choices.subspan(set_up_choice_count);
}

}  // namespace foundry
