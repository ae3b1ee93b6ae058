/*
 * Checks how catalog items are mounted on a design, charged against its tons and slots, and
 * removed again. add_equipment picks the rule by catalog position: MASC and the targeting computer
 * have their own, and other items go in as they are listed. Nothing is booked when an item comes
 * or goes; design_figures works out what is left from the mounted list, so most tests change the
 * list and then compare the remaining budgets. Catalog items and mounted slots both count from 1,
 * and the list holds 24 entries.
 */
#include "foundry/rules/equipment_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"
#include "support/mounted_checks.hpp"

namespace foundry {
namespace {

constexpr int laser = 1;      // a weapon: damage, and an ammo figure the slot drops
constexpr int ammo = 2;       // no damage: keeps its ammo figure
constexpr int long_name = 3;  // a name longer than the mounted list's column
// At 12.5 tons and 7 slots, big enough to run into either budget by itself.
constexpr int heavy = 4;
constexpr int clan_masc = 38;
constexpr int clan_targeting_computer = 39;
constexpr auto Clan = TechBase::Clan;
constexpr auto Sphere = TechBase::InnerSphere;

class EquipmentRules : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_design(design);
        design.chosen.tonnage = 70;
        test_support::leave_budgets(design, 30, 30, test_support::Ballast::JetsAndArmor);
        design.tables.catalog_count = 40;
        // Plain items of one ton and one slot, so that the budgets left can be counted off by the
        // number of items added.
        for (int item = 1; item <= 40; ++item) {
            design.tables.catalog_names[item] = "ITEM " + std::to_string(item);
            design.tables.catalog_values[item] = {};
            design.tables.catalog_values[item][foundry::Attribute::Tons] = 1;
            design.tables.catalog_values[item][foundry::Attribute::Crits] = 1;
        }
        // set_item replaces the whole row, so these calls have to follow the loop above.
        set_item(laser, "LARGE LASER", {8, 8, 0, 5, 10, 15, 5, 2, 3, 124, 100000, 0, 0});
        set_item(ammo, "LRM 20 AMMO", {0, 0, 0, 0, 0, 0, 1, 1, 6, 23, 30000, 1, 0});
        set_item(long_name, "EXTENDED RANGE PPC", {15, 10, 0, 7, 14, 23, 6, 2, 0, 229, 300000});
        set_item(heavy, "GAUSS RIFLE", {1, 15, 2, 7, 15, 22, 12.5f, 7, 8, 321, 300000, 1});
        // MASC and the targeting computer are listed with empty values: whatever they weigh in the
        // tests comes from their rules, not from the catalog.
        set_item(clan_masc, "MASC", {});
        set_item(clan_targeting_computer, "TARGETING COMPUTER", {});
        // As the loading of a clan catalog finds them.
        design.chosen.tech_base = Clan;
        design.tables.masc_position = clan_masc;
        design.tables.targeting_computer_position = clan_targeting_computer;
    }
    void set_item(int item, const std::string& name, ItemValues values) {
        design.tables.catalog_names[item] = name;
        design.tables.catalog_values[item] = values;
    }
    // first_free_slot gives 0 when the list is full, which would otherwise come out as -1 items.
    // An empty list gives slot 1, hence 0 items.
    int mounted_count() const {
        return first_free_slot(design.chosen) == 0 ? 24 : first_free_slot(design.chosen) - 1;
    }
    void fill_all_slots() {
        test_support::leave_budgets(design, 100, 100, test_support::Ballast::JetsAndArmor);
        // The room is measured again for each item, since the one before has used some of it. 24
        // items leave 76 of the 100 tons and slots.
        for (int i = 0; i < mounted_slots; ++i) add_catalog_item(design, 10, room_figures(design));
        ASSERT_EQ(mounted_count(), 24);
    }

    DesignState design;
};

TEST_F(EquipmentRules, CatalogLineSitsUnderTheColumnHeads) {
    // A half ton shows that the tons column carries two decimals, while the other columns show
    // whole numbers.
    design.tables.catalog_values[ammo][foundry::Attribute::Tons] = 0.5f;
    EXPECT_EQ(catalog_line(design.tables, laser),
              "LARGE LASER          08   08   00   05   10   15  05.00   02   03");
    EXPECT_EQ(catalog_line(design.tables, ammo),
              "LRM 20 AMMO          00   00   00   00   00   00  00.50   01   06");
}

TEST_F(EquipmentRules, AddingCopiesTheItemAndChargesIt) {
    add_catalog_item(design, laser, room_figures(design));
    add_catalog_item(design, ammo, room_figures(design));
    // 30 - 5 - 1 tons and 30 - 2 - 1 slots.
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 24);
    EXPECT_EQ(design_figures(design).slots_left, 27);
    EXPECT_EQ(design.chosen.mounted_names[1], "LARGE LASER       ");  // all 18 characters
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[1][foundry::Attribute::Ammo], 0);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[1][foundry::Attribute::Cost], 100000);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Ammo], 6);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Carried], 1);

    // Ordinary items are not merged: the same ammunition taken three times fills slots 2, 3 and 4.
    add_catalog_item(design, ammo, room_figures(design));
    add_catalog_item(design, ammo, room_figures(design));
    EXPECT_EQ(mounted_count(), 4);
    EXPECT_EQ(design.chosen.mounted_names[4], design.chosen.mounted_names[2]);
}

TEST_F(EquipmentRules, RefusedItemsChangeNothing) {
    // Each case is short in one budget only, by half a ton or by one slot, so each limit is shown
    // to refuse the item without help from the other.
    const struct {
        const char* what;
        float tonnage_remaining;
        std::int16_t crits_remaining;
    } cases[] = {{"too heavy", 12, 30}, {"too many slots", 30, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::leave_budgets(design, c.tonnage_remaining, c.crits_remaining,
                                    test_support::Ballast::JetsAndArmor);
        EXPECT_FALSE(add_equipment(design, heavy));
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tonnage_remaining);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_remaining);
        EXPECT_EQ(mounted_count(), 0);
    }
    test_support::leave_budgets(design, 12.5f, 7, test_support::Ballast::JetsAndArmor);
    add_catalog_item(design, heavy, room_figures(design));  // exactly what is left
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 0);
    EXPECT_EQ(design_figures(design).slots_left, 0);
}

// 76 tons and slots are still free here, so it is the full list that refuses. The three items
// stand for the three rules add_equipment chooses from, and a refused MASC must not leave its flag
// set.
TEST_F(EquipmentRules, NoRoomInTheMountedListRefusesEveryItem) {
    fill_all_slots();
    const float tons = design_figures(design).tons_left;
    const std::int16_t crits = design_figures(design).slots_left;
    for (int item : {laser, clan_masc, clan_targeting_computer}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(add_equipment(design, item));
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, tons);
        EXPECT_EQ(design_figures(design).slots_left, crits);
        EXPECT_FALSE(design.chosen.masc_fitted);
    }
}

TEST_F(EquipmentRules, MascWeighsByTonnageAndTechnologyBase) {
    const struct {
        TechBase tech_base;
        std::int16_t tonnage;
        float tons;
    } cases[] = {{Sphere, 50, 2}, {Sphere, 70, 4}, {Sphere, 90, 4}, {Sphere, 30, 2},
                 {Clan, 60, 2},   {Clan, 65, 3},   {Clan, 20, 1},   {Clan, 70, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.tech_base)) + " " + std::to_string(c.tonnage));
        // Starts from an empty list again; the MASC of the previous case would still be fitted,
        // and a second one is refused.
        SetUp();
        design.chosen.tech_base = c.tech_base;
        design.chosen.tonnage = c.tonnage;
        // Has to come after the tonnage is set, because the tons left depend on it.
        test_support::leave_budgets(design, 30, 30, test_support::Ballast::JetsAndArmor);
        EXPECT_TRUE(add_equipment(design, clan_masc));
        ASSERT_EQ(mounted_count(), 1);
        test_support::expect_only_masc(design, c.tonnage, c.tons, 30);
    }
}

TEST_F(EquipmentRules, MascIsRefusedWithoutTonsOrSlotsAndWhenFitted) {
    design.chosen.tech_base = TechBase::Clan;  // 70 tons: 3 tons and 3 slots
    const struct {
        const char* what;
        float tonnage_remaining;
        std::int16_t crits_remaining;
    } cases[] = {{"too heavy", 2.5f, 30}, {"too few slots", 30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::leave_budgets(design, c.tonnage_remaining, c.crits_remaining,
                                    test_support::Ballast::JetsAndArmor);
        add_masc(design, clan_masc, room_figures(design));
        EXPECT_FLOAT_EQ(design_figures(design).tons_left, c.tonnage_remaining);
        EXPECT_EQ(design_figures(design).slots_left, c.crits_remaining);
        EXPECT_FALSE(design.chosen.masc_fitted);
        EXPECT_EQ(mounted_count(), 0);
    }
    test_support::leave_budgets(design, 30, 30, test_support::Ballast::JetsAndArmor);
    add_masc(design, clan_masc, room_figures(design));
    // The second call must change nothing: one entry stays and 3 tons are charged, not 6.
    add_masc(design, clan_masc, room_figures(design));
    EXPECT_EQ(mounted_count(), 1);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 27);
    EXPECT_EQ(design_figures(design).slots_left, 27);
}

// Each click adds one ton and one slot to the same entry, so the laser, the computer and the
// ammunition make three entries although five items were added.
TEST_F(EquipmentRules, TargetingComputerGrowsInOneEntry) {
    design.chosen.tech_base = TechBase::Clan;
    add_equipment(design, laser);
    for (int click = 0; click < 3; ++click) add_equipment(design, clan_targeting_computer);
    add_equipment(design, ammo);
    EXPECT_EQ(mounted_count(), 3);
    EXPECT_EQ(design.chosen.mounted_names[2], "TARGETING COMPUTER");
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Tons], 3);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Crits], 3);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 30 - 5 - 3 - 1);
    EXPECT_EQ(design_figures(design).slots_left, 30 - 2 - 3 - 1);

    // Growing needs a full ton. With half a ton left the click is refused and the entry keeps its
    // 3 tons.
    test_support::leave_budgets(design, 0.5f, design_figures(design).slots_left,
                                test_support::Ballast::JetsAndArmor);
    add_equipment(design, clan_targeting_computer);
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Tons], 3);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 0.5f);
}

// The position found at loading decides, not the name or the number. Item 39 is called a targeting
// computer yet takes two entries when added twice, and item 38 sets no MASC flag although MASC
// sits there in the clan catalog.
TEST_F(EquipmentRules, OnlyTheItemsTheLoadingFoundHaveRulesOfTheirOwn) {
    // As an inner sphere catalog loads: MASC found elsewhere, its targeting computer ordinary.
    design.chosen.tech_base = TechBase::InnerSphere;
    set_item(35, "MASC", {});
    design.tables.masc_position = 35;
    // Items count from 1, so position 0 matches none of them.
    design.tables.targeting_computer_position = 0;
    set_item(38, "ITEM 38", design.tables.catalog_values[10]);
    set_item(39, "TARGETING COMPUTER", design.tables.catalog_values[10]);
    add_equipment(design, 38);
    add_equipment(design, 39);
    add_equipment(design, 39);
    EXPECT_EQ(mounted_count(), 3);
    EXPECT_FALSE(design.chosen.masc_fitted);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 27);
}

// The entries behind the removed one move down with their names and values together, and the slot
// freed at the end is cleared. Otherwise the last item would stand in the list twice and be
// charged twice.
TEST_F(EquipmentRules, RemovalClosesTheGap) {
    add_catalog_item(design, laser, room_figures(design));
    add_catalog_item(design, ammo, room_figures(design));
    add_catalog_item(design, heavy, room_figures(design));
    remove_mounted_item(design.chosen, 1);
    EXPECT_EQ(mounted_count(), 2);
    EXPECT_EQ(design.chosen.mounted_names[1], "LRM 20 AMMO       ");
    EXPECT_EQ(design.chosen.mounted_names[2], "GAUSS RIFLE       ");
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[2][foundry::Attribute::Tons], 12.5f);
    EXPECT_TRUE(design.chosen.mounted_names[3].empty());
    EXPECT_FLOAT_EQ(design.chosen.mounted_values[3][foundry::Attribute::Tons], 0);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 30 - 1 - 12.5f);
    EXPECT_EQ(design_figures(design).slots_left, 30 - 1 - 7);
}

// Slot 24 has no entry behind it to move down, so it has to be cleared by itself. 23 items of one
// ton then leave 77 of 100.
TEST_F(EquipmentRules, RemovingTheLastOfTwentyFourFreesSlotTwentyFour) {
    fill_all_slots();
    remove_mounted_item(design.chosen, 24);
    EXPECT_EQ(mounted_count(), 23);
    EXPECT_TRUE(design.chosen.mounted_names[24].empty());
    for (int a = 1; a <= item_attributes; ++a)
        EXPECT_FLOAT_EQ(design.chosen.mounted_values[24].column(a), 0);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 77);
    EXPECT_EQ(design_figures(design).slots_left, 77);
}

TEST_F(EquipmentRules, RemovingMascClearsTheFlagAndOnlyMascDoes) {
    design.chosen.tech_base = TechBase::Clan;
    add_equipment(design, laser);
    add_equipment(design, clan_masc);
    add_equipment(design, clan_targeting_computer);
    add_equipment(design, clan_targeting_computer);
    // The MASC moves from slot 2 to slot 1 and the computer from 3 to 2. The flag must survive the
    // move, and the removals below use the new numbers.
    remove_mounted_item(design.chosen, 1);
    EXPECT_TRUE(design.chosen.masc_fitted);
    remove_mounted_item(design.chosen, 2);  // the targeting computer, whole
    EXPECT_TRUE(design.chosen.masc_fitted);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 27);
    remove_mounted_item(design.chosen, 1);
    EXPECT_FALSE(design.chosen.masc_fitted);
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 30);
    EXPECT_EQ(design_figures(design).slots_left, 30);
    // An empty slot and slot 0 are both refused, and the budgets stay at 30.
    EXPECT_FALSE(remove_equipment(design, 1));  // nothing there
    EXPECT_FALSE(remove_equipment(design, 0));
    EXPECT_FLOAT_EQ(design_figures(design).tons_left, 30);
}

// The lines count from 0 while the slots count from 1. Tons and slots come first here, followed by
// the first two catalog values, and the cut name keeps the figures of both lines in the same
// columns.
TEST_F(EquipmentRules, MountedLinesCutNamesToTheColumn) {
    add_catalog_item(design, long_name, room_figures(design));
    add_catalog_item(design, laser, room_figures(design));
    const auto lines = mounted_list_lines(design.chosen);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "EXTENDED RANGE   06  02  15  10");
    EXPECT_EQ(lines[1], "LARGE LASER      05  02  08  08");
}

}  // namespace
}  // namespace foundry
