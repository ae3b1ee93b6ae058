/*
 * Checks what choosing a technology does to a design: the structure's weight and slots, the heat a
 * sink takes away, and the need for a weight first. The designs go through reset_design,
 * commit_weight and commit_technology in that order, since the technology is refused without a
 * weight. No speed is chosen, so the structure is the only part that has lowered the budgets.
 */
#include "foundry/rules/technology_rules.hpp"

#include <gtest/gtest.h>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

TEST(TechnologyRules, StructureChargesWeightAndEndoSteelSlots) {
    struct Case {
        TechBase tech_base;
        StructureType structure_type;
        std::int16_t tonnage;
        float tons;
        std::int16_t crits;
        float remaining;
        std::int16_t crits_remaining;
    };
    // Standard structure weighs a tenth of the mech and endo steel a twentieth, unrounded: 55 tons
    // gives 2.75 and leaves 52.25. Of the 51 slots, endo steel takes 7 for Clan and 14 for the
    // Inner Sphere, leaving 44 or 37.
    const Case cases[] = {
        {TechBase::Clan, StructureType::EndoSteel, 50, 2.5f, 7, 47.5f, 44},
        {TechBase::InnerSphere, StructureType::EndoSteel, 50, 2.5f, 14, 47.5f, 37},
        {TechBase::Clan, StructureType::EndoSteel, 55, 2.75f, 7, 52.25f, 44},
        {TechBase::InnerSphere, StructureType::Standard, 55, 5.5f, 0, 49.5f, 51},
        {TechBase::Clan, StructureType::Standard, 20, 2.0f, 0, 18.0f, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.tech_base)) + std::string(text_of(c.structure_type)) +
                     " " + std::to_string(c.tonnage));
        DesignState design;
        reset_design(design);
        ASSERT_TRUE(commit_weight(design, c.tonnage));
        ASSERT_TRUE(commit_technology(
            design, {c.tech_base, EngineType::XL, HeatSinkType::Double, c.structure_type}));
        EXPECT_EQ(design.chosen.tech_base, c.tech_base);
        EXPECT_EQ(design.chosen.structure_type, c.structure_type);
        // Exact comparison works because the expected weights are whole quarters of a ton, which a
        // float holds without rounding.
        EXPECT_EQ(design_figures(design).part(FixedPart::Structure).tons, c.tons);
        EXPECT_EQ(design_figures(design).part(FixedPart::Structure).slots, c.crits);
        EXPECT_EQ(design_figures(design).tons_left, c.remaining);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_remaining);
    }
}

TEST(TechnologyRules, SinkDissipationAndEngineFollowTheChoice) {
    DesignState design;
    reset_design(design);
    ASSERT_TRUE(commit_weight(design, 50));
    ASSERT_TRUE(commit_technology(design, test_support::sphere_standard_single));
    EXPECT_EQ(sink_dissipation(design.chosen), 1);
    EXPECT_EQ(design.chosen.engine_type, EngineType::Standard);
    EXPECT_EQ(design.chosen.heat_sink_type, HeatSinkType::Single);

    // Starts over so that nothing of the single-sink design reaches the second half, where double
    // sinks count 2 each.
    reset_design(design);
    ASSERT_TRUE(commit_weight(design, 50));
    ASSERT_TRUE(commit_technology(design, test_support::clan_xl_endo));
    EXPECT_EQ(sink_dissipation(design.chosen), 2);
}

TEST(TechnologyRules, NothingIsChargedBeforeAWeightIsChosen) {
    DesignState design;
    reset_design(design);
    // Taken after the reset, with the tonnage not yet chosen, so a refusal that still stored the
    // technology would show.
    const DesignState before = design;
    EXPECT_FALSE(commit_technology(design, test_support::sphere_standard));
    EXPECT_EQ(design, before);
}

}  // namespace
}  // namespace foundry
