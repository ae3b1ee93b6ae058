/*
 * Checks the reading of the structure, engine and equipment files into a design's tables. Each
 * test fills a temporary folder with the shipped files, sometimes replaces one, and loads a design
 * whose tech base picks the catalog and whose tonnage fills in the items valued by weight. Loading
 * is all or nothing: a broken file throws a FatalError and the tables stay empty. DesignDataOnce
 * does the same for many designs while keeping what it has read for each base.
 */
#include "foundry/state/design_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundry/state/design_state.hpp"
#include "platform/fatal_error.hpp"
#include "support/test_support.hpp"

namespace {

using foundry::DesignState;
using foundry::TechBase;

// Sets the two choices directly instead of through the rules, since the tests vary only the base
// and the tonnage before loading.
DesignState design_for(TechBase tech_base, std::int16_t tonnage) {
    DesignState d;
    foundry::reset_design(d);
    d.chosen.tech_base = tech_base;
    d.chosen.tonnage = tonnage;
    return d;
}

// Turns the outcome into text, so a load that wrongly succeeds fails the comparison with \"no
// error\" instead of passing unnoticed.
std::string load_error(DesignState& d) {
    try {
        foundry::load_design_data(d);
    } catch (const platform::FatalError& e) {
        return e.what();
    }
    return "no error";
}

TEST(LoadDesignData, ReadsTheShippedTables) {
    test_support::TempDir dir;
    dir.copy_data_files();
    DesignState d = design_for(TechBase::Clan, 55);
    foundry::load_design_data(d);

    // Columns in tonnage order, rows: tonnage, centre torso, side torsos, arms, legs, head.
    for (int column = 1; column <= 19; ++column)
        EXPECT_EQ(d.tables.structure_table[column][foundry::StructureRow::Tonnage],
                  5 * (column + 1))
            << column;
    // Column 10 is the 55-ton class, as 5 * (10 + 1) = 55. The paired values are the left and
    // right of the torsos, arms and legs.
    const foundry::TonnageClass fifty_five = {55, 18, 13, 13, 9, 9, 13, 13, 3};
    EXPECT_EQ(d.tables.structure_table[10], fifty_five);
    // Columns count from 1; column 0 is never filled.
    EXPECT_EQ(d.tables.structure_table[0], foundry::TonnageClass{});

    EXPECT_EQ(d.tables.engine_table[1].rating, 10);
    EXPECT_EQ(d.tables.engine_table[1].tons, 0.5f);
    EXPECT_EQ(d.tables.engine_table[49].rating, 250);
    EXPECT_EQ(d.tables.engine_table[49].tons, 12.5f);
    EXPECT_EQ(d.tables.engine_table[79].rating, 400);
    EXPECT_EQ(d.tables.engine_table[79].tons, 52.5f);
    // Ratings rise by 5 from 10, so entry 49 is 5 * 50 = 250. A skipped or doubled row would shift
    // all that follow.
    for (int entry = 1; entry <= 79; ++entry)
        EXPECT_EQ(d.tables.engine_table[entry].rating, 5 * (entry + 1)) << entry;
}

TEST(LoadDesignData, ReadsTheCatalogOfTheTechnologyBase) {
    test_support::TempDir dir;
    dir.copy_data_files();
    // The names carry their blanks because the tables hold them filled to 18 characters.
    const struct {
        TechBase tech_base;
        int count;
        int masc;
        const char* first;
        const char* last;
    } cases[] = {
        {TechBase::Clan, 74, 38, "ER SMALL LASER    ", "AMS AMMO          "},
        {TechBase::InnerSphere, 67, 35, "SMALL LASER       ", "AMS AMMO          "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(text_of(c.tech_base)));
        DesignState d = design_for(c.tech_base, 70);
        foundry::load_design_data(d);
        EXPECT_EQ(d.tables.catalog_count, c.count);
        EXPECT_EQ(d.tables.catalog_names[1].str(), c.first);
        EXPECT_EQ(d.tables.catalog_names[c.count].str(), c.last);
        EXPECT_EQ(d.tables.catalog_names[c.masc].str(), "MASC              ");
        // Its combat value is the mech's tonnage; every other item keeps its own.
        EXPECT_EQ(d.tables.catalog_values[c.masc][foundry::Attribute::CombatValue], 70);
        for (int item = 1; item <= c.count; ++item) {
            // MASC is left out because its combat value follows the tonnage, so the flag checked
            // below is not 0 for it.
            if (item == c.masc) continue;
            EXPECT_EQ(d.tables.catalog_values[item][foundry::Attribute::TonnageFlag], 0) << item;
            EXPECT_LE(d.tables.catalog_names[item].str().size(), 18u);
        }
    }
}

TEST(LoadDesignData, ClanCatalogItemsAndColumns) {
    test_support::TempDir dir;
    dir.copy_data_files();
    DesignState d = design_for(TechBase::Clan, 40);
    foundry::load_design_data(d);
    EXPECT_EQ(d.tables.catalog_names[39].str(), "TARGETING COMPUTER");  // 18 characters, no fill
    // All 13 numbers are compared at once, so a column read out of place cannot go unseen.
    const foundry::ItemValues er_medium = {5, 7, 0, 5, 10, 15, 1, 1, 0, 108, 80000, 0, 0};
    EXPECT_EQ(d.tables.catalog_values[2], er_medium);
    EXPECT_EQ(d.tables.catalog_values[41][foundry::Attribute::CombatValue], 0.5f);  // MG HALF AMMO
    EXPECT_EQ(d.tables.catalog_values[41][foundry::Attribute::Carried], 1);
    // MASC and the targeting computer are found by name.
    EXPECT_EQ(d.tables.masc_position, 38);
    EXPECT_EQ(d.tables.targeting_computer_position, 39);
}

TEST(LoadDesignData, ReloadingFollowsANewTonnageAndBase) {
    test_support::TempDir dir;
    dir.copy_data_files();
    DesignState d = design_for(TechBase::Clan, 40);
    foundry::load_design_data(d);
    // The same design is loaded twice on purpose, going from the longer Clan catalog (74 items) to
    // the shorter one (67), where leftovers would show.
    d.chosen.tonnage = 85;
    d.chosen.tech_base = foundry::TechBase::InnerSphere;
    foundry::load_design_data(d);
    EXPECT_EQ(d.tables.catalog_count, 67);
    EXPECT_EQ(d.tables.catalog_values[35][foundry::Attribute::CombatValue], 85);
    // Only the clan targeting computer has rules of its own.
    EXPECT_EQ(d.tables.masc_position, 35);
    EXPECT_EQ(d.tables.targeting_computer_position, 0);
    // The tables are loaded afresh: nothing of the Clan catalog stays past the Inner Sphere
    // count.
    EXPECT_EQ(d.tables.catalog_names[74].str(), std::string(18, ' '));
    EXPECT_EQ(d.tables.catalog_values[74], foundry::ItemValues{});
}

// A minimal catalog in the shipped layout: two header items, then name and 13 numbers.
std::string catalog(const std::string& items) {
    // The legend's comma stands inside quotes, so it is one item, not two. With two header lines,
    // catalog item n lands on line n + 2, which the error cases below rely on.
    return "TITLE\n\"A, LEGEND\"\n" + items;
}

// Each line is a name and 13 numbers, the last being 0 so that the item keeps its own combat
// value.
std::string many_items(int count, const std::string& name) {
    std::string items;
    for (int i = 1; i <= count; ++i) items += name + ",1,2,3,4,5,6,7,8,9,10,11,12,0\n";
    return items;
}

TEST(LoadDesignData, CutsAndFillsNamesToEighteenCharacters) {
    test_support::TempDir dir;
    dir.copy_data_files();
    // Two special items and 65 plain ones make the 67 that the Inner Sphere catalog must hold;
    // fewer would end the file too early.
    dir.write("SPHERE.DAT",
              catalog(std::string("A NAME LONGER THAN EIGHTEEN,0,0,0,0,0,0,0,0,0,7,0,0,1\n") +
                      "\"  QUOTED, LEAD\",0,0,0,0,0,0,0,0,0,7,0,0,0.5\n" + many_items(65, "X")));
    DesignState d = design_for(TechBase::InnerSphere, 30);
    foundry::load_design_data(d);
    EXPECT_EQ(d.tables.catalog_names[1].str(), "A NAME LONGER THAN");
    // Quotes keep the comma and the leading blanks; the 14 characters are then filled with four
    // more.
    EXPECT_EQ(d.tables.catalog_names[2].str(), "  QUOTED, LEAD    ");
    // The flag is 1, so the 7 in the file gives way to the mech's 30 tons.
    EXPECT_EQ(d.tables.catalog_values[1][foundry::Attribute::CombatValue], 30);
    EXPECT_EQ(d.tables.catalog_values[2][foundry::Attribute::CombatValue],
              7);  // only exactly 1 marks the tonnage
}

// A run over many designs reads each base's files once, yet every design gets the
// tonnage-valued items at its own weight, and a read that failed is tried again.
TEST(DesignDataOnce, ReadsEachBaseOnceAndSetsEachDesignsWeight) {
    test_support::TempDir dir;
    dir.copy_data_files();
    dir.write("SPHERE.DAT", catalog("FIRST,0,0,0,0,0,0,0,0,0,7,0,0,1\n" + many_items(66, "X")));
    foundry::DesignDataOnce data;
    DesignState light = design_for(TechBase::InnerSphere, 30);
    data.load(light);
    // The file is changed between the two loads, so the second design can show the old names only
    // if they were kept from the first read.
    dir.write("SPHERE.DAT", catalog(many_items(67, "CHANGED")));
    DesignState heavy = design_for(TechBase::InnerSphere, 80);
    data.load(heavy);
    EXPECT_EQ(heavy.tables.catalog_names[1].str(), light.tables.catalog_names[1].str());
    EXPECT_EQ(light.tables.catalog_values[1][foundry::Attribute::CombatValue], 30);
    // The kept data must not hold the first design's 30 tons: the weight is set anew for each
    // design.
    EXPECT_EQ(heavy.tables.catalog_values[1][foundry::Attribute::CombatValue], 80);
    // A plain load sees the new file, which proves that the change above was really there to be
    // read.
    DesignState alone = design_for(TechBase::InnerSphere, 80);
    foundry::load_design_data(alone);
    EXPECT_EQ(alone.tables.catalog_names[1].str().substr(0, 7), "CHANGED");

    // The other base is read when a design first needs it: here after a failed try.
    const std::string clan = test_support::read_file(dir.path() / "CLAN.DAT");
    std::filesystem::remove(dir.path() / "CLAN.DAT");
    DesignState clan_design = design_for(TechBase::Clan, 55);
    EXPECT_THROW(data.load(clan_design), platform::FatalError);
    dir.write("CLAN.DAT", clan);
    // Works only if the failure was not remembered as a finished read of this base.
    data.load(clan_design);
    DesignState clan_alone = design_for(TechBase::Clan, 55);
    foundry::load_design_data(clan_alone);
    // Equality of the whole design: loading through the kept data must give the same as loading
    // alone.
    EXPECT_EQ(clan_design, clan_alone);
}

TEST(LoadDesignData, BrokenFilesAreFatalAndLeaveTheDesignAlone) {
    const struct {
        const char* file;
        std::string content;  // empty: the file is missing
        const char* error;
    } cases[] = {
        {"IS.DAT", "", "File not found: IS.DAT"},
        {"ENGINE.DAT", "", "File not found: ENGINE.DAT"},
        {"CLAN.DAT", "", "File not found: CLAN.DAT"},
        {"IS.DAT", "10,4,3,3,1,1,2,2,3\n", "Input past end of file: IS.DAT, line 1"},
        {"ENGINE.DAT", "10,.5\n15,.5\n20\n", "Input past end of file: ENGINE.DAT, line 3"},
        {"CLAN.DAT", catalog(many_items(73, "X")), "Input past end of file: CLAN.DAT, line 75"},
        {"IS.DAT", "10,4,3,3,1,1,2,2,3\n15,5,4,4,2,2,3,3,3\n2O,6",
         "Bad number \"2O\" in IS.DAT, line 3"},
        {"CLAN.DAT", catalog("LASER,1,2,3,4,5,6,7,8,9,10,11,12\nNEXT,0"),
         "Bad number \"NEXT\" in CLAN.DAT, line 4"},
        {"CLAN.DAT", catalog("AC\"2,1,2,3,4,5,6,7,8,9,10,11,12,0\n"),
         "Double quote in item name \"AC\"2\" in CLAN.DAT, line 3"},
        {"CLAN.DAT", catalog("X,1,2,3,4,5,6,7,8,9,10,11,12,0\n\"SAY\"HI\",1\n"),
         "Double quote in item name \"SAY\"HI\"\" in CLAN.DAT, line 4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        test_support::TempDir dir;
        dir.copy_data_files();
        if (c.content.empty())
            std::filesystem::remove(dir.path() / c.file);
        else
            dir.write(c.file, c.content);
        // The base must be Clan, or the broken CLAN.DAT rows would not be the catalog this design
        // loads.
        DesignState d = design_for(TechBase::Clan, 50);
        EXPECT_EQ(load_error(d), c.error);
        // In the CLAN.DAT rows the other two files are sound, yet their tables must be empty too,
        // so nothing may reach the design before every file has been read.
        EXPECT_EQ(d.tables.structure_table[1][foundry::StructureRow::Tonnage], 0);
        EXPECT_EQ(d.tables.engine_table[1].rating, 0);
        EXPECT_EQ(d.tables.catalog_count, 0);
        EXPECT_EQ(d.tables.catalog_names[1].str(), std::string(18, ' '));
    }
}

TEST(LoadDesignData, IgnoresAnythingAfterTheLastItem) {
    test_support::TempDir dir;
    dir.copy_data_files();
    // The text after item 67 would be a bad number if it were read; loading stops at the count
    // that the base calls for.
    dir.write("SPHERE.DAT", catalog(many_items(67, "X") + "not a number,,\"\n"));
    DesignState d = design_for(TechBase::InnerSphere, 20);
    foundry::load_design_data(d);
    // The last item is still whole: its twelfth number is the 12 written by many_items.
    EXPECT_EQ(d.tables.catalog_values[67][foundry::Attribute::Carried], 12);
}

}  // namespace
