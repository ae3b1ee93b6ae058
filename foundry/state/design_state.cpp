#include "foundry/state/design_state.hpp"

namespace foundry {

void reset_design(DesignState& d) {
    d.cockpit_tons = 3;
    d.heat_sinks = free_heat_sinks;

    d.heat_sink_type = HeatSinkType::Double;
    d.structure_type = StructureType::EndoSteel;
    d.engine_type = EngineType::XL;
    d.tech_base = TechBase::Clan;

    d.masc_fitted = false;
    d.crits_remaining = critical_slots;

    d.engine_crits = 0;
    d.structure_crits = 0;
    d.armor_crits = 0;
    d.combat_value = 0;
    d.tonnage = 0;
    d.structure_tons = 0;
    d.engine_tons = 0;
    d.gyro_tons = 0;
    d.engine_rating = 0;
    d.walk_mp = 0;
    d.run_mp = 0;
    d.jump_mp = 0;
    d.lam_tons = 0;
    d.armor_tons = 0;
    d.jump_jet_tons = 0;
    d.extra_heat_sinks = 0;
    d.sink_dissipation = 0;
    d.armor_factor = 0;

    d.armor_type = ArmorType::None;
    d.tonnage_remaining = 0;
    d.construction_cost = 0;

    d.head_armor = 0;
    d.center_torso_armor = 0;
    d.center_torso_rear_armor = 0;
    d.right_torso_armor = 0;
    d.right_torso_rear_armor = 0;
    d.left_torso_armor = 0;
    d.left_torso_rear_armor = 0;
    d.right_arm_armor = 0;
    d.left_arm_armor = 0;
    d.right_leg_armor = 0;
    d.left_leg_armor = 0;

    for (int slot = 1; slot <= mounted_slots; ++slot) {
        d.mounted_names[slot].clear();
        d.mounted_values[slot].clear();
    }
    for (auto& column : d.structure_table) column.clear();
    d.engine_table.fill({});
}

}  // namespace foundry
