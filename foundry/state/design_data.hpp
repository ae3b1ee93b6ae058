#pragma once
#include "foundry/state/design_state.hpp"

namespace foundry {

// Reads IS.DAT and ENGINE.DAT into the structure and engine tables and the catalog of the
// design's technology base (CLAN.DAT or SPHERE.DAT) into the equipment catalog.
// A missing, short or malformed file is a fatal error.
void load_design_data(DesignState& design);

}  // namespace foundry
