#pragma once
// The one record that describes the mech being designed. Every screen and rule reads and
// writes its fields directly; the flow holds the single instance for the whole run.
// Tables are indexed from 1 as the rules count; index 0 of every dimension stays 0.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundry/state/design_vocabulary.hpp"

namespace foundry {

// A text of exactly N characters: a longer text is cut, a shorter one filled with blanks.
template <std::size_t N>
class FixedText {
  public:
    FixedText() : text_(N, ' ') {}
    FixedText(std::string_view text) { assign(text); }  // NOLINT: converts like a string
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    const std::string& str() const { return text_; }
    operator const std::string&() const { return text_; }  // NOLINT
    bool operator==(const FixedText&) const = default;

  private:
    void assign(std::string_view text) {
        text_.assign(text.substr(0, std::min(text.size(), N)));
        text_.resize(N, ' ');
    }
    std::string text_;
};

inline constexpr int tonnage_classes = 19;   // structure table columns
inline constexpr int structure_rows = 9;     // structure table rows
inline constexpr int engine_entries = 79;    // engine table entries
inline constexpr int catalog_capacity = 80;  // catalog items
inline constexpr int item_attributes = 13;   // columns of catalog and mounted values
inline constexpr int mounted_slots = 24;     // mounted equipment slots
inline constexpr int catalog_name_length = 18;

using CatalogName = FixedText<catalog_name_length>;
using ItemValues = std::array<float, item_attributes + 1>;  // [1..13]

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
    float armor_multiplier = 0;  // kept by reset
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
    std::array<std::array<float, structure_rows + 1>, tonnage_classes + 1>
        structure_table{};  // [column][row]
    std::array<std::array<float, 3>, engine_entries + 1>
        engine_table{};  // [entry][1 rating, 2 tons]
    std::array<CatalogName, catalog_capacity + 1> catalog_names{};
    std::array<ItemValues, catalog_capacity + 1> catalog_values{};

    // Mounted equipment: packed from slot 1; an empty name is a free slot.
    std::array<std::string, mounted_slots + 1> mounted_names{};
    std::array<ItemValues, mounted_slots + 1> mounted_values{};

    // Derived figures.
    std::int16_t combat_value = 0;
    double construction_cost = 0;

    // Flow.
    std::int16_t menu_choice = 0;  // kept by reset
    std::int16_t restart_flag = 0;
    std::int16_t weapon_action = 0;

    // Working values shared by the routines of one screen.
    std::int16_t armor_allotment = 0;
    float engine_table_tons = 0;
    bool engine_too_heavy = false;

    bool operator==(const DesignState&) const = default;
};

// Stores the defaults of a new design; the catalog and the fields marked kept stay.
void reset_design(DesignState& design);

}  // namespace foundry
