#pragma once
// Opening a design file: its choices replayed through the rule routines the dialogs use.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "foundry/design_file/design_file.hpp"
#include "foundry/state/design_data.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// Commits the technology, then loads the data files it selects: the catalog follows the
// technology base (and its tonnage-valued items the weight), and the speed needs the engine
// table. The flow's set-up takes this step as the replay does.
Verdict commit_technology_and_load_data(DesignState& design, const Technology& technology);

class DesignSnapshots;

// Starts a new design on `design` and replays the file's choices in order: the weight, the
// technology (commit_technology_and_load_data), the walking speed, then
// any number of changes. A choice out of order, or one the rules refuse at that point (a
// value past what its dialog offers, an item that does not fit or is not in the catalog, a
// removal that does not match the list), is a DesignFileError for its line. Returns the
// choices, which a later save writes again. With `data`, the data files come from it (read
// once for a run over many designs) instead of being read for this design; into
// `snapshots`, the set-up and the designs the replay passes, for undo.
std::vector<DesignChoice> replay_design_file(DesignState& design, std::string_view text,
                                             DesignDataOnce* data = nullptr,
                                             DesignSnapshots* snapshots = nullptr);
// The same for a file read already (a piece at a time, say).
std::vector<DesignChoice> replay_design_file(DesignState& design, ReadDesignFile read,
                                             DesignDataOnce* data = nullptr,
                                             DesignSnapshots* snapshots = nullptr);

// The same replay for choices recorded in the program (a design's choices less the last
// ones, say), refused as the file's lines would be.
void replay_design_choices(DesignState& design, std::span<const DesignChoice> choices);

// The changes after the set-up replayed on `design`, which holds that set-up (as the speed
// dialog, or a replay of the set-up, left it) and the `made` changes before these: no data
// file is read again. Refused as the file's lines would be.
void replay_design_changes(DesignState& design, std::span<const DesignChoice> changes,
                           std::size_t made = 0);

}  // namespace foundry
