#include "foundry/dialogs/jump_jet_dialog.hpp"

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

void choose(DesignState& design, std::initializer_list<Key> keys,
            const dialog_tests::ScreenCheck& check = {}) {
    dialog_tests::choose_by_scroll_bar(show_jump_jet_dialog, design, keys, check);
}

TEST(JumpSelect, FormAsDrawn) {
    DesignState design = design_with(55, 5, 20, 4);
    choose(design, {Key::Right, Key::Right, Key::Right}, [](const forms::ScriptedBackend& backend) {
        EXPECT_EQ(test_support::compare_golden("screens/jump_select.txt", backend.snapshot()), "");
    });
}

// The scroll bar ends at the rules' maximum, and OK commits the count shown; the rules' own
// tests cover what binds the maximum.
TEST(JumpSelect, TheScrollBarEndsAtTheMaximumAndOkCommitsIt) {
    const struct {
        std::int16_t tonnage, walk_mp, crits_remaining;
        float tonnage_remaining;
        std::int16_t jets;
        float jet_tons;
    } cases[] = {
        {55, 5, 20, 4, 5, 2.5f}, {40, 4, -2, 10, 0, 0},  // no slots left: the bar cannot move
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jets);
        DesignState design =
            design_with(c.tonnage, c.walk_mp, c.crits_remaining, c.tonnage_remaining);
        choose(design, {Key::End, Key::Right}, [&](const forms::ScriptedBackend& backend) {
            dialog_tests::expect_count_shown(backend, c.jets);
        });
        EXPECT_EQ(design.chosen.jump_mp, c.jets);
        EXPECT_FLOAT_EQ(design_figures(design).part(FixedPart::JumpJets).tons, c.jet_tons);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_remaining - c.jets);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tonnage_remaining - c.jet_tons);
    }
}

// Each opening gives back the jets before it charges the ones chosen.
TEST(JumpSelect, ReopeningGivesBackTheJets) {
    DesignState design = design_with(50, 4, 20, 10);
    choose(design, {Key::Right, Key::Right, Key::Right});
    ASSERT_EQ(design.chosen.jump_mp, 3);
    ASSERT_FLOAT_EQ(design_figures(design).tons_left, 8.5f);
    ASSERT_EQ(design_figures(design).slots_left, 17);

    // It opens on the three: OK at once keeps the design as it is.
    const DesignState three = design;
    choose(design, {}, [](const forms::ScriptedBackend& backend) {
        dialog_tests::expect_count_shown(backend, 3);
    });
    EXPECT_TRUE(design == three);

    choose(design, {Key::Left, Key::Left});
    EXPECT_EQ(design.chosen.jump_mp, 1);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 9.5f);
    EXPECT_EQ(design_figures(design).slots_left, 19);

    choose(design, {Key::Home});
    EXPECT_EQ(design.chosen.jump_mp, 0);
    EXPECT_FLOAT_EQ(design_figures(design).part(FixedPart::JumpJets).tons, 0);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 10);
    EXPECT_EQ(design_figures(design).slots_left, 20);
}

}  // namespace
}  // namespace foundry
