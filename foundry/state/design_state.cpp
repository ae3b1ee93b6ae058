#include "foundry/state/design_state.hpp"

namespace foundry {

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
