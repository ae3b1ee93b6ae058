/*
 * Two stacks joined at their tops: undo and redo move one choice across, so redo restores the
 * order undo took apart.
 */
#include "foundry/flow/design_history.hpp"

#include <utility>

namespace foundry {

void DesignHistory::start(std::vector<DesignChoice> choices) {
    choices_ = std::move(choices);
    undone_.clear();
}

void DesignHistory::took(DesignChoice choice) {
    choices_.push_back(std::move(choice));
    undone_.clear();
}

bool DesignHistory::undo() {
    // With set_up_choice_count + 1 choices, one undo succeeds and the next changes nothing.
    if (choices_.size() <= set_up_choice_count) return false;
    undone_.push_back(std::move(choices_.back()));
    choices_.pop_back();
    return true;
}

bool DesignHistory::redo() {
    if (undone_.empty()) return false;
    choices_.push_back(std::move(undone_.back()));
    undone_.pop_back();
    return true;
}

void DesignHistory::forget_undone() {
    if (!undone_.empty()) undone_.pop_back();
}

}  // namespace foundry
