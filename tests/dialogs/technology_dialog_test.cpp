/*
 * Clicks through the technology dialog with a table of cases and checks what its three text boxes
 * show, what CONTINUE commits, and the weight and slots the structure then takes. One
 * parameterized test body serves all rows: it commits a weight, plants the choices the dialog
 * should open with, queues the clicks, and ends with CONTINUE. The screen and the still untouched
 * budgets are checked from inside the script, just before that last click, and the design after
 * the dialog returns.
 */
#include "foundry/dialogs/technology_dialog.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/technology_rules.hpp"
#include "support/design_fixture.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;
using test_support::cells_text;

// SELECT_ENGINE's client area starts at screen row 3, column 2.
constexpr int top = 3;
constexpr int left = 2;

// Button positions (top-left client cell of the frame).
struct At {
    // Offsets are relative to the client area, so a test adds top and left to get screen cells.
    int row, col;
};
// A press lands one row and two columns further in, past the frame line: clan at 1, 1 is clicked
// on screen row 3 + 1 + 1 = 5, column 2 + 1 + 2 = 5.
constexpr At clan{1, 1}, inner_sphere{1, 18}, endo_steel{1, 41}, standard_steel{1, 58};
constexpr At xl_double{7, 1}, standard_double{7, 39}, xl_single{10, 1}, standard_single{10, 39};
constexpr At continue_button{16, 32};

struct ButtonCase {
    const char* what;  // the test's name
    std::int16_t tonnage;
    std::vector<At> presses;
    const char* golden;  // the screen before CONTINUE; none when empty
    // The three text boxes before CONTINUE.
    const char* mech_type;
    const char* inter_type;
    const char* engine_type;
    Technology technology;
    std::int16_t sink_dissipation;
    float structure_tons;
    std::int16_t structure_crits;
    float tonnage_remaining;
    std::int16_t crits_remaining;
    // The choices the design holds when the dialog opens.
    Technology held = test_support::clan_xl_endo;
};

// GoogleTest finds this overload through the argument's namespace and prints the short name in
// failure messages instead of the object's raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.what;
}

class SelectEngine : public testing::TestWithParam<ButtonCase> {
  protected:
    std::string text_at(int row, int col, int count) const {
        return cells_text(backend.screen(), top + row, left + col, count);
    }

    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_P(SelectEngine, TheBoxesShowTheHeldChoicesAndContinueCommitsThem) {
    const ButtonCase& c = GetParam();
    reset_design(design);
    // The test stops here if the weight is refused, since the figures below depend on it.
    ASSERT_TRUE(commit_weight(design, c.tonnage));
    // The four choices are written straight into the design, so the opening state can differ from
    // what the reset leaves.
    design.chosen.tech_base = c.held.base;
    design.chosen.engine_type = c.held.engine;
    design.chosen.heat_sink_type = c.held.sinks;
    design.chosen.structure_type = c.held.structure;
    // A click inside each framed button.
    for (const At& at : c.presses) backend.click(top + at.row + 1, left + at.col + 2);
    backend.then([&] {
        if (*c.golden != '\0') {
            EXPECT_EQ(test_support::compare_golden(c.golden, backend.snapshot()), "");
        }
        EXPECT_EQ(text_at(5, 12, 11), c.mech_type);
        EXPECT_EQ(text_at(5, 53, 11), c.inter_type);
        EXPECT_EQ(text_at(14, 31, 14), c.engine_type);  // the rest does not fit the box
        // Presses alone spend nothing: the full tonnage and 51 slots remain until CONTINUE.
        EXPECT_EQ(design_figures(design).tons_left, c.tonnage);
        EXPECT_EQ(design_figures(design).slots_left, 51);
    });
    backend.click(top + continue_button.row + 1, left + continue_button.col + 2);
    show_technology_dialog(ui, design);
    EXPECT_EQ(design.chosen.tech_base, c.technology.base);
    EXPECT_EQ(design.chosen.engine_type, c.technology.engine);
    EXPECT_EQ(design.chosen.heat_sink_type, c.technology.sinks);
    EXPECT_EQ(design.chosen.structure_type, c.technology.structure);
    EXPECT_EQ(sink_dissipation(design.chosen), c.sink_dissipation);
    EXPECT_EQ(design_figures(design).part(FixedPart::Structure).tons, c.structure_tons);
    EXPECT_EQ(design_figures(design).part(FixedPart::Structure).slots, c.structure_crits);
    // Of the tonnage and the 51 slots the structure alone has been taken: 50 - 2.5 = 47.5 tons,
    // and for Inner Sphere endo steel 51 - 14 = 37 slots, where the Clan kind leaves 51 - 7 = 44.
    EXPECT_EQ(design_figures(design).tons_left, c.tonnage_remaining);
    EXPECT_EQ(design_figures(design).slots_left, c.crits_remaining);
}

// Rows that leave out the last value open with the default `held`; the last row gives one that
// differs from it, to prove that the dialog starts from the design.
INSTANTIATE_TEST_SUITE_P(
    Buttons, SelectEngine,
    testing::Values(
        // The reset choices apply, and the boxes show them from the start.
        ButtonCase{"NothingPressed",
                   50,
                   {},
                   "screens/select_engine.txt",
                   "CLAN       ",
                   " ENDO STEEL",
                   "XL  DOUBLE    ",
                   test_support::clan_xl_endo,
                   2,
                   2.5f,
                   7,
                   47.5f,
                   44},
        ButtonCase{"SphereSteelStandardSingle",
                   55,
                   {inner_sphere, standard_steel, standard_single},
                   "screens/select_engine_chosen.txt",
                   "SPHERE     ",
                   " STANDARD  ",
                   " STANDARD  SIN",
                   test_support::sphere_standard_single,
                   1,
                   5.5f,
                   0,
                   49.5f,
                   51},
        // Only the last choice of each group counts.
        ButtonCase{
            "EachGroupTwice",
            50,
            {inner_sphere, standard_steel, xl_single, clan, endo_steel, standard_double},
            "",
            "CLAN       ",
            " ENDO STEEL",
            " STANDARD  DOU",
            {TechBase::Clan, EngineType::Standard, HeatSinkType::Double, StructureType::EndoSteel},
            2,
            2.5f,
            7,
            47.5f,
            44},
        ButtonCase{
            "XlDoubleThenSphere",
            50,
            {xl_double, inner_sphere},
            "",
            "SPHERE     ",
            " ENDO STEEL",
            "XL  DOUBLE    ",
            {TechBase::InnerSphere, EngineType::XL, HeatSinkType::Double, StructureType::EndoSteel},
            2,
            2.5f,
            14,
            47.5f,
            37},
        // Whatever the design holds at the opening is what the boxes show and CONTINUE
        // commits.
        ButtonCase{"OtherChoicesHeld",
                   55,
                   {},
                   "",
                   "SPHERE     ",
                   " STANDARD  ",
                   " STANDARD  SIN",
                   test_support::sphere_standard_single,
                   1,
                   5.5f,
                   0,
                   49.5f,
                   51,
                   test_support::sphere_standard_single}),
    [](const testing::TestParamInfo<ButtonCase>& instance) {
        // GoogleTest wants these names unique and free of spaces and punctuation, so `what` must
        // be too.
        return std::string(instance.param.what);
    });

}  // namespace
}  // namespace foundry
