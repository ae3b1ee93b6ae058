#include "foundry/rules/technology_rules.hpp"

#include <gtest/gtest.h>

namespace foundry {
namespace {

TEST(TechnologyRules, StructureChargesWeightAndEndoSteelSlots) {
    struct Case {
        const char* tech_base;
        const char* structure_type;
        std::int16_t tonnage;
        float tons;
        std::int16_t crits;
        float remaining;
        std::int16_t crits_remaining;
    };
    const Case cases[] = {
        {"CLAN", " ENDO STEEL", 50, 2.5f, 7, 47.5f, 44},
        {"SPHERE", " ENDO STEEL", 50, 2.5f, 14, 47.5f, 37},
        {"CLAN", " ENDO STEEL", 55, 2.75f, 7, 52.25f, 44},
        {"SPHERE", " STANDARD", 55, 5.5f, 0, 49.5f, 51},
        {"CLAN", " STANDARD", 20, 2.0f, 0, 18.0f, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tech_base) + c.structure_type + " " + std::to_string(c.tonnage));
        DesignState design;
        reset_design(design);
        design.tech_base = c.tech_base;
        design.structure_type = c.structure_type;
        design.tonnage = c.tonnage;
        design.tonnage_remaining = c.tonnage;
        design.structure_crits = 99;  // cleared before the charge
        charge_structure(design);
        EXPECT_EQ(design.structure_tons, c.tons);
        EXPECT_EQ(design.structure_crits, c.crits);
        EXPECT_EQ(design.tonnage_remaining, c.remaining);
        EXPECT_EQ(design.crits_remaining, c.crits_remaining);
    }
}

TEST(TechnologyRules, SinkDissipationFollowsTheHeatSinkType) {
    DesignState design;
    design.sink_dissipation = 5;
    design.heat_sink_type = " DOUBLE";
    set_sink_dissipation(design);
    EXPECT_EQ(design.sink_dissipation, 2);
    design.heat_sink_type = " SINGLE";
    set_sink_dissipation(design);
    EXPECT_EQ(design.sink_dissipation, 1);
    design.heat_sink_type = "SINGLE";  // not one of the two texts: nothing changes
    design.sink_dissipation = 5;
    set_sink_dissipation(design);
    EXPECT_EQ(design.sink_dissipation, 5);
}

}  // namespace
}  // namespace foundry
