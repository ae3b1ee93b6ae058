// foundry --explain run as a user runs it: a folder of designs with a bad one among them, as
// text and as JSON read back by a reader of JSON.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/process_run.hpp"
#include "support/read_back.hpp"
#include "support/sample_design_files.hpp"
#include "support/test_support.hpp"

namespace {

struct ExplainDesigns : ::testing::Test {
    ExplainDesigns() {
        dir.copy_data_files();
        dir.write("full.fdy", test_support::full_sphere_design);
        dir.write("plain.fdy", test_support::plain_sphere_design);
        dir.write("bad.fdy", "FOUNDRY DESIGN 1\nweight 50\nfly 3\n");
    }
    // foundry with `options`, then two good designs with the bad one and a missing one
    // between them: those two reported as --list reports them, and the status 1.
    static std::string explained(const std::vector<std::string>& options) {
        std::vector<std::string> argv = {(test_support::binary_dir() / "foundry").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.insert(argv.end(), {"full.fdy", "bad.fdy", "missing.fdy", "plain.fdy"});
        const test_support::ProcessResult run = test_support::run_process(argv);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "foundry: bad.fdy, line 3: unknown line \"fly 3\"\n"
                  "foundry: missing.fdy: No such file or directory\n");
        return run.out;
    }
    test_support::TempDir dir;
};

TEST_F(ExplainDesigns, TextOfEachGoodDesignWithinEightyColumns) {
    const std::string text = explained({"--explain"});
    std::istringstream lines(text);
    std::vector<std::string> headings;
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
        if (line.ends_with(".fdy")) headings.push_back(line);
    }
    EXPECT_EQ(headings, (std::vector<std::string>{"full.fdy", "plain.fdy"}));
    EXPECT_TRUE(text.starts_with("full.fdy\n\nTONS" + std::string(54, ' ') + "55\n")) << text;
    EXPECT_NE(text.find("\n  left" + std::string(51, ' ') + "7.5\n"), std::string::npos);
    EXPECT_NE(text.find("\nCOMBAT VALUE" + std::string(44, ' ') + "3116\n"), std::string::npos);
    EXPECT_NE(text.find("\nCONSTRUCTION COST" + std::string(33, ' ') + "15838504.5\n"),
              std::string::npos);
}

// Every section adds up, as a script adds it, to the figures the main screen shows.
TEST_F(ExplainDesigns, JsonReadsBackAndAddsUp) {
    EXPECT_EQ(test_support::explain_read_back(explained({"--explain", "--format=json"})),
              "full.fdy: tons=55 is 47.5 + 7.5 left; slots=51 is 48 + 3 left; "
              "cost=15838504.5 is 15838504.5; value=3116 is 3116; armor bought=188 most=185 "
              "placed=185 is 185; heat=8 against 13\n"
              "plain.fdy: tons=50 is 18.5 + 31.5 left; slots=51 is 2 + 49 left; "
              "cost=2648500.5 is 2648500.5; value=1883 is 1883; armor bought=0 most=169 "
              "placed=0 is 0; heat=0 against 10\n");
}

TEST_F(ExplainDesigns, NoGoodDesignIsAnEmptyArray) {
    const test_support::ProcessResult run =
        test_support::run_process({(test_support::binary_dir() / "foundry").string(), "--explain",
                                   "--format=json", "bad.fdy"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "[]\n");
}

}  // namespace
