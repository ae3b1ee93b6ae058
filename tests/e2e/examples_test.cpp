// The example designs shipped in examples/: sound designs that together show every kind of
// mech and choice, and that foundry lists and prints as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "foundry/design_file/replay.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/process_run.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

std::vector<fs::path> examples() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(test_support::source_dir() / "examples"))
        if (entry.path().extension() == ".fdy") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// Light, medium, heavy and assault; both technology bases; armor, extra heat sinks, jump
// jets, weapons and a LAM conversion, each in some example.
TEST(Examples, TogetherTheyShowEveryKindOfDesign) {
    test_support::TempDir dir;
    dir.copy_data_files();
    const std::vector<fs::path> files = examples();
    ASSERT_GE(files.size(), 6u);
    bool light = false, medium = false, heavy = false, assault = false;
    bool clan = false, sphere = false, lam = false, jets = false, sinks = false;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        foundry::DesignState design;
        ASSERT_NO_THROW(foundry::replay_design_file(design, read_file(file)));
        // Every one a whole design: armor, weapons, and nothing over its budgets.
        const foundry::DesignFigures figures = foundry::design_figures(design);
        EXPECT_GT(figures.armor_factor, 0);
        EXPECT_FALSE(design.chosen.mounted_names[1].empty());
        EXPECT_GE(figures.tons_left, 0);
        EXPECT_GE(figures.slots_left, 0);
        light = light || design.chosen.tonnage < 40;
        medium = medium || (design.chosen.tonnage >= 40 && design.chosen.tonnage < 60);
        heavy = heavy || (design.chosen.tonnage >= 60 && design.chosen.tonnage < 80);
        assault = assault || design.chosen.tonnage >= 80;
        clan = clan || design.chosen.tech_base == foundry::TechBase::Clan;
        sphere = sphere || design.chosen.tech_base == foundry::TechBase::InnerSphere;
        lam = lam || design.chosen.lam_conversion;
        jets = jets || design.chosen.jump_mp > 0;
        sinks = sinks || design.chosen.extra_heat_sinks > 0;
    }
    EXPECT_TRUE(light && medium && heavy && assault);
    EXPECT_TRUE(clan && sphere);
    EXPECT_TRUE(lam && jets && sinks);
}

// --list gives a row for each, --print a sheet for each, from a folder without data files
// of its own (they are found beside the program).
TEST(Examples, EveryExampleListsAndPrints) {
    test_support::TempDir dir;
    const std::vector<fs::path> files = examples();
    std::vector<std::string> list = {(test_support::binary_dir() / "foundry").string(), "--list"};
    for (const fs::path& file : files) list.push_back(file.string());
    const test_support::ProcessResult listed = test_support::run_process(list);
    ASSERT_EQ(listed.status, 0) << listed.err;
    for (const fs::path& file : files)
        EXPECT_NE(listed.out.find(file.string() + " "), std::string::npos) << listed.out;

    std::vector<std::string> print = {"/usr/bin/env",
                                      "RECSHEET_PRINTER=" + (dir.path() / "sheets.prn").string(),
                                      (test_support::binary_dir() / "foundry").string(), "--print"};
    for (const fs::path& file : files) print.push_back(file.string());
    const test_support::ProcessResult printed = test_support::run_process(print);
    ASSERT_EQ(printed.status, 0) << printed.err;
    const std::string sheets = read_file(dir.path() / "sheets.prn");
    EXPECT_EQ(static_cast<std::size_t>(std::count(sheets.begin(), sheets.end(), '\f')),
              files.size());
    for (const char* name : {"GAUSS RIFLE", "AC/20", "ER PPC", "LARGE LASER"})
        EXPECT_NE(sheets.find(name), std::string::npos) << name;
}

}  // namespace
