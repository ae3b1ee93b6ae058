#pragma once
// The one record that describes the mech being designed: what a design file restores and
// what the screen and the record sheet show. The screens make every choice through the
// choice routines (foundry/rules/design_choices.hpp); the flow holds the single instance
// for the whole run.
// Tables, catalog items and mounted slots are numbered from 1 as the rules count them;
// index 0 stays unused.

#include <array>
#include <cstdint>
#include <string>

#include "foundry/state/design_tables.hpp"
#include "foundry/state/design_vocabulary.hpp"

namespace foundry {

struct DesignState {
    // Selections.
    TechBase tech_base = TechBase::Clan;
    EngineType engine_type = EngineType::XL;
    HeatSinkType heat_sink_type = HeatSinkType::Double;
    StructureType structure_type = StructureType::EndoSteel;
    ArmorType armor_type = ArmorType::None;

    // Size and weights (tons).
    std::int16_t tonnage = 0;
    float tonnage_remaining = 0;
    float structure_tons = 0;
    float engine_tons = 0;
    float gyro_tons = 0;
    std::int16_t cockpit_tons = 0;
    float jump_jet_tons = 0;
    float armor_tons = 0;
    float lam_tons = 0;
    std::int16_t extra_heat_sinks = 0;

    // Engine and movement.
    std::int16_t walk_mp = 0;
    float engine_rating = 0;
    float run_mp = 0;
    std::int16_t jump_mp = 0;
    std::int16_t engine_crits = 0;
    EngineSinkCase engine_sink_case = EngineSinkCase::Unset;  // kept by reset
    float engine_sink_difference = 0;                         // kept by reset

    // Heat.
    std::int16_t heat_sinks = 0;
    std::int16_t sink_dissipation = 0;
    std::int16_t weapon_heat = 0;    // kept by reset
    std::int16_t weapon_damage = 0;  // kept by reset

    // Critical slots.
    std::int16_t crits_remaining = 0;
    std::int16_t structure_crits = 0;
    std::int16_t armor_crits = 0;

    // Armor.
    float armor_factor = 0;
    float max_armor = 0;             // kept by reset
    std::int16_t tonnage_class = 0;  // kept by reset
    std::int16_t head_armor = 0;
    std::int16_t center_torso_armor = 0;
    std::int16_t center_torso_rear_armor = 0;
    std::int16_t right_torso_armor = 0;
    std::int16_t right_torso_rear_armor = 0;
    std::int16_t left_torso_armor = 0;
    std::int16_t left_torso_rear_armor = 0;
    std::int16_t right_arm_armor = 0;
    std::int16_t left_arm_armor = 0;
    std::int16_t right_leg_armor = 0;
    std::int16_t left_leg_armor = 0;

    // Equipment and options.
    bool masc_fitted = false;
    std::int16_t catalog_count = 0;  // kept by reset

    // Tables loaded from the data files.
    std::array<TonnageClass, tonnage_classes + 1> structure_table{};  // by column
    std::array<EngineEntry, engine_entries + 1> engine_table{};
    std::array<CatalogName, catalog_capacity + 1> catalog_names{};
    std::array<ItemValues, catalog_capacity + 1> catalog_values{};
    // Catalog positions of the items with rules of their own, found by name when the
    // catalog loads; 0 when the catalog holds none.
    std::int16_t masc_position = 0;
    std::int16_t targeting_computer_position = 0;

    // Mounted equipment: packed from slot 1; an empty name is a free slot.
    std::array<std::string, mounted_slots + 1> mounted_names{};
    std::array<ItemValues, mounted_slots + 1> mounted_values{};

    // Derived figures.
    std::int16_t combat_value = 0;
    double construction_cost = 0;

    // The engine table's weight the last speed search met, which stands for a rating the
    // table does not list in the next search.
    float engine_table_tons = 0;

    bool operator==(const DesignState&) const = default;
};

// Stores the defaults of a new design; the catalog and the fields marked kept stay.
void reset_design(DesignState& design);

}  // namespace foundry
