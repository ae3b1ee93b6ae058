#pragma once
// Mounting catalog items on the mech and taking them off, and the list lines that show
// the catalog and the mounted items. Catalog positions and mounted slots count from 1.

#include <string>
#include <vector>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/refusals.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// The catalog entry as WEAP_LIST shows it: the 18-character name and nine figure columns.
std::string catalog_line(const LoadedTables& tables, int item);

// One line per mounted item, in slot order: the name cut or padded to 15, tons, slots, heat,
// damage.
std::vector<std::string> mounted_list_lines(const Choices& chosen);

// The first slot with an empty name; 0 when all are taken.
int first_free_slot(const Choices& chosen);

// Copies the catalog item into the first free slot; a weapon carries no ammunition figure.
void place_in_free_slot(DesignState& design, int item);

// Each mounts the item when the tons and slots left (in `room`, the design's room figures
// as they stand) and a free slot allow (MASC only once) and says whether it did, or why not;
// otherwise nothing changes.
Verdict add_catalog_item(DesignState& design, int item, const RoomFigures& room);
Verdict add_masc(DesignState& design, int item, const RoomFigures& room);
// One entry that grows by `tons` (and as many slots) with every call.
Verdict add_targeting_computer(DesignState& design, int item, float tons, const RoomFigures& room);

// Takes the slot's item off and closes the gap; refused for a free slot.
Verdict remove_mounted_item(Choices& chosen, int slot);

}  // namespace foundry
