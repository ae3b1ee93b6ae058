/*
 * Checks the sentence a refused choice gives back and that the refusal leaves the design
 * untouched. Each case has one function that builds a design up to the point of refusal and
 * another that makes the choice and returns its Verdict. The loop copies the design between the
 * two, then compares the verdict, its reason and the whole design. Budget figures in the reasons
 * depend on the shipped data files, so a change to those shows up here.
 */
#include "foundry/rules/refusals.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/design_fixture.hpp"

namespace foundry {
namespace {

using test_support::SampleDesign;

// Catalog positions of the shipped catalogs.
constexpr int sphere_medium_laser = 2;
constexpr int sphere_gauss_rifle = 18;
// A position counts from 1 and belongs to one catalog: MASC is 35 here but 38 in the Clan one.
constexpr int sphere_masc = 35;
constexpr int clan_targeting_computer = 39;

// Every way the rules refuse a choice, with the reason the user reads; the design stays as
// it was.
TEST(Refusals, EachRefusedChoiceSaysWhy) {
    // What build does must succeed for the case to mean anything; choice is the single call
    // expected to fail.
    struct Case {
        const char* what;
        std::function<void(DesignState&)> build;
        std::function<Verdict(DesignState&)> choice;
        const char* reason;
    };
    // The common base: 50 tons walking 4, which leaves 31.5 tons and 49 slots with nothing
    // mounted.
    const auto sphere_50 = [](DesignState& d) {
        SampleDesign(d, 50, test_support::sphere_standard).speed(4);
    };
    const Case cases[] = {
        {"weight off the steps", [](DesignState& d) { reset_design(d); },
         [](DesignState& d) { return commit_weight(d, 63); },
         "a multiple of 5 from 20 to 100 tons expected"},
        {"technology before the weight", [](DesignState& d) { reset_design(d); },
         [](DesignState& d) { return commit_technology(d, {}); }, "the weight is chosen first"},
        {"too fast",
         [](DesignState& d) { test_support::set_up_chassis(d, 100, test_support::clan_xl_endo); },
         [](DesignState& d) { return commit_speed(d, 5); }, "this mech walks from 1 to 4"},
        {"armor past its maximum", sphere_50,
         [](DesignState& d) { return commit_armor(d, ArmorType::Standard, 23); },
         "from 0 to 22 here"},
        {"no armor type", sphere_50,
         [](DesignState& d) { return commit_armor(d, ArmorType::None, 2); },
         "an armor type is chosen first"},
        {"heat sinks past the tons", sphere_50,
         [](DesignState& d) { return commit_extra_heat_sinks(d, 200); }, "from 0 to 16 here"},
        {"jump jets past walking", sphere_50, [](DesignState& d) { return commit_jump_jets(d, 5); },
         "from 0 to 4 here"},
        {"a gauss rifle that does not fit",
         [&](DesignState& d) {
             sphere_50(d);
             add_equipment(d, sphere_gauss_rifle);
             // The rifle and three one-ton, one-slot lasers bring 31.5 tons and 49 slots down to
             // 13.5 and 39. The second rifle lacks only tons, yet the reason lists both needs and
             // both budgets.
             for (int laser = 0; laser < 3; ++laser) add_equipment(d, sphere_medium_laser);
         },
         [](DesignState& d) { return add_equipment(d, sphere_gauss_rifle); },
         "GAUSS RIFLE needs 15 tons and 7 critical slots; 13.5 tons and 39 slots left"},
        {"a 25th item",
         [](DesignState& d) {
             // Walking 1 at 100 tons leaves room for all 24 lasers, each of which SampleDesign
             // expects to be taken, so the length of the list is what refuses the next one.
             SampleDesign(d, 100, test_support::sphere_standard)
                 .speed(1)
                 .add(sphere_medium_laser, 24);
         },
         [](DesignState& d) { return add_equipment(d, sphere_medium_laser); },
         "24 items are mounted already, the most a mech takes"},
        {"a second MASC",
         [&](DesignState& d) {
             sphere_50(d);
             // The first MASC has to fit; otherwise the second would be refused for another reason
             // or not at all.
             add_equipment(d, sphere_masc);
         },
         [](DesignState& d) { return add_equipment(d, sphere_masc); },
         "MASC is mounted already: a mech takes one"},
        {"MASC without the tons",
         [&](DesignState& d) {
             sphere_50(d);
             add_equipment(d, sphere_gauss_rifle);
             // Fifteen lasers after the rifle leave 31.5 - 15 - 15 = 1.5 tons, just under the 2
             // that MASC needs, with 27 slots still free.
             for (int laser = 0; laser < 15; ++laser) add_equipment(d, sphere_medium_laser);
         },
         [](DesignState& d) { return add_equipment(d, sphere_masc); },
         "MASC needs 2 tons and 2 critical slots; 1.5 tons and 27 slots left"},
        {"a targeting computer without the tons",
         [](DesignState& d) {
             SampleDesign(d, 20, test_support::clan_xl_endo).speed(1);
             // Half a ton left also pins down how the reason writes numbers: \".5\" without a
             // leading zero, and \"1 ton\" and \"1 critical slot\" in the singular.
             test_support::leave_budgets(d, 0.5f, design_figures(d).slots_left);
         },
         [](DesignState& d) { return add_equipment(d, clan_targeting_computer); },
         "TARGETING COMPUTER needs 1 ton and 1 critical slot; .5 tons and 30 slots left"},
        {"LAM without jump jets", sphere_50,
         [](DesignState& d) { return toggle_lam_conversion(d); }, "LAM conversion needs jump jets"},
        {"LAM on 60 tons",
         [](DesignState& d) {
             // Jets are chosen here so that the weight is the only thing wrong; the next case
             // leaves them out and expects both needs in one sentence.
             SampleDesign(d, 60, test_support::sphere_standard).speed(3).jump_jets(2);
         },
         [](DesignState& d) { return toggle_lam_conversion(d); },
         "LAM conversion needs a mech under 60 tons"},
        {"LAM on 60 tons without jump jets",
         [](DesignState& d) { SampleDesign(d, 60, test_support::sphere_standard).speed(3); },
         [](DesignState& d) { return toggle_lam_conversion(d); },
         "LAM conversion needs jump jets and a mech under 60 tons"},
        {"LAM without the tons",
         [&](DesignState& d) {
             SampleDesign(d, 55, test_support::sphere_standard)
                 .speed(4)
                 .jump_jets(1)
                 .add(sphere_gauss_rifle);
             // Sets the tons last, after the jet and the rifle are charged. A tenth of 55 is 5.5,
             // half a ton more than the 5 left, while the jets and the weight are in order.
             test_support::leave_budgets(d, 5, design_figures(d).slots_left);
         },
         [](DesignState& d) { return toggle_lam_conversion(d); },
         "LAM conversion needs 5.5 tons; 5 tons left"},
        {"removing past the list",
         [&](DesignState& d) {
             sphere_50(d);
             // One item is mounted, so position 2 is the first one past the end.
             add_equipment(d, sphere_medium_laser);
         },
         [](DesignState& d) { return remove_equipment(d, 2); }, "the list holds 1 item"},
        {"an item not in the catalog", sphere_50,
         [](DesignState& d) { return add_equipment(d, 0); },
         "no such item in the inner sphere catalog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DesignState design;
        c.build(design);
        // Copied after build, so the comparison below sees only what the refused choice did.
        const DesignState before = design;
        const Verdict verdict = c.choice(design);
        EXPECT_FALSE(verdict);
        // The full text is compared, so rewording a reason in the rules means changing its case
        // here.
        EXPECT_EQ(verdict.reason(), c.reason);
        EXPECT_TRUE(design == before);
    }
}

// The other half of the contract: the reason is empty when the choice was taken, so a caller can
// tell the two apart by either.
TEST(Refusals, ATakenChoiceHasNoReason) {
    DesignState design;
    SampleDesign(design, 50, test_support::sphere_standard).speed(4);
    const Verdict verdict = add_equipment(design, sphere_medium_laser);
    EXPECT_TRUE(verdict);
    EXPECT_EQ(verdict.reason(), "");
}

}  // namespace
}  // namespace foundry
