/*
 * Builds the text of a PRINT.FIL, sends it through the reader and the sheet printer, and checks
 * what comes out. exchange_file joins summary lines and slots into the text; sheet_of writes it to
 * a temporary directory, reads it back and prints it; the sheet is then compared with a golden
 * file or split into lines. The PrintFile tests stop after the reader and check parsed fields or
 * the text of the FatalError. Variants are made by copying a shared summary and changing entries
 * by index, where index n is line n + 1 of the file.
 */
#include "recsheet/record_sheet.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fatal_error.hpp"
#include "recsheet/print_file.hpp"
#include "support/test_support.hpp"

namespace {

// One equipment slot of the file. It may hold fewer than 12 values; exchange_file writes "0" for
// the rest.
struct Slot {
    std::string name;                 // as written, quotes included
    std::vector<std::string> values;  // attributes 1 to 12
};

// An exchange file: the 28 summary lines as written, then the given slots and END blocks.
std::string exchange_file(const std::vector<std::string>& summary, const std::vector<Slot>& slots) {
    std::string file;
    for (const auto& line : summary) file += line + "\r\n";
    // The file has a fixed length: 28 summary lines and 24 slots of 13 lines each make 340. Slots
    // past the 24th would be dropped.
    for (std::size_t s = 0; s < 24; ++s) {
        // Past the given slots an END block is written; its empty value list turns into twelve
        // zeros.
        const Slot slot = s < slots.size() ? slots[s] : Slot{"\"END\"", {}};
        file += slot.name + "\r\n";
        for (std::size_t a = 0; a < 12; ++a)
            file += (a < slot.values.size() ? slot.values[a] : "0") + "\r\n";
    }
    return file;
}

// heat, damage, min, short, medium, long, tons, crits, ammo, value, cost, carried
Slot weapon(const std::string& name, std::vector<std::string> values) {
    // An empty name still gets its quotes, so weapon("", {}) writes a free slot, which looks
    // different from END in the file.
    return {"\"" + name + "\"", std::move(values)};
}

// Switches on the optional lines: jump jets at index 6, MASC at 8, LAM at 9 and 14. A line may
// carry several items split by commas, as in "13,24", whose second number is the right leg armor
// of 24 checked further down.
const std::vector<std::string> clan_summary = {
    "\"CLAN\"",
    "55",
    "\" ENDO STEEL\",2.75",
    "\"XL\",275,7.5",
    "5",
    "7.5",
    "5",
    "2.5",
    "1",
    "5.5",
    "\" DOUBLE\",14,4",
    "28",
    "3",
    "3",
    "5.5",
    "176,11",
    "\"FERRO-FIBROUS\"",
    "3,9",
    "18,26,9",
    "13,18,6",
    "9,18",
    "13,24",
    "3.5",
    "7,12",
    "7,1",
    "27,21",
    "1234",
    "12345678.25",
};

// The counterpart with zeros at indices 6, 8, 9 and 14, so the jump, MASC and LAM lines stay away.
const std::vector<std::string> sphere_summary = {
    "\"SPHERE\"",
    "100",
    "\" STANDARD\",10",
    "\" STANDARD\",300,19",
    "3",
    "4.5",
    "0",
    "0",
    "0",
    "0",
    "\" SINGLE\",10,0",
    "10",
    "3",
    "3",
    "0",
    "0,0",
    "\"\"",
    "3,0",
    "31,0,0",
    "21,0,0",
    "17,0",
    "21,0",
    "2.25",
    "0,0",
    "0,12",
    "0,0",
    "0",
    "123456789",
};

// The numbers also cover the ways a value may be written: no leading zero (".5", "-.25") and an
// exponent with E or D.
const std::vector<Slot> clan_weapons = {
    weapon("ER LARGE LASER    ",
           {"12", "10", "0", "8", "15", "25", "4", "1", "0", "248", "300000", "0"}),
    weapon("LRM 20            ",
           {"6", "20", "0", "7", "14", "21", "5", "4", "6", "220", "250000", "0"}),
    weapon("MASC              ", {"0", "0", "0", "0", "0", "0", "2", "2", "0", "0", ".5", "-.25"}),
    weapon("TARGETING COMPUTER",
           {"0", "0", "0", "0", "0", "0", "2.5", "3", "0", "1E+07", "1.5D+15", "0"}),
};

// The reader gets the bare file name, so it has to run while dir still exists.
std::string sheet_of(const std::string& file) {
    const test_support::TempDir dir;
    dir.write("PRINT.FIL", file);
    return recsheet::print_sheet(recsheet::read_print_file("PRINT.FIL"));
}

// compare_golden returns an empty string on a match and otherwise a description, which becomes the
// failure message.
void expect_golden(const std::string& name, const std::string& sheet) {
    const std::string difference = test_support::compare_golden("recsheet/" + name, sheet);
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST(RecordSheet, ClanDesignWithEveryConditionalLine) {
    // Jump jets, MASC, LAM, pod space; a name of 18 cut to 13; the table ends at the free slot.
    std::vector<Slot> slots = clan_weapons;
    slots.push_back(weapon("", {}));
    // Stands behind the free slot, so a table that skipped free slots instead of ending there
    // would differ from the golden sheet.
    slots.push_back(weapon("SRM 6", {"4", "12", "0", "3", "6", "9", "3", "2", "15"}));
    expect_golden("clan_jump_masc_lam.prn", sheet_of(exchange_file(clan_summary, slots)));
}

TEST(RecordSheet, InnerSphereDesignWithoutOptionsOrItems) {
    // No jump, MASC or LAM lines; tonnage remaining; a nine-digit cost; first slot END.
    std::vector<Slot> slots = {Slot{"\"END\"", {}}, weapon("SRM 6", {"4", "12"})};
    expect_golden("sphere_plain.prn", sheet_of(exchange_file(sphere_summary, slots)));
}

TEST(RecordSheet, ClanDesignOverweightWithAllSlotsFilled) {
    std::vector<std::string> summary = clan_summary;
    summary[6] = "0";                // no jump jets
    summary[8] = "0";                // no MASC
    summary[9] = summary[14] = "0";  // no LAM
    summary[22] = "-10.5";           // over the budget: overflows its field
    std::vector<Slot> slots;
    // With 24 filled slots no END block is written, so the table has to end by count. Cut to 13
    // characters, guns 20 to 24 share the name "MACHINE GUN 2".
    for (int s = 1; s <= 24; ++s)
        slots.push_back(weapon("MACHINE GUN " + std::to_string(s),
                               {"0", "2", "0", "1", "2", "3", ".5", "1", "200", "5", "5000", "0"}));
    expect_golden("clan_overweight_full.prn", sheet_of(exchange_file(summary, slots)));
}

// Splits at CR LF without keeping it. After the loop, from stands behind the last CR LF, so it
// equals the size just when no unfinished line is left over.
std::vector<std::string> sheet_lines(const std::string& sheet) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = sheet.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(sheet.substr(from, end - from));
    EXPECT_EQ(from, sheet.size()) << "the sheet does not end with CR LF";
    return lines;
}

TEST(RecordSheet, PodSpaceOnlyForClanDesignsWithTonsLeft) {
    struct Case {
        std::string tech_base, tonnage_remaining, expected;
    };
    const Case cases[] = {
        {"\"CLAN\"", "3.5", "OMNIMECH POD SPACE =               3.50"},
        {"\"CLAN\"", "0", "TONNAGE REMAINING =                0.00 "},
        {"\"CLAN\"", "-1.5", "TONNAGE REMAINING =               -1.50 "},
        {"\"SPHERE\"", "3.5", "TONNAGE REMAINING =                3.50 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tech_base + " with " + c.tonnage_remaining);
        std::vector<std::string> summary = clan_summary;
        summary[0] = c.tech_base;
        summary[22] = c.tonnage_remaining;
        const auto lines = sheet_lines(sheet_of(exchange_file(summary, {})));
        // Fatal on purpose: with fewer lines, the index 24 below could run past the end.
        ASSERT_EQ(lines.size(), 35u);  // every conditional line, no weapon row
        EXPECT_EQ(lines[24], c.expected);
        EXPECT_EQ(lines.back(), "\f");
    }
}

TEST(PrintFile, ReadsEveryItemAsItsKind) {
    const test_support::TempDir dir;
    std::vector<std::string> summary = clan_summary;
    summary[9] = "1";  // line 10: the LAM weight is read again from line 15
    dir.write("PRINT.FIL", exchange_file(summary, clan_weapons));
    const recsheet::PrintFile f = recsheet::read_print_file("PRINT.FIL");
    EXPECT_EQ(f.tech_base, "CLAN");
    EXPECT_EQ(f.structure_type, " ENDO STEEL");
    EXPECT_EQ(f.heat_sink_type, " DOUBLE");
    EXPECT_EQ(f.armor_type, "FERRO-FIBROUS");
    EXPECT_EQ(f.tonnage, 55);
    EXPECT_EQ(f.lam_tons, 5.5f);
    EXPECT_EQ(f.heat_dissipation, 28);
    EXPECT_EQ(f.right_leg_armor, 24);
    EXPECT_EQ(f.combat_value, 1234);
    EXPECT_EQ(f.construction_cost, 12345678.25);
    // Slots and attributes count from 1, so slot_values[3][11] is the cost of MASC, the third
    // weapon. The blanks that pad a name to 18 characters are kept.
    EXPECT_EQ(f.slot_names[1], "ER LARGE LASER    ");
    EXPECT_EQ(f.slot_names[5], "");  // END
    EXPECT_EQ(f.slot_values[3][11], 0.5f);
    EXPECT_EQ(f.slot_values[3][12], -0.25f);
    EXPECT_EQ(f.slot_values[4][10], 1e7f);
    // The D exponent is accepted like an E, although the value is stored as a single.
    EXPECT_EQ(f.slot_values[4][11], 1.5e15f);
    EXPECT_EQ(f.slot_values[4][7], 2.5f);
}

TEST(PrintFile, FailsOnAFileThatCannotBeReadWhole) {
    struct Case {
        std::string what;
        std::string content;  // empty: no file at all
        std::string message;
    };
    // The "one line short" case cuts this text at its last "0" line. 339 of the 340 lines remain,
    // and the error names the last one present.
    const std::string whole = exchange_file(clan_summary, clan_weapons);
    std::vector<std::string> bad_int = clan_summary;
    bad_int[1] = "5S";
    std::vector<std::string> huge_int = clan_summary;
    // A signed 16-bit integer ends at 32767.
    huge_int[1] = "40000";
    std::vector<std::string> bad_single = clan_summary;
    bad_single[5] = "7.5.1";
    const Case cases[] = {
        {"missing", "", "File not found: PRINT.FIL"},
        {"one line short", whole.substr(0, whole.rfind("0\r\n")),
         "Input past end of file: PRINT.FIL, line 339"},
        {"bad integer", exchange_file(bad_int, {}), "Bad number \"5S\" in PRINT.FIL, line 2"},
        {"too large for 16 bits", exchange_file(huge_int, {}), "Overflow in PRINT.FIL, line 2"},
        {"bad single", exchange_file(bad_single, {}), "Bad number \"7.5.1\" in PRINT.FIL, line 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh directory for each case, so that "missing" cannot find a file written by another
        // case.
        const test_support::TempDir dir;
        if (!c.content.empty()) dir.write("PRINT.FIL", c.content);
        try {
            recsheet::read_print_file("PRINT.FIL");
            // Reached just when nothing was thrown; without it a silent success would pass.
            ADD_FAILURE() << "read without error";
        } catch (const platform::FatalError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
