#pragma once
// Sample designs built the way the dialogs build them: through the choice routines, with
// the shipped tables loaded after the technology. The data files must be in the current
// directory.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "foundry/rules/design_choices.hpp"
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
        EXPECT_TRUE(foundry::commit_speed(design_, walk_mp).has_value()) << "speed " << walk_mp;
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

// What the heat-sink rules read: the engine's heat-sink places and the budgets left.
struct HeatSinkSetting {
    TechBase tech_base;
    HeatSinkType heat_sink_type;
    foundry::EngineSinkCase engine_sink_case;
    float engine_sink_difference;
    std::int16_t crits_remaining;
    float tonnage_remaining;
};

inline foundry::DesignState design_with(const HeatSinkSetting& s) {
    foundry::DesignState design;
    foundry::reset_design(design);
    design.tech_base = s.tech_base;
    design.heat_sink_type = s.heat_sink_type;
    design.engine_sink_case = s.engine_sink_case;
    design.engine_sink_difference = s.engine_sink_difference;
    design.crits_remaining = s.crits_remaining;
    design.tonnage_remaining = s.tonnage_remaining;
    return design;
}

// What the jump-jet rules read: the weight class, the walking MP and the budgets left.
inline foundry::DesignState design_with(std::int16_t tonnage, std::int16_t walk_mp,
                                        std::int16_t crits_remaining, float tonnage_remaining) {
    foundry::DesignState design;
    foundry::reset_design(design);
    design.tonnage = tonnage;
    design.walk_mp = walk_mp;
    design.crits_remaining = crits_remaining;
    design.tonnage_remaining = tonnage_remaining;
    return design;
}

}  // namespace test_support
