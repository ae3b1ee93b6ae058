/*
 * Runs the armor type dialog and then the armor tonnage dialog on a scripted keyboard, and checks
 * the design they leave behind. fit_armor queues the whole script before either dialog opens,
 * since both read their keys from the same backend; the type chosen in the first is passed to the
 * second, which changes the design. The fitting tests start from a design with known tons, slots
 * and structure points and read the outcome back through design_figures. Screens are checked from
 * inside the script, while a dialog is still open.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundry/dialogs/armor_tonnage_dialog.hpp"
#include "foundry/dialogs/armor_type_dialog.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

enum class Type { Ferro, Standard };

// A design whose tonnage stands in the structure table with `structure_points` in all,
// so that max_armor becomes 2 x structure_points + 3.
DesignState design_with(TechBase tech_base, float structure_points, float tonnage_remaining) {
    DesignState design;
    reset_design(design);
    design.chosen.tech_base = tech_base;
    design.chosen.tonnage = 50;
    design.tables.structure_table[1][foundry::StructureRow::Tonnage] = 50;
    // All the structure goes into one location, since the maximum depends on the total: 83 points
    // allow 2 x 83 + 3 = 169 armor points, 150 allow 303.
    design.tables.structure_table[1][foundry::StructureRow::CenterTorso] = structure_points;
    // The 40 free slots set here are what the slot expectations below are counted from.
    test_support::leave_budgets(design, tonnage_remaining, 40);
    return design;
}

// "&Armor": the type dialog, then the tonnage dialog,
// whose scroll bar has the focus; `check` runs before OK.
void fit_armor(DesignState& design, Type type, std::initializer_list<Key> keys,
               const std::function<void(const forms::ScriptedBackend&)>& check = {}) {
    forms::ScriptedBackend backend;
    // The type dialog opens on the design's type (on the first button before there is one).
    const bool on_standard = design.chosen.armor_type == ArmorType::Standard;
    // Ferro-fibrous is the first button and standard the next, so one Tab or BackTab reaches the
    // other type. A design with no armor yet opens on ferro-fibrous and needs no key for it.
    if (type == Type::Standard && !on_standard) backend.key(Key::Tab);
    if (type == Type::Ferro && on_standard) backend.key(Key::BackTab);
    backend.key(Key::Enter);
    for (Key k : keys) backend.key(k);
    if (check) backend.then([&] { check(backend); });
    // Tab leaves the scroll bar for OK and Enter presses it, so `check` has seen the value before
    // it is committed.
    backend.key(Key::Tab).key(Key::Enter);
    forms::Ui ui(backend);
    show_armor_tonnage_dialog(ui, design,
                              show_armor_type_dialog(ui, design.chosen.armor_type).value());
    // A key left over would mean that a dialog closed earlier than the script expects.
    EXPECT_TRUE(backend.idle());
}

// Points placed on the locations. This can be less than armor_factor, which counts the points
// bought: 11 tons buy 176, of which a maximum of 169 is placed.
int location_sum(const DesignState& d) {
    return design_figures(d).armor.by_location.total();
}

TEST(Armor, FormsAsDrawn) {
    forms::ScriptedBackend backend;
    // This runs before the first key, so it sees the type dialog as it opens. The Enter queued
    // after it accepts ferro-fibrous and brings up the tonnage dialog, where three steps right
    // make 1.5 tons.
    backend.then([&] {
        EXPECT_EQ(test_support::compare_golden("screens/armor_t_select.txt", backend.snapshot()),
                  "");
    });
    backend.key(Key::Enter).key(Key::Right).key(Key::Right).key(Key::Right).then([&] {
        EXPECT_EQ(test_support::compare_golden("screens/armor_tn_select.txt", backend.snapshot()),
                  "");
    });
    backend.key(Key::Tab).key(Key::Enter);
    DesignState design = design_with(TechBase::InnerSphere, 83, 20);
    forms::Ui ui(backend);
    show_armor_tonnage_dialog(ui, design,
                              show_armor_type_dialog(ui, design.chosen.armor_type).value());
}

TEST(Armor, PointsForBothTypesAndTechnologyBases) {
    const struct {
        TechBase tech_base;
        Type type;
        std::initializer_list<Key> keys;
        float tons;
        float points;
        std::int16_t crits_after;
    } cases[] = {
        {TechBase::InnerSphere,
         Type::Ferro,
         {Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown},
         10,
         179,
         26},
        {TechBase::Clan,
         Type::Ferro,
         {Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown},
         10,
         192,
         33},
        {TechBase::InnerSphere, Type::Ferro, {Key::Right}, 0.5f, 8, 26},
        {TechBase::Clan, Type::Standard, {Key::PageDown}, 2.5f, 40, 40},
        {TechBase::InnerSphere, Type::Standard, {}, 0, 0, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.tech_base)) +
                     (c.type == Type::Ferro ? " ferro-fibrous " : " standard ") +
                     std::to_string(c.tons));
        // 303 armor points and 30 tons are available, so neither limit cuts into the cases and the
        // keys alone decide: four PageDowns of 2.5 tons make 10.
        DesignState design = design_with(c.tech_base, 150, 30);
        fit_armor(design, c.type, c.keys);
        EXPECT_EQ(design.chosen.armor_type,
                  c.type == Type::Ferro ? ArmorType::FerroFibrous : ArmorType::Standard);
        EXPECT_FLOAT_EQ(design_figures(design).armor_tons, c.tons);
        // A ton gives 16 standard points, times 1.12 for inner-sphere and 1.2 for Clan
        // ferro-fibrous, with the fraction dropped: 10 inner-sphere tons give 179.2, so 179, and
        // half a ton gives 8.96, so 8.
        EXPECT_FLOAT_EQ(design_figures(design).armor_factor, c.points);
        EXPECT_EQ(location_sum(design), c.points);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, 30 - c.tons);
        // Ferro-fibrous takes 14 of the 40 slots for the inner sphere, even at half a ton, and 7
        // for Clan; standard takes none.
        EXPECT_EQ(design_figures(design).slots_left, c.crits_after);
    }
}

TEST(Armor, TheFirstEndReachesTheMaximum) {
    // max_armor 169: 10.5 tons give 168 points, so 11 tons are worth buying; the maximum is
    // set when the dialog opens, above the form's own 20 half tons.
    DesignState design = design_with(TechBase::InnerSphere, 83, 30);
    fit_armor(design, Type::Standard, {Key::End}, [](const forms::ScriptedBackend& backend) {
        EXPECT_NE(backend.find("│ 11 ").first, -1) << backend.snapshot();
    });
    EXPECT_FLOAT_EQ(design_figures(design).armor_tons, 11);
    EXPECT_FLOAT_EQ(design_figures(design).armor_factor, 176);
    // The last half ton is paid for in full, but 7 of its points exceed the maximum and go on no
    // location.
    EXPECT_EQ(location_sum(design), 169);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 19);
}

TEST(Armor, TheTonsLeftBoundTheChoice) {
    const struct {
        float tonnage_remaining;
        float tons;
        const char* shown;
    } cases[] = {{3.25f, 3, "│ 3 "}, {3.75f, 3.5f, "│ 3.5 "}, {0, 0, "│ 0 "}, {-1, 0, "│ 0 "}};
    // The choice is rounded down to a half ton: 3.25 tons left buy 3, and 3.75 buy 3.5. A design
    // already at -1 gets none and stays at -1. The blank after each number in `shown` keeps 3 from
    // matching 3.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tonnage_remaining);
        DesignState design = design_with(TechBase::InnerSphere, 83, c.tonnage_remaining);
        fit_armor(design, Type::Standard, {Key::End}, [&](const forms::ScriptedBackend& backend) {
            EXPECT_NE(backend.find(c.shown).first, -1) << backend.snapshot();
        });
        EXPECT_FLOAT_EQ(design_figures(design).armor_tons, c.tons);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tonnage_remaining - c.tons);
    }
}

TEST(Armor, AnotherPassGivesBackTheSlotsAndTheTons) {
    DesignState design = design_with(TechBase::InnerSphere, 150, 30);
    fit_armor(design, Type::Ferro, {Key::PageDown, Key::PageDown, Key::PageDown, Key::PageDown});
    ASSERT_EQ(design_figures(design).slots_left, 26);
    ASSERT_FLOAT_EQ(design_figures(design).tons_left, 20);

    // The bar opens on the 10 tons already fitted, so Home is needed before two half-ton steps can
    // mean 1 ton. The new charge counts from the original budget: 30 - 1 = 29, not 20 - 1.
    fit_armor(design, Type::Standard, {Key::Home, Key::Right, Key::Right});
    EXPECT_FLOAT_EQ(design_figures(design).armor_tons, 1);
    EXPECT_FLOAT_EQ(design_figures(design).armor_factor, 16);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 29);
    EXPECT_EQ(design_figures(design).slots_left, 40);
}

// The type dialog opens on the design's type, on the first button before there is one.
TEST(Armor, TheTypeDialogOpensOnTheCurrentType) {
    for (const ArmorType current :
         {ArmorType::None, ArmorType::Standard, ArmorType::FerroFibrous}) {
        SCOPED_TRACE(std::string(text_of(current)));
        forms::ScriptedBackend backend;
        backend.key(Key::Enter);
        forms::Ui ui(backend);
        // With Enter as the sole key, the result is the button that had the focus on opening.
        EXPECT_EQ(show_armor_type_dialog(ui, current),
                  current == ArmorType::None ? ArmorType::FerroFibrous : current);
    }
}

// The tonnage dialog opens on the design's armor: OK at once keeps the design as it was;
// armor of another type keeps the tons where they fit.
TEST(Armor, TheTonnageDialogOpensOnTheCurrentArmor) {
    DesignState design = design_with(TechBase::InnerSphere, 83, 30);
    fit_armor(design, Type::Standard, {Key::End});
    ASSERT_FLOAT_EQ(design_figures(design).armor_tons, 11);
    const DesignState eleven = design;

    fit_armor(design, Type::Standard, {}, [](const forms::ScriptedBackend& backend) {
        EXPECT_NE(backend.find("│ 11 ").first, -1) << backend.snapshot();
    });
    EXPECT_TRUE(design == eleven);

    // 169 points need 9.5 tons of inner-sphere ferro-fibrous (170 points).
    fit_armor(design, Type::Ferro, {}, [](const forms::ScriptedBackend& backend) {
        // 9 tons would give 161 points and 9.5 pass the maximum, so the bar opens lowered from 11
        // to 9.5 without a key.
        EXPECT_NE(backend.find("│ 9.5 ").first, -1) << backend.snapshot();
    });
    EXPECT_EQ(design.chosen.armor_type, ArmorType::FerroFibrous);
    EXPECT_FLOAT_EQ(design_figures(design).armor_tons, 9.5f);
    EXPECT_FLOAT_EQ(design_figures(design).armor_factor, 170);
    // The 11 tons of standard armor come back before the 9.5 are charged: 30 - 9.5 = 20.5.
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 20.5f);
    EXPECT_EQ(design_figures(design).slots_left, 26);

    // Less armor than the most worth buying stays as it is on another type.
    fit_armor(design, Type::Standard, {Key::Home, Key::Right, Key::Right, Key::Right});
    fit_armor(design, Type::Ferro, {});
    EXPECT_FLOAT_EQ(design_figures(design).armor_tons, 1.5f);
    // 1.5 x 16 x 1.12 = 26.88, cut to 26.
    EXPECT_FLOAT_EQ(design_figures(design).armor_factor, 26);
}

}  // namespace
}  // namespace foundry
