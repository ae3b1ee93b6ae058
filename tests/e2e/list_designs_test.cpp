// foundry --list run as a user runs it: a folder of designs with a bad one among them, in
// each format, read back by readers of CSV and JSON, ordered, and to an output that fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/process_run.hpp"
#include "support/read_back.hpp"
#include "support/sample_design_files.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;

// A name with a comma and a quote, as a folder of designs may hold.
const std::string odd_name = "odd, \"name\".fdy";

struct ListDesigns : ::testing::Test {
    ListDesigns() {
        dir.copy_data_files();
        dir.write("full.fdy", test_support::full_sphere_design);
        dir.write("plain.fdy", test_support::plain_sphere_design);
        dir.write(odd_name, test_support::armed_clan_design);
        dir.write("bad.fdy", "FOUNDRY DESIGN 1\nweight 50\nfly 3\n");
    }
    // foundry with `options`, then the good designs with the bad one and a missing one
    // among them.
    static test_support::ProcessResult list(const std::vector<std::string>& options) {
        std::vector<std::string> argv = {(test_support::binary_dir() / "foundry").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), {"full.fdy", "bad.fdy", "plain.fdy", "missing.fdy", odd_name});
        return test_support::run_process(argv);
    }
    test_support::TempDir dir;
};

// What --list with `options` writes, the bad and the missing file reported on standard
// error and the status 1.
std::string listing(const std::vector<std::string>& options) {
    const test_support::ProcessResult listed = ListDesigns::list(options);
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.err,
              "foundry: bad.fdy, line 3: unknown line \"fly 3\"\n"
              "foundry: missing.fdy: No such file or directory\n");
    return listed.out;
}

// The figures of the main screens, the bad files reported and left out of the totals.
TEST_F(ListDesigns, TableOfTheGoodDesignsWithTheirTotals) {
    EXPECT_EQ(listing({"--list"}),
              "design           tons  tech    engine        move   heat   armor                  "
              "   left     value         cost\n"
              "full.fdy           55  SPHERE  275 XL        5/8/5  13/8   10.5 FERRO-FIBROUS (188)"
              "  7.5/3     3116   15838504.5\n"
              "plain.fdy          50  SPHERE  200 STANDARD  4/6/0  10/0   0 (0)                  "
              "   31.5/49   1883    2648500.5\n"
              "odd, \"name\".fdy    65  CLAN    325 XL        5/8/2  28/22  12.5 STANDARD (200)    "
              "   18.5/33   4928  16478175.45\n"
              "------------------------------------------------------------------------------------"
              "----------------------------\n"
              "total             170                                                              "
              "            9927  34965180.45\n");
    // Nothing is printed and nothing is left behind.
    EXPECT_FALSE(fs::exists("PRINT.FIL"));
    EXPECT_FALSE(fs::exists("LPT1.PRN"));
}

TEST_F(ListDesigns, CsvAndJsonReadBackIntoTheSameFigures) {
    EXPECT_EQ(test_support::csv_read_back(listing({"--list", "--format=csv"})),
              "[\"design\", \"tons\", \"tech\", \"engine_rating\", \"engine_type\", \"walk\", "
              "\"run\", \"jump\", \"heat_dissipation\", \"weapon_heat\", \"armor_tons\", "
              "\"armor_type\", \"armor_factor\", \"tons_left\", \"slots_left\", \"value\", "
              "\"cost\"]\n"
              "[\"full.fdy\", \"55\", \"SPHERE\", \"275\", \"XL\", \"5\", \"8\", \"5\", \"13\", "
              "\"8\", \"10.5\", \"FERRO-FIBROUS\", \"188\", \"7.5\", \"3\", \"3116\", "
              "\"15838504.5\"]\n"
              "[\"plain.fdy\", \"50\", \"SPHERE\", \"200\", \"STANDARD\", \"4\", \"6\", \"0\", "
              "\"10\", \"0\", \"0\", \"\", \"0\", \"31.5\", \"49\", \"1883\", \"2648500.5\"]\n"
              "[\"odd, \\\"name\\\".fdy\", \"65\", \"CLAN\", \"325\", \"XL\", \"5\", \"8\", \"2\", "
              "\"28\", \"22\", \"12.5\", \"STANDARD\", \"200\", \"18.5\", \"33\", \"4928\", "
              "\"16478175.45\"]\n");

    EXPECT_EQ(test_support::json_read_back(listing({"--list", "--format=json"})),
              "design='full.fdy'; tons=55; tech='SPHERE'; engine_rating=275; engine_type='XL'; "
              "walk=5; run=8; jump=5; heat_dissipation=13; weapon_heat=8; armor_tons=10.5; "
              "armor_type='FERRO-FIBROUS'; armor_factor=188; tons_left=7.5; slots_left=3; "
              "value=3116; cost=15838504.5\n"
              "design='plain.fdy'; tons=50; tech='SPHERE'; engine_rating=200; "
              "engine_type='STANDARD'; walk=4; run=6; jump=0; heat_dissipation=10; "
              "weapon_heat=0; armor_tons=0; armor_type=''; armor_factor=0; tons_left=31.5; "
              "slots_left=49; value=1883; cost=2648500.5\n"
              "design='odd, \"name\".fdy'; tons=65; tech='CLAN'; engine_rating=325; "
              "engine_type='XL'; walk=5; run=8; jump=2; heat_dissipation=28; weapon_heat=22; "
              "armor_tons=12.5; armor_type='STANDARD'; armor_factor=200; tons_left=18.5; "
              "slots_left=33; value=4928; cost=16478175.45\n");
}

TEST_F(ListDesigns, SortOrdersTheRows) {
    // The names as the JSON reader writes them.
    const std::string full = "'full.fdy'", plain = "'plain.fdy'", odd = "'odd, \"name\".fdy'";
    struct Case {
        const char* sort;
        std::vector<std::string> designs;
    };
    const Case cases[] = {
        {"--sort=design", {full, odd, plain}},
        {"--sort=tons", {plain, full, odd}},
        {"--sort=value", {plain, full, odd}},
        {"--sort=cost", {plain, full, odd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        const std::string read =
            test_support::json_read_back(listing({"--list", "--format=json", c.sort}));
        std::vector<std::string> designs;
        for (std::size_t at = 0; at < read.size(); at = read.find('\n', at) + 1)
            designs.push_back(read.substr(at + 7, read.find(';', at) - at - 7));  // design=
        EXPECT_EQ(designs, c.designs);
    }
}

// A listing cut short is no listing: the failure is said and the status says so.
TEST_F(ListDesigns, AnOutputThatCannotTakeTheListingFails) {
    const auto listed =
        test_support::run_process({"/bin/sh", "-c", "exec \"$0\" --list full.fdy >/dev/full",
                                   (test_support::binary_dir() / "foundry").string()});
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.err, "foundry: standard output: No space left on device\n");
}

}  // namespace
