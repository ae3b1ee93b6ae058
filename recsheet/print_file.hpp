#pragma once
// The printer's copy of the exchange file PRINT.FIL, each value of the kind it was written as.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace recsheet {

inline constexpr int slot_count = 24;
inline constexpr int slot_attributes = 12;

struct PrintFile {
    std::string tech_base;
    std::int16_t tonnage = 0;
    std::string structure_type;
    float structure_tons = 0;
    std::string engine_type;
    float engine_rating = 0;
    float engine_tons = 0;
    std::int16_t walk_mp = 0;
    float run_mp = 0;
    std::int16_t jump_mp = 0;
    float jump_jet_tons = 0;
    std::int16_t masc_fitted = 0;
    float lam_tons = 0;  // written twice; the second reading wins
    std::string heat_sink_type;
    std::int16_t heat_sinks = 0;
    std::int16_t extra_heat_sinks = 0;
    std::int16_t heat_dissipation = 0;
    float gyro_tons = 0;
    std::int16_t cockpit_tons = 0;
    float armor_factor = 0;
    float armor_tons = 0;
    std::string armor_type;
    float head_structure = 0;
    std::int16_t head_armor = 0;
    float center_torso_structure = 0;
    std::int16_t center_torso_armor = 0;
    std::int16_t center_torso_rear_armor = 0;
    float side_torso_structure = 0;
    std::int16_t right_torso_armor = 0;
    std::int16_t right_torso_rear_armor = 0;
    float arm_structure = 0;
    std::int16_t right_arm_armor = 0;
    float leg_structure = 0;
    std::int16_t right_leg_armor = 0;
    float tonnage_remaining = 0;
    std::int16_t structure_crits = 0;
    std::int16_t engine_crits = 0;
    std::int16_t armor_crits = 0;
    std::int16_t crits_remaining = 0;
    std::int16_t weapon_damage = 0;
    std::int16_t weapon_heat = 0;
    std::int16_t combat_value = 0;
    double construction_cost = 0;

    // Slots and attributes counted from 1; a name read as "END" is held empty.
    std::array<std::string, slot_count + 1> slot_names{};
    std::array<std::array<float, slot_attributes + 1>, slot_count + 1> slot_values{};
};

// Reads all 340 lines; the file is closed before anything is printed. A missing file is
// "File not found", a short one "Input past end of file", an unreadable number "Bad number".
PrintFile read_print_file(const std::filesystem::path& path);

}  // namespace recsheet
