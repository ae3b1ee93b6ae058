/*
 * Drives the heat sink dialog through its scroll bar and checks the number of extra sinks it
 * commits, along with the slots and tons this leaves. choose hands the dialog to the shared
 * driver, which queues the keys, the optional screen check, then Tab and Enter for OK. Each call
 * opens the dialog afresh, so calls in a row on one design show how a new choice replaces the
 * previous one.
 */
#include "foundry/dialogs/heat_sink_dialog.hpp"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/scroll_bar_driver.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

using test_support::design_with;
using Setting = test_support::HeatSinkSetting;

// The choice the driver returns is dropped here; the tests read the result from the design.
void choose(DesignState& design, std::initializer_list<Key> keys,
            const dialog_tests::ScreenCheck& check = {}) {
    dialog_tests::choose_by_scroll_bar(show_heat_sink_dialog, design, keys, check);
}

TEST(HeatAddSubtract, FormAsDrawn) {
    DesignState design = design_with(
        {TechBase::InnerSphere, HeatSinkType::Double, EngineSinkCase::HoldsTen, 10, 20, 10.5f});
    choose(design, {Key::Right, Key::Right}, [](const forms::ScriptedBackend& backend) {
        EXPECT_EQ(test_support::compare_golden("screens/heat_add_subtract.txt", backend.snapshot()),
                  "");
    });
}

// The scroll bar ends at the rules' maximum, and OK commits the count shown; the rules' own
// tests cover what binds the maximum.
TEST(HeatAddSubtract, TheScrollBarEndsAtTheMaximumAndOkCommitsIt) {
    const struct {
        Setting setting;
        std::int16_t maximum;
        std::int16_t crits_after;
        float tons_after;
    } cases[] = {
        {{TechBase::InnerSphere, HeatSinkType::Double, EngineSinkCase::HoldsTen, 10, 20, 10.5f},
         6,
         2,
         4.5f},
        {{TechBase::InnerSphere, HeatSinkType::Single, EngineSinkCase::HoldsTen, 10, -3, 8},
         0,
         -3,
         8},  // nothing left to add: the bar cannot move
    };
    // In the first case a sink takes 3 slots and 1 ton: six use 18 of the 20 slots, and a seventh
    // would need 21, though the tons would allow it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        DesignState design = design_with(c.setting);
        // Right after End tries to step past the end, so the count must hold.
        choose(design, {Key::End, Key::Right}, [&](const forms::ScriptedBackend& backend) {
            dialog_tests::expect_count_shown(backend, c.maximum);
        });
        EXPECT_EQ(design.chosen.extra_heat_sinks, c.maximum);
        EXPECT_EQ(design_figures(design).heat_sinks, 10 + c.maximum);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_after);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tons_after);
    }
}

TEST(HeatAddSubtract, ReopeningGivesBackBeforeAnythingElse) {
    DesignState design =
        design_with({TechBase::Clan, HeatSinkType::Single, EngineSinkCase::HoldsMore, 1, 10, 20});
    choose(design, {Key::Right, Key::Right, Key::Right, Key::Right});
    ASSERT_EQ(design.chosen.extra_heat_sinks, 4);
    // Four sinks weigh 4 tons but take 3 slots, 10 - 3 = 7: one of them costs no slot.
    ASSERT_EQ(design_figures(design).slots_left, 7);
    ASSERT_FLOAT_EQ(design_figures(design).tons_left, 16);

    // It opens on the four: OK at once keeps the design as it is, Home takes them off.
    const DesignState four = design;
    choose(design, {}, [](const forms::ScriptedBackend& backend) {
        dialog_tests::expect_count_shown(backend, 4);
    });
    EXPECT_TRUE(design == four);
    // Taking the four off must return 4 tons but 3 slots, which restores the 20 tons and 10 slots
    // of the start.
    choose(design, {Key::Home});
    EXPECT_EQ(design.chosen.extra_heat_sinks, 0);
    EXPECT_EQ(design_figures(design).heat_sinks, 10);
    EXPECT_EQ(design_figures(design).slots_left, 10);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 20);
}

}  // namespace
}  // namespace foundry
