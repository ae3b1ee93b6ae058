#include "foundry/design_file/replay.hpp"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "foundry/design_file/design_snapshots.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

// A 50-ton inner-sphere mech, standard engine and single sinks, endo steel (14 slots),
// walking 4: rating 200 holds 8 sinks, so two sit outside; 50 - 2.5 - 2 - 3 - 8.5 = 34 tons
// and 51 - 14 - 2 = 35 slots are left.
const std::string set_up =
    "FOUNDRY DESIGN 1\n"
    "weight 50\n"
    "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=ENDO-STEEL\n"
    "walk 4\n";

// GoogleTest builds the fixture anew for each test, so a test starts with its own directory, data
// files and design.
struct Replayed : ::testing::Test {
    Replayed() { dir.copy_data_files(); }
    test_support::TempDir dir;
    DesignState design;
};

TEST_F(Replayed, TheFileRebuildsTheDesign) {
    const auto choices = replay_design_file(design, set_up +
                                                        "armor STANDARD half-tons=20\n"
                                                        "heat-sinks 3\n"
                                                        "jump-jets 4\n"
                                                        "lam-conversion\n"
                                                        "add MEDIUM LASER\n"
                                                        "add MASC\n"
                                                        "add LRM 10\n"
                                                        "remove 1 MEDIUM LASER\n");
    EXPECT_EQ(choices.size(), 11u);
    EXPECT_EQ(design.chosen.tech_base, TechBase::InnerSphere);
    EXPECT_EQ(design.chosen.walk_mp, 4);
    EXPECT_EQ(design_figures(design).armor_tons, 10.0f);
    EXPECT_EQ(design.chosen.extra_heat_sinks, 3);
    EXPECT_EQ(design.chosen.jump_mp, 4);
    EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 5.0f);
    EXPECT_EQ(design.chosen.mounted_names[1], "MASC              ");
    EXPECT_EQ(design.chosen.mounted_names[2], "LRM 10            ");
    EXPECT_EQ(design.chosen.mounted_names[3], "");
    // 34 - 10 armor - 3 sinks - 2 jets - 5 LAM - 2 MASC - 5 LRM 10.
    EXPECT_EQ(design_figures(design).tons_left, 7.0f);
}

struct Refusal {
    std::string lines;
    int line;
    std::string what;
};

// Each file is refused at its line, with its reason.
void expect_refused(const std::string& before, const std::vector<Refusal>& cases) {
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.lines);
        // A new design for each case, because the lines before the refused one may already have
        // changed it.
        DesignState design;
        try {
            replay_design_file(design, before + c.lines);
            ADD_FAILURE() << "replayed";
        } catch (const DesignFileError& error) {
            EXPECT_EQ(error.line(), c.line);
            EXPECT_EQ(error.what(), c.what);
        }
    }
}

TEST_F(Replayed, ChoicesTheDialogsWouldNotAllowAreRefusedWithTheirLine) {
    expect_refused(
        set_up,
        {
            {"add MEDIUM LASR\n", 5, "add MEDIUM LASR: no such item in the inner sphere catalog"},
            // The line as the file counts it, comments and blank lines too.
            {"# armed\n\n  \r\nadd MEDIUM LASER\nadd MEDIUM LASR\n", 9,
             "add MEDIUM LASR: no such item in the inner sphere catalog"},
            {"add ER MEDIUM LASER\n", 5,
             "add ER MEDIUM LASER: no such item in the inner sphere catalog"},
            // 15 tons and 7 slots each: the third finds 4 tons.
            {"add GAUSS RIFLE\nadd GAUSS RIFLE\nadd GAUSS RIFLE\n", 7,
             "add GAUSS RIFLE: GAUSS RIFLE needs 15 tons and 7 critical slots; 4 tons and 21 "
             "slots left"},
            {"remove 1 MEDIUM LASER\n", 5, "remove 1 MEDIUM LASER: the list holds 0 items"},
            {"add MEDIUM LASER\nremove 2 MEDIUM LASER\n", 6,
             "remove 2 MEDIUM LASER: the list holds 1 item"},
            {"add MEDIUM LASER\nremove 1 LARGE LASER\n", 6,
             "remove 1 LARGE LASER: the list's entry 1 is MEDIUM LASER"},
            // One slot per single sink outside the engine: the 34 tons bind first.
            {"heat-sinks 35\n", 5, "heat-sinks 35: from 0 to 34 here"},
            // No more jets than walking MP.
            {"jump-jets 5\n", 5, "jump-jets 5: from 0 to 4 here"},
            // 83 structure points: 169 armor points at most, 11 tons of standard armor reach it.
            {"armor STANDARD half-tons=23\n", 5, "armor STANDARD half-tons=23: from 0 to 22 here"},
            {"lam-conversion\n", 5, "lam-conversion: LAM conversion needs jump jets"},
            {"walk 3\n", 5, "walk is chosen only at the start of a design"},
            {"weight 50\n", 5, "weight is chosen only at the start of a design"},
        });
}

TEST_F(Replayed, TheSetUpComesFirstAndWhole) {
    expect_refused(
        "", {
                {"FOUNDRY DESIGN 1\nweight 63\n", 2,
                 "weight 63: a multiple of 5 from 20 to 100 tons expected"},
                {"FOUNDRY DESIGN 1\nweight 105\n", 2,
                 "weight 105: a multiple of 5 from 20 to 100 tons expected"},
                {"FOUNDRY DESIGN 1\nwalk 4\n", 2, "weight expected here"},
                {"FOUNDRY DESIGN 1\nweight 50\nwalk 4\n", 3, "technology expected here"},
                {"FOUNDRY DESIGN 1\nweight 50\n"
                 "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\nheat-sinks 2\n",
                 4, "walk expected here"},
                // A 100-ton mech walks at most 4: rating 400.
                {"FOUNDRY DESIGN 1\nweight 100\n"
                 "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\nwalk 5\n",
                 4, "walk 5: this mech walks from 1 to 4"},
                {"FOUNDRY DESIGN 1\n", 2, "the design ends before its weight"},
                {"FOUNDRY DESIGN 1\nweight 50\n# and then nothing\n\n", 5,
                 "the design ends before its technology"},
            });
}

// The designs a long replay keeps are those a replay of its first choices gives: the
// history up to any point replayed from them gives its design (also before the one an
// opening keeps), and a refusal there names the line the change has in the file.
TEST_F(Replayed, TheSnapshotsOfALongReplayAreItsDesignsOnTheWay) {
    constexpr std::size_t every = DesignSnapshots::every;
    std::string text = set_up;
    for (std::size_t i = 0; i < 2 * every + 2; ++i)
        text += i % 2 ? "jump-jets " + std::to_string(i % 4) + "\n"
                      : "heat-sinks " + std::to_string(i % 5) + "\n";
    DesignSnapshots snapshots;
    const std::vector<DesignChoice> choices = replay_design_file(design, text, nullptr, &snapshots);
    const std::span<const DesignChoice> changes = std::span(choices).subspan(3);
    const auto first = [&](std::size_t count) {
        DesignState replayed;
        replay_design_choices(replayed, std::span(choices).first(3 + count));
        return replayed;
    };
    EXPECT_TRUE(snapshots.set_up() == first(0));
    // The opening keeps the last design on its way alone; the others are made again when
    // they are needed.
    EXPECT_EQ(snapshots.kept(), 1u);
    for (const std::size_t count : {2 * every + 2, 2 * every, every + 1, every, std::size_t{5}}) {
        SCOPED_TRACE(count);
        EXPECT_TRUE(snapshots.replayed(changes.first(count)) == first(count));
    }
    // Going back forgets those kept past the point; going on keeps them again.
    EXPECT_EQ(snapshots.kept(), 0u);
    EXPECT_TRUE(snapshots.replayed(changes) == design);
    EXPECT_EQ(snapshots.kept(), 2u);

    const std::vector<DesignChoice> refused = read_design_file(text + "jump-jets 40\n").choices;
    try {
        snapshots.replayed(std::span(refused).subspan(3));
        ADD_FAILURE() << "replayed";
    } catch (const DesignFileError& error) {
        // The format's line, then the choice's place among them.
        EXPECT_EQ(error.line(), 1 + static_cast<LineNumber>(refused.size()));
        EXPECT_EQ(std::string(error.what()).substr(0, 13), "jump-jets 40:");
    }
}

}  // namespace
}  // namespace foundry
