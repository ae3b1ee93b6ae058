/*
 * Checks how catalog items enter and leave the mounted list, and how the tons and slots left
 * follow. add_equipment treats an item as ordinary, as MASC or as a targeting computer, depending
 * on its catalog position and the technology base. add_catalog_item and add_masc are also called
 * directly to test those two paths alone. The mounted list counts from 1 and stays without gaps,
 * so a removal moves later entries up and changes their numbers. The two list-line functions turn
 * the same values into screen text.
 */
#include "foundry/rules/equipment_rules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundry/rules/design_choices.hpp"
#include "support/mounted_checks.hpp"

namespace foundry {
namespace {

constexpr int laser = 1;      // a weapon: damage, and an ammo figure the slot drops
constexpr int ammo = 2;       // no damage: keeps its ammo figure
constexpr int long_name = 3;  // a name longer than the mounted list's column
// 12.5 tons and 7 slots, large enough to run into either budget by itself.
constexpr int heavy = 4;
constexpr auto Clan = TechBase::Clan;
constexpr auto Sphere = TechBase::InnerSphere;

class EquipmentRules : public ::testing::Test {
  protected:
    // Starts with an empty list and 30 tons and 30 slots. Unless replaced below, a catalog item
    // costs 1 ton and 1 slot, which keeps the expected sums easy to follow.
    void SetUp() override {
        reset_design(design);
        design.tonnage = 70;
        design.tonnage_remaining = 30;
        design.crits_remaining = 30;
        design.catalog_count = 40;
        // Catalog positions count from 1.
        for (int item = 1; item <= 40; ++item) {
            design.catalog_names[item] = "ITEM " + std::to_string(item);
            design.catalog_values[item] = {};
            design.catalog_values[item][attribute::tons] = 1;
            design.catalog_values[item][attribute::crits] = 1;
        }
        set_item(laser, "LARGE LASER", {0, 8, 8, 0, 5, 10, 15, 5, 2, 3, 124, 100000, 0, 0});
        set_item(ammo, "LRM 20 AMMO", {0, 0, 0, 0, 0, 0, 0, 1, 1, 6, 23, 30000, 1, 0});
        set_item(long_name, "EXTENDED RANGE PPC", {0, 15, 10, 0, 7, 14, 23, 6, 2, 0, 229, 300000});
        set_item(heavy, "GAUSS RIFLE", {0, 1, 15, 2, 7, 15, 22, 12.5f, 7, 8, 321, 300000, 1});
        // MASC and the targeting computer have zeros in the catalog, so whatever they are charged
        // comes from their own rules and not from these values.
        set_item(35, "MASC", {});
        set_item(38, "MASC", {});
        set_item(39, "TARGETING COMPUTER", {});
    }
    // The first value in a list is a filler, since attributes count from 1.
    void set_item(int item, const std::string& name, ItemValues values) {
        design.catalog_names[item] = name;
        design.catalog_values[item] = values;
    }
    // first_free_slot answers 0 when the list is full, so that case has to be told apart before
    // subtracting 1. The result is a count only because the list has no gaps.
    int mounted_count() const {
        return first_free_slot(design) == 0 ? 24 : first_free_slot(design) - 1;
    }
    // 24 one-ton, one-slot items leave 76 tons and 76 slots, so a later refusal can come only from
    // the full list. The ASSERT leaves just this helper when it fails; the calling test goes on.
    void fill_all_slots() {
        design.tonnage_remaining = 100;
        design.crits_remaining = 100;
        for (int i = 0; i < mounted_slots; ++i) add_catalog_item(design, 10);
        ASSERT_EQ(mounted_count(), 24);
    }

    DesignState design;
};

TEST_F(EquipmentRules, CatalogLineSitsUnderTheColumnHeads) {
    // Half a ton shows that the tons column keeps two decimals, while the others are two-digit
    // whole numbers. The laser's ammo figure of 3 still appears here, as it is dropped on mounting
    // and not in the catalog.
    design.catalog_values[ammo][attribute::tons] = 0.5f;
    EXPECT_EQ(catalog_line(design, laser),
              "LARGE LASER          08   08   00   05   10   15  05.00   02   03");
    EXPECT_EQ(catalog_line(design, ammo),
              "LRM 20 AMMO          00   00   00   00   00   00  00.50   01   06");
}

TEST_F(EquipmentRules, AddingCopiesTheItemAndChargesIt) {
    add_catalog_item(design, laser);
    add_catalog_item(design, ammo);
    // The laser costs 5 tons and 2 slots and the ammo 1 and 1: 30 - 6 = 24 and 30 - 3 = 27.
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 24);
    EXPECT_EQ(design.crits_remaining, 27);
    EXPECT_EQ(design.mounted_names[1], "LARGE LASER       ");  // all 18 characters
    EXPECT_FLOAT_EQ(design.mounted_values[1][attribute::ammo], 0);
    EXPECT_FLOAT_EQ(design.mounted_values[1][11], 100000);
    EXPECT_FLOAT_EQ(design.mounted_values[2][attribute::ammo], 6);
    EXPECT_FLOAT_EQ(design.mounted_values[2][12], 1);

    // Repeats of an ordinary item get entries of their own; they are not merged.
    add_catalog_item(design, ammo);
    add_catalog_item(design, ammo);
    EXPECT_EQ(mounted_count(), 4);
    EXPECT_EQ(design.mounted_names[4], design.mounted_names[2]);
}

TEST_F(EquipmentRules, RefusedItemsChangeNothing) {
    const struct {
        const char* what;
        // Each row is short in one budget only: 12 tons against 12.5 needed, then 6 slots against
        // 7.
        float tonnage_remaining;
        std::int16_t crits_remaining;
    } cases[] = {{"too heavy", 12, 30}, {"too many slots", 30, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        design.tonnage_remaining = c.tonnage_remaining;
        design.crits_remaining = c.crits_remaining;
        EXPECT_FALSE(add_equipment(design, heavy));
        EXPECT_FLOAT_EQ(design.tonnage_remaining, c.tonnage_remaining);
        EXPECT_EQ(design.crits_remaining, c.crits_remaining);
        EXPECT_EQ(mounted_count(), 0);
    }
    design.tonnage_remaining = 12.5f;
    design.crits_remaining = 7;
    // Both limits are inclusive, so an item that brings tons and slots to exactly 0 is taken.
    add_catalog_item(design, heavy);  // exactly what is left
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 0);
    EXPECT_EQ(design.crits_remaining, 0);
}

TEST_F(EquipmentRules, NoRoomInTheMountedListRefusesEveryItem) {
    fill_all_slots();
    const float tons = design.tonnage_remaining;
    const std::int16_t crits = design.crits_remaining;
    for (int item : {laser, 38, 39}) {
        SCOPED_TRACE(item);
        EXPECT_FALSE(add_equipment(design, item));
        EXPECT_FLOAT_EQ(design.tonnage_remaining, tons);
        EXPECT_EQ(design.crits_remaining, crits);
        EXPECT_FALSE(design.masc_fitted);
    }
}

// The expected tons are tonnage / 20 for the Inner Sphere and tonnage / 25 for the Clans, rounded
// to the nearest whole with halves going to the even number. So 50 / 20 = 2.5 gives 2 but 70 / 20
// = 3.5 gives 4, and 65 / 25 = 2.6 gives 3. Rounding halves up would break the 50 and 90 ton rows.
TEST_F(EquipmentRules, MascWeighsByTonnageAndTechnologyBase) {
    const struct {
        TechBase tech_base;
        std::int16_t tonnage;
        float tons;
    } cases[] = {{Sphere, 50, 2}, {Sphere, 70, 4}, {Sphere, 90, 4}, {Sphere, 30, 2},
                 {Clan, 60, 2},   {Clan, 65, 3},   {Clan, 20, 1},   {Clan, 70, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.tech_base)) + " " + std::to_string(c.tonnage));
        // Starts each row afresh: with the MASC of the row before still fitted, the next one would
        // be refused.
        SetUp();
        design.tech_base = c.tech_base;
        design.tonnage = c.tonnage;
        // MASC sits at position 38 in the Clan catalog and at 35 in the Inner Sphere one.
        EXPECT_TRUE(add_equipment(design, c.tech_base == Clan ? 38 : 35));
        ASSERT_EQ(mounted_count(), 1);
        test_support::expect_only_masc(design, c.tonnage, c.tons, 30);
    }
}

TEST_F(EquipmentRules, MascIsRefusedWithoutTonsOrSlotsAndWhenFitted) {
    design.tech_base = TechBase::Clan;  // 70 tons: 3 tons and 3 slots
    const struct {
        const char* what;
        float tonnage_remaining;
        std::int16_t crits_remaining;
    } cases[] = {{"too heavy", 2.5f, 30}, {"too few slots", 30, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        design.tonnage_remaining = c.tonnage_remaining;
        design.crits_remaining = c.crits_remaining;
        add_masc(design, 38);
        EXPECT_FLOAT_EQ(design.tonnage_remaining, c.tonnage_remaining);
        EXPECT_EQ(design.crits_remaining, c.crits_remaining);
        EXPECT_FALSE(design.masc_fitted);
        EXPECT_EQ(mounted_count(), 0);
    }
    design.tonnage_remaining = 30;
    design.crits_remaining = 30;
    add_masc(design, 38);
    // Refused because one is already fitted, although 27 tons and 27 slots would hold another. The
    // budgets below show a single charge of 3.
    add_masc(design, 38);
    EXPECT_EQ(mounted_count(), 1);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 27);
    EXPECT_EQ(design.crits_remaining, 27);
}

// A further click adds 1 ton and 1 slot to the entry already there. Three clicks between a laser
// and ammo therefore make three entries in total, with the computer second at 3 tons and 3 slots.
TEST_F(EquipmentRules, TargetingComputerGrowsInOneEntry) {
    design.tech_base = TechBase::Clan;
    add_equipment(design, laser);
    for (int click = 0; click < 3; ++click) add_equipment(design, 39);
    add_equipment(design, ammo);
    EXPECT_EQ(mounted_count(), 3);
    EXPECT_EQ(design.mounted_names[2], "TARGETING COMPUTER");
    EXPECT_FLOAT_EQ(design.mounted_values[2][attribute::tons], 3);
    EXPECT_FLOAT_EQ(design.mounted_values[2][attribute::crits], 3);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 30 - 5 - 3 - 1);
    EXPECT_EQ(design.crits_remaining, 30 - 2 - 3 - 1);

    // Less than the ton one more step costs, so the entry must stay at 3 tons.
    design.tonnage_remaining = 0.5f;
    add_equipment(design, 39);
    EXPECT_FLOAT_EQ(design.mounted_values[2][attribute::tons], 3);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 0.5f);
}

TEST_F(EquipmentRules, SpecialPositionsDependOnTheTechnologyBase) {
    design.tech_base = TechBase::InnerSphere;
    // Position 10 supplies plain values of 1 ton and 1 slot in place of the zeros from SetUp. The
    // name at 39 stays that of the computer, which shows that the name alone does not select the
    // special rule.
    set_item(38, "ITEM 38", design.catalog_values[10]);
    set_item(39, "TARGETING COMPUTER", design.catalog_values[10]);
    add_equipment(design, 38);  // ordinary items in the inner sphere catalog
    add_equipment(design, 39);
    add_equipment(design, 39);
    EXPECT_EQ(mounted_count(), 3);
    EXPECT_FALSE(design.masc_fitted);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 27);
}

// Removing the laser returns its 5 tons and 2 slots, moves the other two up with their values, and
// leaves the vacated third slot blank. A leftover name there would count as a mounted item.
TEST_F(EquipmentRules, RemovalClosesTheGap) {
    add_catalog_item(design, laser);
    add_catalog_item(design, ammo);
    add_catalog_item(design, heavy);
    remove_mounted_item(design, 1);
    EXPECT_EQ(mounted_count(), 2);
    EXPECT_EQ(design.mounted_names[1], "LRM 20 AMMO       ");
    EXPECT_EQ(design.mounted_names[2], "GAUSS RIFLE       ");
    EXPECT_FLOAT_EQ(design.mounted_values[2][attribute::tons], 12.5f);
    EXPECT_TRUE(design.mounted_names[3].empty());
    EXPECT_FLOAT_EQ(design.mounted_values[3][attribute::tons], 0);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 30 - 1 - 12.5f);
    EXPECT_EQ(design.crits_remaining, 30 - 1 - 7);
}

// The last slot has no successor to move up, so it has to be cleared by itself. 76 left plus the 1
// returned gives 77.
TEST_F(EquipmentRules, RemovingTheLastOfTwentyFourFreesSlotTwentyFour) {
    fill_all_slots();
    remove_mounted_item(design, 24);
    EXPECT_EQ(mounted_count(), 23);
    EXPECT_TRUE(design.mounted_names[24].empty());
    for (int a = 1; a <= item_attributes; ++a) EXPECT_FLOAT_EQ(design.mounted_values[24][a], 0);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 77);
    EXPECT_EQ(design.crits_remaining, 77);
}

TEST_F(EquipmentRules, RemovingMascClearsTheFlagAndOnlyMascDoes) {
    design.tech_base = TechBase::Clan;
    add_equipment(design, laser);
    add_equipment(design, 38);
    add_equipment(design, 39);
    add_equipment(design, 39);
    // The laser goes first, so MASC moves to 1 and the targeting computer to 2; the numbers below
    // are these new ones.
    remove_mounted_item(design, 1);
    EXPECT_TRUE(design.masc_fitted);
    remove_mounted_item(design, 2);  // the targeting computer, whole
    EXPECT_TRUE(design.masc_fitted);
    // Both tons of the computer come back in one removal, which leaves just the 3 tons of MASC
    // charged.
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 27);
    remove_mounted_item(design, 1);
    EXPECT_FALSE(design.masc_fitted);
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 30);
    EXPECT_EQ(design.crits_remaining, 30);
    EXPECT_FALSE(remove_equipment(design, 1));  // nothing there
    EXPECT_FALSE(remove_equipment(design, 0));
    EXPECT_FLOAT_EQ(design.tonnage_remaining, 30);
}

TEST_F(EquipmentRules, MountedLinesCutNamesToTheColumn) {
    add_catalog_item(design, long_name);
    add_catalog_item(design, laser);
    // Empty slots give no line. A line holds the name, then tons, slots and the first two
    // attributes, which is not the catalog's order.
    const auto lines = mounted_list_lines(design);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "EXTENDED RANGE   06  02  15  10");
    EXPECT_EQ(lines[1], "LARGE LASER      05  02  08  08");
}

}  // namespace
}  // namespace foundry
