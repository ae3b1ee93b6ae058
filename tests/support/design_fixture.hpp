#pragma once
// Sample designs built the way the dialogs build them: through the choice routines, with
// the shipped tables loaded after the technology. The data files must be in the current
// directory.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/state/design_data.hpp"

namespace test_support {

using foundry::ArmorType;
using foundry::EngineType;
using foundry::HeatSinkType;
using foundry::StructureType;
using foundry::TechBase;
using foundry::Technology;

// The reset's choices: clan, XL engine, double heat sinks, endo steel.
inline constexpr Technology clan_xl_endo{};
inline constexpr Technology sphere_standard{TechBase::InnerSphere, EngineType::Standard,
                                            HeatSinkType::Double, StructureType::Standard};
inline constexpr Technology sphere_standard_single{TechBase::InnerSphere, EngineType::Standard,
                                                   HeatSinkType::Single, StructureType::Standard};

// A readable name of a technology, for traces and test names.
inline std::string technology_name(const Technology& t) {
    std::string name = t.base == TechBase::Clan ? "Clan" : "Sphere";
    name += t.engine == EngineType::XL ? "XL" : "Standard";
    name += t.sinks == HeatSinkType::Double ? "Double" : "Single";
    name += t.structure == StructureType::EndoSteel ? "Endo" : "Steel";
    return name;
}

// A design from reset through the weight, the technology and the data loading.
inline void set_up_chassis(foundry::DesignState& design, int tonnage,
                           const Technology& technology) {
    foundry::reset_design(design);
    ASSERT_TRUE(foundry::commit_weight(design, tonnage));
    ASSERT_TRUE(foundry::commit_technology(design, technology));
    foundry::load_design_data(design);
}

// Goes on from set_up_chassis through the choices, each of which the rules must take.
class SampleDesign {
  public:
    SampleDesign(foundry::DesignState& design, int tonnage, const Technology& technology)
        : design_(design) {
        set_up_chassis(design_, tonnage, technology);
    }
    SampleDesign& speed(int walk_mp) {
        EXPECT_TRUE(foundry::commit_speed(design_, walk_mp)) << "speed " << walk_mp;
        return *this;
    }
    SampleDesign& armor(ArmorType type, int half_tons) {
        EXPECT_TRUE(foundry::commit_armor(design_, type, half_tons)) << "armor " << half_tons;
        return *this;
    }
    SampleDesign& heat_sinks(int extra) {
        EXPECT_TRUE(foundry::commit_extra_heat_sinks(design_, extra)) << "heat sinks " << extra;
        return *this;
    }
    SampleDesign& jump_jets(int jets) {
        EXPECT_TRUE(foundry::commit_jump_jets(design_, jets)) << "jump jets " << jets;
        return *this;
    }
    SampleDesign& lam() {
        EXPECT_TRUE(foundry::toggle_lam_conversion(design_)) << "LAM";
        return *this;
    }
    // The catalog item at `position`, `times` over.
    SampleDesign& add(int position, int times = 1) {
        for (int i = 0; i < times; ++i)
            EXPECT_TRUE(foundry::add_equipment(design_, position)) << "add " << position;
        return *this;
    }
    SampleDesign& remove(int position) {
        EXPECT_TRUE(foundry::remove_equipment(design_, position)) << "remove " << position;
        return *this;
    }

  private:
    foundry::DesignState& design_;
};

// The Inner Sphere design built by keys in the terminal test, as full_sphere_design
// (sample_design_files.hpp) holds it.
inline void make_full_sphere_design(foundry::DesignState& design) {
    constexpr int small_laser = 1, medium_laser = 2, lrm_10 = 20, masc = 35;
    SampleDesign(
        design, 55,
        {TechBase::InnerSphere, EngineType::XL, HeatSinkType::Single, StructureType::EndoSteel})
        .speed(5)
        .armor(ArmorType::FerroFibrous, 21)
        .heat_sinks(3)
        .jump_jets(5)
        .lam()
        .add(small_laser, 2)
        .add(medium_laser)
        .add(masc)
        .add(lrm_10)
        .remove(1);
}

// What takes up the tons and slots a test wants gone: a ballast item in the first free
// mounted slot, or jump jets and armor for a test of the mounted list.
enum class Ballast { MountedItem, JetsAndArmor };

// Loads the design so that its parts leave `tons_left` tons and `slots_left` critical
// slots, below nothing or beyond the mech's own if need be (jump jets and armor: a half ton
// at the finest).
inline void leave_budgets(foundry::DesignState& design, float tons_left, std::int16_t slots_left,
                          Ballast ballast = Ballast::MountedItem) {
    foundry::Choices& c = design.chosen;
    const foundry::DesignFigures figures = foundry::design_figures(design);
    if (ballast == Ballast::JetsAndArmor) {
        c.jump_mp = static_cast<std::int16_t>(c.jump_mp + figures.slots_left - slots_left);
        const float tons_over = foundry::design_figures(design).tons_left - tons_left;
        ASSERT_EQ(tons_over * 2, std::floor(tons_over * 2)) << "not in half tons";
        c.armor_half_tons = static_cast<std::int16_t>(c.armor_half_tons + tons_over * 2);
        return;
    }
    const int slot = foundry::first_free_slot(c);
    ASSERT_NE(slot, 0);
    c.mounted_names[static_cast<std::size_t>(slot)] = "BALLAST";
    foundry::ItemValues& item = c.mounted_values[static_cast<std::size_t>(slot)];
    item[foundry::Attribute::Tons] = figures.tons_left - tons_left;
    item[foundry::Attribute::Crits] = static_cast<float>(figures.slots_left - slots_left);
}

// What the heat-sink rules read: the engine's heat-sink places and the budgets left.
struct HeatSinkSetting {
    TechBase tech_base;
    HeatSinkType heat_sink_type;
    foundry::EngineSinkCase engine_sink_case;
    float engine_sink_difference;
    std::int16_t crits_remaining;
    float tonnage_remaining;
};

// A 25-ton design with a standard engine of the rating that gives the setting's heat-sink
// places (25 a sink), loaded to leave its budgets.
inline foundry::DesignState design_with(const HeatSinkSetting& s) {
    using enum foundry::EngineSinkCase;
    const float held = s.engine_sink_case == HoldsFewer  ? 10 - s.engine_sink_difference
                       : s.engine_sink_case == HoldsMore ? 10 + s.engine_sink_difference
                                                         : 10;
    foundry::DesignState design;
    design.chosen.tonnage = 25;
    design.chosen.tech_base = s.tech_base;
    design.chosen.engine_type = EngineType::Standard;
    design.chosen.heat_sink_type = s.heat_sink_type;
    design.chosen.walk_mp = static_cast<std::int16_t>(held);
    leave_budgets(design, s.tonnage_remaining, s.crits_remaining);
    return design;
}

// A design of random choices made through the choice routines, every one within what the
// dialogs offer (some of them refused, as the rules may refuse a pick); the same `random`
// gives the same design. Returns a name of it for traces.
inline std::string make_random_design(foundry::DesignState& design, std::mt19937& random) {
    using namespace foundry;
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const Technology technology{pick(0, 1) ? TechBase::Clan : TechBase::InnerSphere,
                                pick(0, 1) ? EngineType::XL : EngineType::Standard,
                                pick(0, 1) ? HeatSinkType::Double : HeatSinkType::Single,
                                pick(0, 1) ? StructureType::EndoSteel : StructureType::Standard};
    const int tonnage = 5 * pick(4, 20);
    set_up_chassis(design, tonnage, technology);
    EXPECT_TRUE(commit_speed(design, pick(1, walk_speed_maximum(design))));
    for (int choice = pick(0, 12); choice > 0; --choice) {
        switch (pick(0, 5)) {
            case 0: {
                const ArmorType type = pick(0, 1) ? ArmorType::Standard : ArmorType::FerroFibrous;
                commit_armor(design, type, pick(0, armor_half_ton_maximum(design, type)));
                break;
            }
            case 1:
                commit_extra_heat_sinks(design, pick(0, extra_heat_sink_maximum(design)));
                break;
            case 2:
                commit_jump_jets(design, pick(0, jump_jet_maximum(design)));
                break;
            case 3:
                toggle_lam_conversion(design);
                break;
            case 4:
                add_equipment(design, pick(1, design.tables.catalog_count));
                break;
            default:
                remove_equipment(design, pick(1, 6));
                break;
        }
    }
    return std::to_string(tonnage) + " tons " + technology_name(technology);
}

// What the jump-jet rules read: the weight class, the walking MP and the budgets left.
inline foundry::DesignState design_with(std::int16_t tonnage, std::int16_t walk_mp,
                                        std::int16_t crits_remaining, float tonnage_remaining) {
    foundry::DesignState design;
    design.chosen.tonnage = tonnage;
    design.chosen.engine_type = EngineType::Standard;
    design.chosen.walk_mp = walk_mp;
    leave_budgets(design, tonnage_remaining, crits_remaining);
    return design;
}

}  // namespace test_support
