/*
 * Drives the weight dialog with scripted keys and checks the tonnage it commits. A key script is
 * queued before each call, and what the box shows is read from inside the script, while the dialog
 * is open. The committed tonnage and the tons left are checked after it returns; with nothing else
 * chosen yet, the two are equal.
 */
#include "foundry/dialogs/weight_dialog.hpp"

#include <gtest/gtest.h>

#include "foundry/rules/design_figures.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

struct WeightMech : ::testing::Test {
    WeightMech() { reset_design(design); }
    // The weight as TXT_WEIGHT shows it, between the box's frame lines.
    std::string shown() const { return test_support::cells_text(backend.screen(), 10, 34, 4); }
    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_F(WeightMech, OkWithoutTouchingTheScrollBarGivesTwentyTons) {
    backend
        .then([&] {
            EXPECT_EQ(test_support::compare_golden("screens/weight_mech.txt", backend.snapshot()),
                      "");
        })
        .text("85")  // typing into the weight box does nothing
        .key(Key::Tab)
        .key(Key::Enter);
    show_weight_dialog(ui, design);
    EXPECT_EQ(design.chosen.tonnage, 20);
    EXPECT_EQ(design_figures(design).tons_left, 20.0f);
}

TEST_F(WeightMech, ScrollBarMovesShowTheWeightAndOkCommitsIt) {
    struct Case {
        std::vector<Key> keys;
        const char* shown;
        std::int16_t tonnage;
    };
    // The bar runs from 20 to 100 in steps of 5: nine Rights give 20 + 9 * 5 = 65.
    const Case cases[] = {
        {{Key::End}, " 100", 100},
        {{Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right, Key::Right,
          Key::Right, Key::Right},
         " 65 ",
         65},
        {{Key::End, Key::Home}, " 20 ", 20},
        {{Key::Right, Key::Left}, " 20 ", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The reset takes back the previous row's weight, so each row starts from the same design.
        reset_design(design);
        for (const Key k : c.keys) backend.key(k);
        backend.then([&] { EXPECT_EQ(shown(), c.shown); }).key(Key::Tab).key(Key::Enter);
        show_weight_dialog(ui, design);
        EXPECT_EQ(design.chosen.tonnage, c.tonnage);
        EXPECT_EQ(design_figures(design).tons_left, static_cast<float>(c.tonnage));
    }
}

}  // namespace
}  // namespace foundry
