// The rows of --list: each figure the one the main screen shows, numbers in a form every
// reader takes, names safe in every format, totals and orders.
#include "foundry/flow/design_listing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "foundry/design_file/replay.hpp"
#include "foundry/flow/design_batch.hpp"
#include "foundry/main_screen/main_menu.hpp"
#include "support/read_back.hpp"
#include "support/sample_design_files.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::vector<std::string> split(const std::string& line, char at) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t end; (end = line.find(at, from)) != std::string::npos; from = end + 1)
        parts.push_back(line.substr(from, end - from));
    parts.push_back(line.substr(from));
    return parts;
}

// The CSV of one row of plain fields, by the header's names.
std::map<std::string, std::string> csv_fields(const std::string& csv) {
    const std::vector<std::string> lines = split(csv, '\n');
    const std::vector<std::string> keys = split(lines.at(0).substr(0, lines[0].size() - 1), ',');
    const std::vector<std::string> values = split(lines.at(1).substr(0, lines[1].size() - 1), ',');
    std::map<std::string, std::string> fields;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) fields[keys[i]] = values[i];
    return fields;
}

// The main screen's fields of the design a file holds, by client row, column and width.
struct ShownField {
    const char* key;
    int row;
    int col;
    int width;
};
constexpr ShownField shown_fields[] = {
    {"tons", 1, 30, 7},        {"tech", 0, 8, 15},         {"walk", 4, 18, 7},
    {"run", 5, 18, 7},         {"jump", 6, 18, 7},         {"heat_dissipation", 9, 21, 7},
    {"armor_tons", 13, 30, 7}, {"armor_type", 12, 53, 17}, {"armor_factor", 13, 21, 7},
    {"tons_left", 14, 30, 7},  {"slots_left", 15, 21, 7},  {"value", 16, 21, 10},
    {"cost", 17, 22, 10},      {"engine", 3, 10, 14},
};

// The text of each field, and whether it fills its field: a text wider than its field
// shows only what fits.
struct Shown {
    std::string text;
    bool full;
};

std::map<std::string, Shown> main_screen_fields(const std::string& design_text) {
    DesignState design;
    replay_design_file(design, design_text);
    forms::ScriptedBackend backend;
    forms::Ui ui(backend);
    std::map<std::string, Shown> shown;
    backend.then([&] {
        for (const ShownField& f : shown_fields) {
            const std::string text =
                test_support::main_screen_text(backend.screen(), f.row, f.col, f.width);
            shown[f.key] = {trimmed(text), text.back() != ' '};
        }
    });
    try {
        show_main_menu(ui, design);
    } catch (const forms::ScriptEnded&) {
        // The fields are read; the script leaves the screen by running out.
    }
    return shown;
}

struct DesignListing : ::testing::Test {
    DesignListing() { dir.copy_data_files(); }
    test_support::TempDir dir;
};

// What a player reads on the main screen is what the list says, design by design.
TEST_F(DesignListing, EveryFigureIsTheOneTheMainScreenShows) {
    const std::string designs[] = {test_support::full_sphere_design,
                                   test_support::plain_sphere_design,
                                   test_support::armed_clan_design};
    foundry::DesignDataOnce data;
    for (const std::string& text : designs) {
        SCOPED_TRACE(text);
        dir.write("mech.fdy", text);
        const std::string csv = listing_text(
            {listed_design("mech.fdy", *replayed_design("mech.fdy", data))}, ListFormat::Csv);
        std::map<std::string, std::string> listed = csv_fields(csv);
        const std::map<std::string, Shown> shown = main_screen_fields(text);
        EXPECT_EQ(shown.at("engine").text, listed["engine_type"] + "  " + listed["engine_rating"]);
        EXPECT_EQ(shown.at("tech").text, listed["tech"]);
        EXPECT_EQ(shown.at("armor_type").text, listed["armor_type"]);
        for (const char* key : {"tons", "walk", "run", "jump", "heat_dissipation", "armor_tons",
                                "armor_factor", "tons_left", "slots_left", "value", "cost"}) {
            SCOPED_TRACE(key);
            const Shown& on_screen = shown.at(key);
            ASSERT_FALSE(listed[key].empty());
            if (on_screen.full)
                EXPECT_EQ(listed[key].substr(0, on_screen.text.size()), on_screen.text);
            else
                EXPECT_EQ(std::stod(on_screen.text), std::stod(listed[key]));
        }
    }
}

ListedDesign row(const std::string& name, std::int16_t tons, std::int16_t value, double cost) {
    ListedDesign d;
    d.design = name;
    d.tons = tons;
    d.combat_value = value;
    d.construction_cost = cost;
    return d;
}

// The screen's texts of fractions and large costs (".5", "1D+16") stand in the table; CSV
// and JSON write them as numbers every reader takes, and a figure that is no number as none.
TEST_F(DesignListing, NumbersInTheScreensTextAndInEveryReadersForm) {
    ListedDesign half = row("half.fdy", 100, 30000, 1e16);
    half.armor_tons = 0.5f;
    half.armor_type = ArmorType::Standard;
    half.armor_factor = 8;
    half.tons_left = -0.25f;
    half.slots_left = -2;
    const ListedDesign odd = row("odd.fdy", 90, 30000, std::numeric_limits<double>::quiet_NaN());

    const std::string table = listing_text({half, odd}, ListFormat::Table);
    EXPECT_NE(table.find(" .5 STANDARD (8)  -.25/-2 "), std::string::npos) << table;
    EXPECT_NE(table.find(" 30000  1D+16\n"), std::string::npos) << table;
    EXPECT_NE(table.find(" 30000    NAN\n"), std::string::npos) << table;
    // The total of two designs' combat values passes what one design's can hold.
    EXPECT_NE(table.find("total      190"), std::string::npos) << table;
    EXPECT_NE(table.find(" 60000    NAN\n"), std::string::npos) << table;

    EXPECT_EQ(test_support::json_read_back(listing_text({half, odd}, ListFormat::Json)),
              "design='half.fdy'; tons=100; tech='CLAN'; engine_rating=0; engine_type='XL'; "
              "walk=0; run=0; jump=0; heat_dissipation=0; weapon_heat=0; armor_tons=0.5; "
              "armor_type='STANDARD'; armor_factor=8; tons_left=-0.25; slots_left=-2; "
              "value=30000; cost=1e+16\n"
              "design='odd.fdy'; tons=90; tech='CLAN'; engine_rating=0; engine_type='XL'; "
              "walk=0; run=0; jump=0; heat_dissipation=0; weapon_heat=0; armor_tons=0; "
              "armor_type=''; armor_factor=0; tons_left=0; slots_left=0; value=30000; "
              "cost=None\n");
    EXPECT_EQ(test_support::csv_read_back(listing_text({half, odd}, ListFormat::Csv)),
              "[\"design\", \"tons\", \"tech\", \"engine_rating\", \"engine_type\", \"walk\", "
              "\"run\", \"jump\", \"heat_dissipation\", \"weapon_heat\", \"armor_tons\", "
              "\"armor_type\", \"armor_factor\", \"tons_left\", \"slots_left\", \"value\", "
              "\"cost\"]\n"
              "[\"half.fdy\", \"100\", \"CLAN\", \"0\", \"XL\", \"0\", \"0\", \"0\", \"0\", \"0\", "
              "\"0.5\", \"STANDARD\", \"8\", \"-0.25\", \"-2\", \"30000\", \"1e+16\"]\n"
              "[\"odd.fdy\", \"90\", \"CLAN\", \"0\", \"XL\", \"0\", \"0\", \"0\", \"0\", \"0\", "
              "\"0\", \"\", \"0\", \"0\", \"0\", \"30000\", \"\"]\n");
}

// Names reach each format whole: quoted in CSV, escaped in JSON, and wherever they could
// drive a terminal, shown as the program's messages show them.
TEST_F(DesignListing, NamesAsEachFormatHoldsThem) {
    const std::vector<ListedDesign> rows = {
        row("a,b \"c\".fdy", 55, 1, 2),
        row("esc\x1b[2J.fdy", 55, 1, 2),
        row("broken\xff.fdy", 55, 1, 2),
        row("back\\slash.fdy", 55, 1, 2),
        row("M\xc3\xab"
            "ch.fdy",
            55, 1, 2),
        row("c1\xc2\x85 tab\t rlo\xe2\x80\xae.fdy", 55, 1, 2),
    };
    const std::string json = listing_text(rows, ListFormat::Json);
    for (const char c : json) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20);
    EXPECT_NE(json.find(R"("esc\u001b[2J.fdy")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("c1\u0085 tab\u0009 rlo\u202e.fdy")"), std::string::npos) << json;
    std::string designs;
    for (const std::string& line : split(test_support::json_read_back(json), '\n'))
        designs += line.substr(0, line.find(';')) + "\n";
    EXPECT_EQ(designs,
              "design='a,b \"c\".fdy'\n"
              "design='esc\\x1b[2J.fdy'\n"
              "design='broken\\\\xff.fdy'\n"
              "design='back\\\\slash.fdy'\n"
              "design='M\xc3\xab"
              "ch.fdy'\n"
              "design='c1\\x85 tab\\t rlo\\u202e.fdy'\n"
              "\n");

    designs.clear();
    for (const std::string& line :
         split(test_support::csv_read_back(listing_text(rows, ListFormat::Csv)), '\n'))
        designs += line.substr(0, line.find("\", ") + 1) + "\n";
    EXPECT_EQ(designs,
              "[\"design\"\n"
              "[\"a,b \\\"c\\\".fdy\"\n"
              "[\"esc\\\\x1b[2J.fdy\"\n"
              "[\"broken\\\\xff.fdy\"\n"
              "[\"back\\\\slash.fdy\"\n"
              "[\"M\\u00ebch.fdy\"\n"
              "[\"c1\\\\xc2\\\\x85 tab\\\\x09 rlo\\\\xe2\\\\x80\\\\xae.fdy\"\n"
              "\n");

    // A character takes one cell, as on the screen, so the columns stay in line.
    EXPECT_EQ(listing_text({rows[0], rows[4]}, ListFormat::Table),
              "design       tons  tech  engine  move   heat  armor  left  value  cost\n"
              "a,b \"c\".fdy    55  CLAN  0 XL    0/0/0  0/0   0 (0)  0/0       1     2\n"
              "M\xc3\xab"
              "ch.fdy       55  CLAN  0 XL    0/0/0  0/0   0 (0)  0/0       1     2\n"
              "----------------------------------------------------------------------\n"
              "total         110                                              2     4\n");
}

// A name a spreadsheet would take for a formula is written for it to show as text; the
// JSON and the table hold it as it is.
TEST_F(DesignListing, ACsvNameThatLooksLikeAFormulaIsText) {
    const std::pair<std::string, std::string> cases[] = {
        {"=HYPERLINK(\"x\").fdy", "\"'=HYPERLINK(\"\"x\"\").fdy\""},
        {"+1.fdy", "\"'+1.fdy\""},
        {"-2+3.fdy", "\"'-2+3.fdy\""},
        {"@SUM(A1).fdy", "\"'@SUM(A1).fdy\""},
        {"=1,2.fdy", "\"'=1,2.fdy\""},
        {"a=1.fdy", "a=1.fdy"},
        {" =1.fdy", " =1.fdy"},
        {"'quoted.fdy", "'quoted.fdy"},
        {"", ""},  // an empty first field is still a field of its own
    };
    for (const auto& [name, field] : cases) {
        SCOPED_TRACE(name);
        const std::vector<ListedDesign> rows = {row(name, 55, 1, 2)};
        const std::string csv = listing_text(rows, ListFormat::Csv);
        const std::string line = split(csv, '\n').at(1);
        EXPECT_EQ(line.substr(0, field.size() + 1), field + ",") << csv;
        EXPECT_NE(listing_text(rows, ListFormat::Table).find(name), std::string::npos);
    }
    const std::string json = listing_text({row("=1+2.fdy", 55, 1, 2)}, ListFormat::Json);
    EXPECT_NE(json.find(R"("=1+2.fdy")"), std::string::npos) << json;
}

// Each order sorts the rows from the smallest; rows that tie keep the order given.
TEST_F(DesignListing, SortOrdersTheRowsAndKeepsTiesInTheGivenOrder) {
    const std::vector<ListedDesign> given = {
        row("b.fdy", 55, 3116, 15838504.5), row("a.fdy", 100, 1883, 2648500.5),
        row("c.fdy", 55, 4928, 2648500.5), row("B.fdy", 20, 900, 999999.5)};
    struct Case {
        ListOrder order;
        const char* names;
    };
    const Case cases[] = {
        {ListOrder::Given, "b.fdy a.fdy c.fdy B.fdy"},
        {ListOrder::Design, "B.fdy a.fdy b.fdy c.fdy"},
        {ListOrder::Tons, "B.fdy b.fdy c.fdy a.fdy"},
        {ListOrder::Value, "B.fdy a.fdy b.fdy c.fdy"},
        {ListOrder::Cost, "B.fdy a.fdy c.fdy b.fdy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        std::vector<ListedDesign> rows = given;
        sort_listing(rows, c.order);
        std::string names;
        for (const ListedDesign& r : rows) names += (names.empty() ? "" : " ") + r.design;
        EXPECT_EQ(names, c.names);
    }
}

// With no design to list, each format still says so in its own form.
TEST_F(DesignListing, NoDesignsInEachFormat) {
    EXPECT_EQ(listing_text({}, ListFormat::Json), "[]\n");
    EXPECT_EQ(test_support::csv_read_back(listing_text({}, ListFormat::Csv)).substr(0, 12),
              "[\"design\", \"");
    const std::string table = listing_text({}, ListFormat::Table);
    EXPECT_EQ(table.substr(table.rfind('\n', table.size() - 2) + 1),
              "total      0                                             0     0\n");
}

}  // namespace
}  // namespace foundry
