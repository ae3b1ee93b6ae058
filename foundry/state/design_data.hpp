#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Reads IS.DAT and ENGINE.DAT into the structure and engine tables and the catalog of the
// design's technology base (CLAN.DAT or SPHERE.DAT) into the equipment catalog: the design's
// tables, which nothing changes until the next design.
// A missing, short or malformed file is a fatal error.
void load_design_data(DesignState& design);

// For a run over many designs: each technology base's data files read once, when a design
// first needs them, and loaded as load_design_data would for each design's weight. A read
// that fails is tried again by the next design.
class DesignDataOnce {
  public:
    void load(DesignState& design);

  private:
    std::array<std::optional<LoadedTables>, 2> read_;  // by technology base
};

// The first catalog item named `name` (without the blanks that pad it), from 1; 0 when the
// catalog holds none.
std::int16_t catalog_position(const LoadedTables& tables, std::string_view name);

}  // namespace foundry
