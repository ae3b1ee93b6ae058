#include "foundry/state/design_state.hpp"

namespace foundry {

std::optional<StructureColumn> LoadedTables::structure_column(std::int16_t tonnage) const {
    for (int column = 1; column <= tonnage_classes; ++column) {
        const TonnageClass& c = structure_table[static_cast<std::size_t>(column)];
        if (c[StructureRow::Tonnage] != tonnage) continue;
        const float points = c.structure_points();
        return StructureColumn{static_cast<std::int16_t>(column), points, 2 * points + 3};
    }
    return std::nullopt;
}

void reset_design(DesignState& design) {
    // Only a design whose set-up came to its end (a speed chosen) has figures to hand on.
    Carried carried = design.carried;
    if (design.chosen.walk_mp > 0) {
        carried.engine_table_tons = design.chosen.engine_table_tons;
        if (const auto column = design.tables.structure_column(design.chosen.tonnage)) {
            carried.tonnage_class = column->tonnage_class;
            carried.max_armor = column->max_armor;
        }
    }
    design = DesignState{};
    design.carried = carried;
}

}  // namespace foundry
