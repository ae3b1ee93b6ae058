#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "foundry/state/design_state.hpp"

namespace foundry {

// Reads IS.DAT and ENGINE.DAT into the structure and engine tables and the catalog of the
// design's technology base (CLAN.DAT or SPHERE.DAT) into the equipment catalog.
// A missing, short or malformed file is a fatal error.
void load_design_data(DesignState& design);

// The tables of the data files for one technology base, as the files hold them (the
// tonnage-valued items not yet set to a weight).
struct DesignData {
    std::array<TonnageClass, tonnage_classes + 1> structure_table{};
    std::array<EngineEntry, engine_entries + 1> engine_table{};
    std::int16_t catalog_count = 0;
    std::array<CatalogName, catalog_capacity + 1> catalog_names{};
    std::array<ItemValues, catalog_capacity + 1> catalog_values{};
};

// Reads the data files of `tech_base`, as load_design_data does.
DesignData read_design_data(TechBase tech_base);

// Puts the tables into `design` as load_design_data does, for the design's weight.
void take_design_data(DesignState& design, const DesignData& data);

// For a run over many designs: each technology base's data files read once, when a design
// first needs them. A read that fails is tried again by the next design.
class DesignDataOnce {
  public:
    void load(DesignState& design);

  private:
    std::array<std::optional<DesignData>, 2> read_;  // by technology base
};

// The first catalog item named `name` (without the blanks that pad it), from 1; 0 when the
// catalog holds none.
std::int16_t catalog_position(const DesignState& design, std::string_view name);

}  // namespace foundry
