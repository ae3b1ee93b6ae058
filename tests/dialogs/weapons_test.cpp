/*
 * Works the dialogs that choose between adding and removing equipment, add catalog items and
 * remove mounted ones, and checks the mounted entries, the tons and slots left, and the bell for
 * refused clicks. A test first loads a chassis with an exact remaining budget, then queues keys
 * and clicks on a scripted backend and opens the dialog, which runs until the script leaves it.
 * The removal tests share that fixture and fill the list through the add dialog first. The design
 * is the state carried from one dialog to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundry/dialogs/add_equipment_dialog.hpp"
#include "foundry/dialogs/remove_equipment_dialog.hpp"
#include "foundry/dialogs/weapon_action_dialog.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/state/design_data.hpp"
#include "support/design_fixture.hpp"
#include "support/mounted_checks.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

constexpr int er_small_laser = 1;  // 0.5 ton, 1 slot
constexpr int er_ppc = 7;          // 6 tons, 2 slots
// Positions count from 1 and differ between the catalogs: MASC is entry 38 in the Clan list and 35
// in the Inner Sphere list.
constexpr int clan_masc = 38;
constexpr int clan_targeting_computer = 39;
constexpr int sphere_masc = 35;

// A design on the shipped catalogs.
class Weapons : public ::testing::Test {
  protected:
    // Sets up a chassis and fills it with jets and armor until the given tons and slots remain, so
    // a test can state its budget directly. Tests with several cases call it again for each one to
    // start with nothing mounted.
    void load(TechBase tech_base, std::int16_t tonnage, float tonnage_remaining,
              std::int16_t crits_remaining) {
        dir.copy_data_files();
        test_support::set_up_chassis(design, tonnage, {.base = tech_base});
        // Without its structure, whose quarter tons the ballast of half tons cannot match.
        design.chosen.technology_chosen = false;
        test_support::leave_budgets(design, tonnage_remaining, crits_remaining,
                                    test_support::Ballast::JetsAndArmor);
    }

    // WEAP_LIST: for each (catalog position, clicks) the entry is selected and ADD clicked;
    // `check` runs before EXIT. `bells` counts the refused clicks.
    void add(const std::vector<std::pair<int, int>>& picks,
             const std::function<void(const forms::ScriptedBackend&)>& check = {}) {
        forms::ScriptedBackend backend;
        bool first = true;
        for (const auto& [item, clicks] : picks) {
            // After the first pick the focus is on ADD, one stop past the list, so BackTab goes
            // back to it.
            if (!first) backend.key(Key::BackTab);
            first = false;
            // Home makes the count independent of the previous selection: from entry 1, item - 1
            // steps reach the item, so er_ppc at 7 takes six Downs.
            backend.key(Key::Home).key(Key::Down, item - 1).key(Key::Tab).key(Key::Enter, clicks);
        }
        if (check) backend.then([&] { check(backend); });
        // EXIT is one Tab past ADD, and two from the list when nothing was picked.
        backend.key(Key::Tab, first ? 2 : 1).key(Key::Enter);
        forms::Ui ui(backend);
        show_add_equipment_dialog(ui, design);
        EXPECT_TRUE(backend.idle());
        bells = backend.bells();
    }

    int mounted_count() const {
        // Slots fill from 1 without gaps, so the count is one less than the first free slot; a
        // result of 0 means that no slot is free and all are taken.
        return first_free_slot(design.chosen) == 0 ? mounted_slots
                                                   : first_free_slot(design.chosen) - 1;
    }

    test_support::TempDir dir;
    DesignState design;
    int bells = 0;
};

TEST_F(Weapons, FormsAsDrawn) {
    load(TechBase::Clan, 70, 30.5f, 12);
    {
        forms::ScriptedBackend backend;
        backend.then([&] {
            EXPECT_EQ(test_support::compare_golden("screens/sel_weapons.txt", backend.snapshot()),
                      "");
        });
        backend.key(Key::Enter);
        forms::Ui ui(backend);
        show_weapon_action_dialog(ui);
    }
    // The three items weigh .5, 6 and 3 tons and take 1, 2 and 3 slots, which leaves 30.5 - 9.5 =
    // 21 tons and 12 - 6 = 6 slots.
    add({{er_small_laser, 1}, {er_ppc, 1}, {clan_masc, 1}}, [](const forms::ScriptedBackend& b) {
        EXPECT_EQ(test_support::compare_golden("screens/weap_list.txt", b.snapshot()), "");
    });
    forms::ScriptedBackend backend;
    backend.key(Key::Down).then([&] {
        EXPECT_EQ(test_support::compare_golden("screens/remove_weap.txt", backend.snapshot()), "");
    });
    backend.key(Key::Tab, 2).key(Key::Enter);
    forms::Ui ui(backend);
    show_remove_equipment_dialog(ui, design);
}

TEST_F(Weapons, TheChooserReturnsTheListChosen) {
    load(TechBase::Clan, 50, 10, 10);
    for (const auto& [tabs, action] :
         {std::pair{0, WeaponAction::Add}, std::pair{1, WeaponAction::Remove}}) {
        SCOPED_TRACE(tabs);
        forms::ScriptedBackend backend;
        backend.key(Key::Tab, tabs).key(Key::Enter);
        forms::Ui ui(backend);
        EXPECT_EQ(show_weapon_action_dialog(ui), action);
    }
}

TEST_F(Weapons, AddingMountsTheItemOnEveryClick) {
    // Three lasers and one PPC take 7.5 of the 8 tons and 5 of the 10 slots. The second PPC fails
    // on tons alone, as 5 slots would hold it.
    load(TechBase::Clan, 50, 8, 10);
    add({{er_small_laser, 3}, {er_ppc, 2}}, [](const forms::ScriptedBackend& backend) {
        // The second PPC no longer fits; the texts show what is left.
        EXPECT_NE(backend.find("│ .5 ").first, -1) << backend.snapshot();
        EXPECT_NE(backend.find("│ 5 │").first, -1) << backend.snapshot();
        // Why, on the row below the list.
        EXPECT_EQ(
            backend.find("ER PPC needs 6 tons and 2 critical slots; .5 tons and 5 slots left"),
            (std::pair{18, 2}))
            << backend.snapshot();
    });
    ASSERT_EQ(mounted_count(), 4);
    EXPECT_EQ(bells, 1);  // the second PPC
    // Names are stored padded with spaces to 18 characters, and the comparison includes the
    // padding.
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(design.chosen.mounted_names[slot], "ER SMALL LASER    ");
    EXPECT_EQ(design.chosen.mounted_names[4], "ER PPC            ");
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 0.5f);
    EXPECT_EQ(design_figures(design).slots_left, 5);
}

// The list opens on its first entry: Enter on it, or ADD at once, mounts that entry.
TEST_F(Weapons, TheFirstEntryIsSelectedWhenItOpens) {
    const struct {
        const char* what;
        std::initializer_list<Key> keys;  // then EXIT
        int exit_tabs;
    } cases[] = {{"Enter on the list", {Key::Enter}, 2}, {"ADD", {Key::Tab, Key::Enter}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(TechBase::Clan, 50, 7, 10);
        forms::ScriptedBackend backend;
        for (Key k : c.keys) backend.key(k);
        // Enter on the list leaves the focus there, so EXIT is two Tabs away; after ADD it is one.
        backend.key(Key::Tab, c.exit_tabs).key(Key::Enter);
        forms::Ui ui(backend);
        show_add_equipment_dialog(ui, design);
        EXPECT_TRUE(backend.idle());
        ASSERT_EQ(mounted_count(), 1);
        EXPECT_EQ(design.chosen.mounted_names[1], "ER SMALL LASER    ");
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, 6.5f);
        EXPECT_EQ(backend.bells(), 0);
    }
}

// Letters typed on the catalog list, then Enter twice: both ADDs take the entry the letters
// selected, with the focus still on the list. A letter looks on from the entry selected,
// the first one when the list opens.
TEST_F(Weapons, LettersPickTheEntryAndEnterOnTheListAddsItAgainAndAgain) {
    // The search moves on past the current entry and wraps at the end. With entry 1 selected, e
    // goes to 2, ee to 3 and eee to 7, while tt reaches 39 and a third t returns to 30. In ezf the
    // z finds nothing, so f searches from 2 and stops at 8.
    const struct {
        const char* letters;
        int position;
    } cases[] =
        {
            {"e", 2},       {"E", 2},   {"ee", 3},  {"eee", 7},  {"s", 4},
            {"mm", 9},      {"g", 18},  {"tt", 39}, {"ttt", 30}, {"aaaaa", 74},
            {"aaaaaa", 32}, {"ezf", 8},  // a letter no entry starts with leaves the selection
        };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        load(TechBase::Clan, 100, 90, 60);
        forms::ScriptedBackend backend;
        backend.text(c.letters).key(Key::Enter).key(Key::Enter).then([&] {
            // The list's frame still shows the focus.
            EXPECT_TRUE(backend.focus_at(3 + 1 + 2, 1 + 1)) << backend.snapshot();
        });
        backend.key(Key::Tab, 2).key(Key::Enter);  // ADD, then EXIT
        forms::Ui ui(backend);
        show_add_equipment_dialog(ui, design);
        EXPECT_TRUE(backend.idle());
        // The targeting computer grows in one entry.
        const bool grows = c.position == clan_targeting_computer;
        ASSERT_EQ(mounted_count(), grows ? 1 : 2);
        const std::string name = design.tables.catalog_names[c.position].str();
        EXPECT_EQ(design.chosen.mounted_names[1], name);
        EXPECT_EQ(design.chosen.mounted_names[grows ? 1 : 2], name);
    }
}

TEST_F(Weapons, TheAddButtonStillAddsAndKeepsItsFocus) {
    load(TechBase::Clan, 50, 20, 20);
    forms::ScriptedBackend backend;
    // Enter on ADD, then Space on it: the focus stayed on the button.
    backend.text("f").key(Key::Tab).key(Key::Enter).character(U' ');
    backend.key(Key::Tab).key(Key::Enter);  // EXIT
    forms::Ui ui(backend);
    show_add_equipment_dialog(ui, design);
    ASSERT_EQ(mounted_count(), 2);
    EXPECT_EQ(design.chosen.mounted_names[2], "FLAMER            ");
}

TEST_F(Weapons, MascWeighsByTheTechnologyBaseAndIsFittedOnce) {
    // The tons match a twenty-fifth of the weight for Clan and a twentieth for Inner Sphere,
    // rounded to a whole number with halves going to the even one: 70 / 25 = 2.8 gives 3, 50 / 20
    // = 2.5 gives 2, 70 / 20 = 3.5 gives 4.
    const struct {
        TechBase tech_base;
        std::int16_t tonnage;
        int position;
        float tons;
    } cases[] = {{TechBase::Clan, 70, clan_masc, 3},
                 {TechBase::InnerSphere, 50, sphere_masc, 2},
                 {TechBase::InnerSphere, 70, sphere_masc, 4},
                 {TechBase::Clan, 65, clan_masc, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.tech_base)) + " " + std::to_string(c.tonnage));
        load(c.tech_base, c.tonnage, 20, 20);
        add({{c.position, 2}});
        ASSERT_EQ(mounted_count(), 1);
        EXPECT_EQ(bells, 1);  // the second MASC
        test_support::expect_only_masc(design, c.tonnage, c.tons, 20);
    }
}

TEST_F(Weapons, MascIsRefusedWithoutItsTonsOrSlots) {
    // This MASC takes 3 tons and 3 slots. The first pair is half a ton short with slots to spare,
    // the second one slot short with tons to spare, so each limit is tested alone.
    for (const auto& [tons, crits] : {std::pair{2.5f, 20}, std::pair{20.0f, 2}}) {
        SCOPED_TRACE(std::to_string(tons) + " tons, " + std::to_string(crits) + " slots");
        load(TechBase::Clan, 70, tons, static_cast<std::int16_t>(crits));
        add({{clan_masc, 1}});
        EXPECT_EQ(mounted_count(), 0);
        EXPECT_EQ(bells, 1);
        EXPECT_FALSE(design.chosen.masc_fitted);
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, tons);
        EXPECT_EQ(design_figures(design).slots_left, crits);
    }
}

TEST_F(Weapons, ThreeClicksGrowOneTargetingComputer) {
    load(TechBase::Clan, 60, 10, 10);
    // The second and third clicks enlarge the entry in slot 2 instead of taking new slots, and the
    // laser added afterwards goes to slot 3.
    add({{er_small_laser, 1}, {clan_targeting_computer, 3}, {er_small_laser, 1}});
    ASSERT_EQ(mounted_count(), 3);
    EXPECT_EQ(bells, 0);
    EXPECT_EQ(design.chosen.mounted_names[2], "TARGETING COMPUTER");
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Tons], 3);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Crits], 3);
    // 10 tons less two lasers at .5 and the computer at 3 leave 6; 10 slots less 2 and 3 leave 5.
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 6);
    EXPECT_EQ(design_figures(design).slots_left, 5);
}

TEST_F(Weapons, TwentyFourSlotsAtMost) {
    load(TechBase::InnerSphere, 100, 60, 60);
    // The budget of 60 tons and 60 slots outlasts 24 lasers of half a ton, so the mounting limit
    // is what stops the 25th.
    add({{1, 25}, {sphere_masc, 1}}, [](const forms::ScriptedBackend& backend) {
        EXPECT_NE(backend.find("24 items are mounted already, the most a mech takes").first, -1)
            << backend.snapshot();
    });
    EXPECT_EQ(mounted_count(), mounted_slots);
    EXPECT_EQ(bells, 2);  // the 25th laser and the MASC, which finds no free slot
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 60 - 24 * 0.5f);
    EXPECT_EQ(design_figures(design).slots_left, 60 - 24);
    EXPECT_FALSE(design.chosen.masc_fitted);
}

class Removal : public Weapons {
  protected:
    // REMOVE_WEAP opens with the focus on List1; `script` works it, then EXIT.
    void remove(const std::function<void(forms::ScriptedBackend&)>& script) {
        forms::ScriptedBackend backend;
        script(backend);
        // EXIT is clicked by position because the focus can be in different places once the script
        // has run.
        backend.click(exit_row, exit_col);
        forms::Ui ui(backend);
        show_remove_equipment_dialog(ui, design);
        EXPECT_TRUE(backend.idle());
    }
    // Screen cells of the buttons (form at row 3, column 12, client area inside the frame).
    static constexpr int remove_row = 3 + 1 + 15 + 1, remove_col = 12 + 1 + 39 + 5;
    static constexpr int exit_row = 3 + 1 + 15 + 1, exit_col = 12 + 1 + 25 + 5;
    // First entry row and a column of List1's entries.
    static constexpr int entry_row = 3 + 1 + 2 + 1, entry_col = 12 + 1 + 6 + 3;
};

TEST_F(Removal, RemovingTheFirstOfThreeKeepsTheOrder) {
    load(TechBase::Clan, 70, 30, 20);
    add({{er_small_laser, 1}, {er_ppc, 1}, {clan_masc, 1}});
    // The list opens without a selection, and Down picks the first entry. After the removal the
    // others move up by one: the PPC to the first row, MASC to the next.
    remove([&](forms::ScriptedBackend& backend) {
        backend.key(Key::Down).key(Key::Tab).key(Key::Enter).then([&] {
            EXPECT_EQ(backend.find("ER PPC           06  02  15  15").first, entry_row);
            EXPECT_EQ(backend.find("MASC             03  03  00  00").first, entry_row + 1);
        });
    });
    ASSERT_EQ(mounted_count(), 2);
    EXPECT_EQ(design.chosen.mounted_names[1], "ER PPC            ");
    EXPECT_EQ(design.chosen.mounted_names[2], "MASC              ");
    EXPECT_TRUE(design.chosen.masc_fitted);
    // Only the laser's half ton and slot come back: 30 - 6 - 3 = 21 tons, 20 - 2 - 3 = 15 slots.
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 21);
    EXPECT_EQ(design_figures(design).slots_left, 15);
}

TEST_F(Removal, TheLastOfTwentyFour) {
    load(TechBase::InnerSphere, 100, 60, 60);
    // The last item differs from the other 23, so the name left in slot 23 shows which one was
    // removed.
    add({{1, 23}, {2, 1}});
    ASSERT_EQ(mounted_count(), 24);
    remove([](forms::ScriptedBackend& backend) {
        backend.key(Key::End).key(Key::Tab).key(Key::Enter);
    });
    EXPECT_EQ(mounted_count(), 23);
    EXPECT_TRUE(design.chosen.mounted_names[24].empty());
    EXPECT_EQ(design.chosen.mounted_names[23], design.tables.catalog_names[1].str());
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 60 - 23 * 0.5f);
}

TEST_F(Removal, MascClearsTheFlagAndClicksRebuildTheListFirst) {
    load(TechBase::Clan, 70, 30, 20);
    add({{clan_masc, 1}, {clan_targeting_computer, 2}});
    remove([&](forms::ScriptedBackend& backend) {
        // List1 is clicked while REMOVE has the focus: got-focus rebuilds the list, then the
        // clicked entry is selected.
        backend.click(remove_row, remove_col);
        // Entries move up, so the same cell is MASC first and the computer after it. The computer
        // grown by two clicks leaves as one entry.
        backend.click(entry_row, entry_col).click(remove_row, remove_col);
        backend.click(entry_row, entry_col).click(remove_row, remove_col);
    });
    EXPECT_EQ(mounted_count(), 0);
    EXPECT_FALSE(design.chosen.masc_fitted);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 30);
    EXPECT_EQ(design_figures(design).slots_left, 20);
}

// A letter on the mounted list selects, Enter removes; the rebuilt list then has no
// selection, so a second Enter removes nothing more.
TEST_F(Removal, ALetterAndEnterOnTheListRemoveThatEntryOnly) {
    const std::string laser = "ER SMALL LASER    ", ppc = "ER PPC            ",
                      masc = "MASC              ", flamer = "FLAMER            ";
    // Nothing is selected at the opening, so here the first e takes entry 1, unlike in the catalog
    // list. The second e goes on to the PPC, and the third wraps round to the laser. An x matches
    // nothing, so Enter removes nothing.
    const struct {
        const char* letters;
        std::vector<std::string> left;
    } cases[] = {
        {"m", {laser, ppc, flamer}},  {"e", {ppc, masc, flamer}}, {"ee", {laser, masc, flamer}},
        {"eee", {ppc, masc, flamer}}, {"F", {laser, ppc, masc}},  {"x", {laser, ppc, masc, flamer}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        load(TechBase::Clan, 70, 30, 20);
        add({{er_small_laser, 1}, {er_ppc, 1}, {clan_masc, 1}, {8, 1}});
        remove([&](forms::ScriptedBackend& backend) {
            backend.text(c.letters).key(Key::Enter).key(Key::Enter);
        });
        std::vector<std::string> left;
        for (int slot = 1; slot <= mounted_count(); ++slot)
            left.push_back(design.chosen.mounted_names[slot]);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(Removal, NothingSelectedRemovesNothing) {
    load(TechBase::Clan, 70, 30, 20);
    remove([&](forms::ScriptedBackend& backend) {
        backend.key(Key::Tab).key(Key::Enter);  // an empty list
    });
    add({{er_ppc, 1}});
    remove([&](forms::ScriptedBackend& backend) {
        // One PPC is listed but not selected, so REMOVE leaves it and the texts still show 30 - 6
        // = 24 tons and 20 - 2 = 18 slots.
        backend.key(Key::Tab).key(Key::Enter).then([&] {
            EXPECT_NE(backend.find("│ 24 ").first, -1) << backend.snapshot();
            EXPECT_NE(backend.find("│ 18│").first, -1) << backend.snapshot();
        });
    });
    EXPECT_EQ(mounted_count(), 1);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 24);
}

}  // namespace
}  // namespace foundry
