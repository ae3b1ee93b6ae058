#include "foundry/design_file/design_snapshots.hpp"

#include <algorithm>

#include "foundry/design_file/replay.hpp"

namespace foundry {

void DesignSnapshots::start(const DesignState& set_up) {
    set_up_ = set_up;
    kept_.clear();
}

void DesignSnapshots::reserve_for(std::size_t changes) {
    // Each growth would copy those kept so far.
    kept_.reserve(changes / every);
}

void DesignSnapshots::passed(const DesignState& design, std::size_t changes) {
    if (changes != 0 && changes % every == 0) kept_.push_back(design.chosen);
}

DesignState DesignSnapshots::replayed(std::span<const DesignChoice> changes) {
    if (kept_.size() > changes.size() / every)
        kept_.erase(kept_.begin() + static_cast<std::ptrdiff_t>(changes.size() / every),
                    kept_.end());
    DesignState design = set_up_;
    if (!kept_.empty()) design.chosen = kept_.back();
    for (std::size_t made = kept_.size() * every; made < changes.size();) {
        const std::size_t upto = std::min(changes.size(), made + every);
        replay_design_changes(design, changes.subspan(made, upto - made), made);
        made = upto;
        passed(design, made);
    }
    return design;
}

}  // namespace foundry
