#include "foundry/dialogs/select_engine.hpp"

#include <gtest/gtest.h>

#include "platform/scripted_backend.hpp"
#include "support/screen_cells.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;
using test_support::cells_text;

// SELECT_ENGINE's client area starts at screen row 3, column 2.
constexpr int top = 3;
constexpr int left = 2;

struct SelectEngine : ::testing::Test {
    explicit SelectEngine(std::int16_t tons = 50) {
        reset_design(design);
        design.tonnage = tons;
        design.tonnage_remaining = tons;
    }
    // A click inside the framed button whose top-left client cell is (row, col).
    void press(int row, int col) { backend.click(top + row + 1, left + col + 2); }
    std::string mech_type() const { return cells_text(backend.screen(), top + 5, left + 12, 11); }
    std::string inter_type() const { return cells_text(backend.screen(), top + 5, left + 53, 11); }
    std::string engine_type() const {
        return cells_text(backend.screen(), top + 14, left + 31, 14);
    }

    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_F(SelectEngine, ContinueWithoutChoosingKeepsTheResetChoices) {
    backend
        .then([&] {
            EXPECT_EQ(test_support::compare_golden("screens/select_engine.txt", backend.snapshot()),
                      "");
            // The reset choices apply, but the boxes stay empty until a button is clicked.
            EXPECT_EQ(mech_type(), std::string(11, ' '));
            EXPECT_EQ(inter_type(), std::string(11, ' '));
            EXPECT_EQ(engine_type(), std::string(14, ' '));
        })
        .key(Key::Tab, 8)  // from XL_SINGLE through the other seven buttons to CONTINUE
        .key(Key::Enter);
    show_select_engine(ui, design);
    EXPECT_EQ(design.tech_base, foundry::TechBase::Clan);
    EXPECT_EQ(design.engine_type, foundry::EngineType::XL);
    EXPECT_EQ(design.heat_sink_type, foundry::HeatSinkType::Double);
    EXPECT_EQ(design.structure_type, foundry::StructureType::EndoSteel);
    EXPECT_EQ(design.sink_dissipation, 2);
    EXPECT_EQ(design.structure_tons, 2.5f);
    EXPECT_EQ(design.structure_crits, 7);
    EXPECT_EQ(design.tonnage_remaining, 47.5f);
    EXPECT_EQ(design.crits_remaining, 44);
}

struct SelectEngine55 : SelectEngine {
    SelectEngine55() : SelectEngine(55) {}
};

TEST_F(SelectEngine55, ButtonsShowTheirChoiceAndOnlyContinueCharges) {
    press(1, 18);   // INNER SPHERE
    press(1, 58);   // STANDARD STEEL
    press(10, 39);  // STANDARD ENGINE SINGLE HEAT SINKS
    backend.then([&] {
        EXPECT_EQ(
            test_support::compare_golden("screens/select_engine_chosen.txt", backend.snapshot()),
            "");
        EXPECT_EQ(mech_type(), "SPHERE     ");
        EXPECT_EQ(inter_type(), " STANDARD  ");
        EXPECT_EQ(engine_type(), " STANDARD  SIN");  // the rest does not fit the box
        EXPECT_EQ(design.tonnage_remaining, 55.0f);
        EXPECT_EQ(design.crits_remaining, 51);
    });
    press(16, 32);  // CONTINUE
    show_select_engine(ui, design);
    EXPECT_EQ(design.tech_base, foundry::TechBase::InnerSphere);
    EXPECT_EQ(design.engine_type, foundry::EngineType::Standard);
    EXPECT_EQ(design.heat_sink_type, foundry::HeatSinkType::Single);
    EXPECT_EQ(design.structure_type, foundry::StructureType::Standard);
    EXPECT_EQ(design.sink_dissipation, 1);
    EXPECT_EQ(design.structure_tons, 5.5f);
    EXPECT_EQ(design.structure_crits, 0);
    EXPECT_EQ(design.tonnage_remaining, 49.5f);
    EXPECT_EQ(design.crits_remaining, 51);
}

TEST_F(SelectEngine, OnlyTheLastChoiceOfEachGroupCounts) {
    press(1, 18);  // INNER SPHERE
    press(1, 58);  // STANDARD STEEL
    press(10, 1);  // XL ENGINE SINGLE HEAT SINKS
    press(1, 1);   // CLAN MECH
    press(1, 41);  // ENDO STEEL
    press(7, 39);  // STANDARD ENGINE DOUBLE HEAT SINKS
    backend.then([&] {
        EXPECT_EQ(mech_type(), "CLAN       ");
        EXPECT_EQ(inter_type(), " ENDO STEEL");
        EXPECT_EQ(engine_type(), " STANDARD  DOU");
    });
    press(16, 32);
    show_select_engine(ui, design);
    EXPECT_EQ(design.tech_base, foundry::TechBase::Clan);
    EXPECT_EQ(design.engine_type, foundry::EngineType::Standard);
    EXPECT_EQ(design.heat_sink_type, foundry::HeatSinkType::Double);
    EXPECT_EQ(design.structure_type, foundry::StructureType::EndoSteel);
    EXPECT_EQ(design.sink_dissipation, 2);
    EXPECT_EQ(design.structure_crits, 7);
    EXPECT_EQ(design.crits_remaining, 44);
}

}  // namespace
}  // namespace foundry
