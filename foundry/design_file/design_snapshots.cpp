#include "foundry/design_file/design_snapshots.hpp"

#include <algorithm>

#include "foundry/design_file/replay.hpp"

namespace foundry {

void DesignSnapshots::start(const DesignState& set_up) {
    set_up_ = set_up;
    kept_.clear();
    first_kept_ = 1;
}

void DesignSnapshots::opening(std::size_t changes) {
    first_kept_ = std::max<std::size_t>(changes / every, 1);
}

void DesignSnapshots::passed(const DesignState& design, std::size_t changes) {
    // Only the next one after those kept: they stand at every multiple from the first.
    if (changes % every == 0 && changes / every == first_kept_ + kept_.size())
        kept_.push_back(design.chosen);
}

DesignState DesignSnapshots::replayed(std::span<const DesignChoice> changes) {
    const std::size_t within = changes.size() / every;
    if (within < first_kept_) {
        // Those it needs were left out by the opening: made again from the set-up.
        kept_.clear();
        first_kept_ = 1;
    } else if (kept_.size() > within - first_kept_ + 1) {
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(within - first_kept_ + 1),
                    kept_.end());
    }
    DesignState design = set_up_;
    std::size_t made = 0;
    if (!kept_.empty()) {
        design.chosen = kept_.back();
        made = (first_kept_ + kept_.size() - 1) * every;
    }
    while (made < changes.size()) {
        const std::size_t upto = std::min(changes.size(), made + every);
        replay_design_changes(design, changes.subspan(made, upto - made), made);
        made = upto;
        passed(design, made);
    }
    return design;
}

}  // namespace foundry
