#pragma once
// The designs a history passes, kept along the way: the design after any number of its
// changes is the last one kept before them with the rest replayed on it, so that an undo or
// a redo replays a few changes at most, however long the history.

#include <cstddef>
#include <span>
#include <vector>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

class DesignSnapshots {
  public:
    // A design is kept after every this many changes (the first after that many).
    static constexpr std::size_t every = 256;

    // The design as its set-up left it, on which the changes are replayed: no data file is
    // read again. Those kept before are forgotten.
    void start(const DesignState& set_up);
    // A replay of `changes` changes from the set-up, as a design file is opened, is to
    // keep only the last design on its way: an undo starts from there, and those before are
    // made again only when one reaches back past it. Each kept design is new memory that a
    // long history's opening would otherwise wait for.
    void opening(std::size_t changes);
    // The design after `changes` changes, passed in order by a replay from the set-up: kept
    // when they come to a multiple of `every` (after an opening, only the last of them).
    void passed(const DesignState& design, std::size_t changes);

    // The design `changes` (the history's changes after its set-up, all of them) give,
    // replayed from the last design kept within them; those kept past them (of changes since
    // undone) are forgotten, and those the replay passes are kept. A change the rules refuse
    // is a DesignFileError for the line it has in the file.
    DesignState replayed(std::span<const DesignChoice> changes);

    const DesignState& set_up() const { return set_up_; }
    std::size_t kept() const { return kept_.size(); }

  private:
    DesignState set_up_;
    // Their choices alone: the tables and what the design carries stay the set-up's until
    // the next design, and so each takes a fifth of a whole design's memory.
    std::vector<Choices> kept_;
    // kept_ begins with the design after this many times `every` changes.
    std::size_t first_kept_ = 1;
};

}  // namespace foundry
