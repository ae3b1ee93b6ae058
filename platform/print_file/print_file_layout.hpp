#pragma once
// The layout of PRINT.FIL, the file the design program hands to the record-sheet printer:
// one list of its items, line by line, which the writer and the reader both follow.
// Every line ends with CR LF; items on a line are joined by single commas.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace print_file {

inline constexpr const char* name = "PRINT.FIL";

// After the 28 lines of the design summary, one block per mounted slot, in slot order: the
// name line (a text; "END" for a free slot), then attributes 1 to 12 of the slot, one single
// per line.
inline constexpr int summary_lines = 28;
inline constexpr int slots = 24;
inline constexpr int slot_attributes = 12;
inline constexpr std::string_view free_slot_name = "END";
inline constexpr int line_count = summary_lines + slots * (1 + slot_attributes);

// The file's content, each value of the kind it is written as.
struct Record {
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
    // Only the right-hand side of the paired locations: the sheet shows one value for both.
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

    // Slots and attributes counted from 1; a free slot's name is empty.
    std::array<std::string, slots + 1> slot_names{};
    std::array<std::array<float, slot_attributes + 1>, slots + 1> slot_values{};
};

// A summary item: its line and where the record keeps it. A text is written between double
// quotes, an int16 as an integer, a float as a single and a double as a double.
struct Item {
    int line;  // from 1
    std::variant<std::string Record::*, std::int16_t Record::*, float Record::*, double Record::*>
        member;
};

inline constexpr std::array<Item, 44> summary{{
    {1, &Record::tech_base},
    {2, &Record::tonnage},
    {3, &Record::structure_type},
    {3, &Record::structure_tons},
    {4, &Record::engine_type},
    {4, &Record::engine_rating},
    {4, &Record::engine_tons},
    {5, &Record::walk_mp},
    {6, &Record::run_mp},
    {7, &Record::jump_mp},
    {8, &Record::jump_jet_tons},
    {9, &Record::masc_fitted},
    {10, &Record::lam_tons},
    {11, &Record::heat_sink_type},
    {11, &Record::heat_sinks},
    {11, &Record::extra_heat_sinks},
    {12, &Record::heat_dissipation},
    {13, &Record::gyro_tons},
    {14, &Record::cockpit_tons},
    {15, &Record::lam_tons},
    {16, &Record::armor_factor},
    {16, &Record::armor_tons},
    {17, &Record::armor_type},
    {18, &Record::head_structure},
    {18, &Record::head_armor},
    {19, &Record::center_torso_structure},
    {19, &Record::center_torso_armor},
    {19, &Record::center_torso_rear_armor},
    {20, &Record::side_torso_structure},
    {20, &Record::right_torso_armor},
    {20, &Record::right_torso_rear_armor},
    {21, &Record::arm_structure},
    {21, &Record::right_arm_armor},
    {22, &Record::leg_structure},
    {22, &Record::right_leg_armor},
    {23, &Record::tonnage_remaining},
    {24, &Record::structure_crits},
    {24, &Record::engine_crits},
    {25, &Record::armor_crits},
    {25, &Record::crits_remaining},
    {26, &Record::weapon_damage},
    {26, &Record::weapon_heat},
    {27, &Record::combat_value},
    {28, &Record::construction_cost},
}};

}  // namespace print_file
