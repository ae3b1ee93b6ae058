// The dialogs do nothing to a design beyond the choice routines: the same calls, replayed on
// a fresh design, give the design the screens made, whatever was scrolled on the way.

#include <gtest/gtest.h>

#include "foundry/flow/run_program.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/state/design_data.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

constexpr int er_small_laser = 1;
constexpr int er_ppc = 7;
constexpr int clan_masc = 38;
constexpr int clan_targeting_computer = 39;

class Replay : public ::testing::Test {
  protected:
    Replay() { dir.copy_data_files(); }

    void build_option(char letter) { backend.character('b', true).character(letter); }
    // The scroll bar has the focus; OK is next in turn.
    void scroll_then_ok(std::initializer_list<std::pair<Key, int>> moves) {
        for (const auto& [key, times] : moves) backend.key(key, times);
        backend.key(Key::Tab).key(Key::Enter);
    }
    // On WEAP_LIST: for each (catalog position, clicks) the entry is selected and ADD
    // clicked, then EXIT.
    void add(std::initializer_list<std::pair<int, int>> picks) {
        bool first = true;
        for (const auto& [item, clicks] : picks) {
            if (!first) backend.key(Key::BackTab);
            first = false;
            backend.key(Key::Home).key(Key::Down, item - 1).key(Key::Tab).key(Key::Enter, clicks);
        }
        backend.key(Key::Tab).key(Key::Enter);
    }

    test_support::TempDir dir;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

TEST_F(Replay, TheChoiceRoutinesRebuildWhatTheDialogsMade) {
    backend.key(Key::Enter);                                     // credits
    scroll_then_ok({{Key::End, 1}, {Key::Left, 9}});             // 100 tons, back to 55
    backend.click(5, 22).click(5, 62).click(14, 5).click(5, 5);  // sphere, steel, XL single, clan
    backend.click(11, 43).click(20, 36);                         // standard double, CONTINUE
    scroll_then_ok({{Key::Right, 5}, {Key::Left, 2}});           // walking 4
    build_option('a');
    backend.key(Key::Enter);                               // ferro-fibrous
    scroll_then_ok({{Key::PageDown, 2}, {Key::Left, 3}});  // 7 half tons
    build_option('a');
    backend.key(Key::Tab).key(Key::Enter);  // standard
    scroll_then_ok({{Key::End, 1}, {Key::Right, 20}, {Key::Home, 1}, {Key::Right, 20}});
    build_option('h');
    scroll_then_ok({{Key::Right, 5}, {Key::Left, 1}});  // 4 heat sinks
    build_option('j');
    scroll_then_ok({{Key::End, 1}, {Key::Left, 1}});  // 3 jets of walking 4
    build_option('l');
    build_option('l');
    build_option('l');  // fitted, off, fitted
    build_option('w');
    backend.key(Key::Enter);  // ADD WEAPONS
    add({{er_small_laser, 2}, {clan_masc, 2}, {clan_targeting_computer, 3}, {er_ppc, 1}});
    build_option('w');
    backend.key(Key::Tab).key(Key::Enter);                    // REMOVE WEAPONS
    backend.key(Key::Down, 2).key(Key::Tab).key(Key::Enter);  // the second entry
    backend.key(Key::Tab).key(Key::Enter);                    // EXIT
    build_option('h');
    scroll_then_ok({{Key::Home, 1}, {Key::Right, 2}});         // 2 heat sinks now
    backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter);  // Exit
    backend.character('n');                                    // nothing kept

    DesignState screens;
    EXPECT_THROW(run_program(ui, screens), forms::ProgramExit);
    ASSERT_TRUE(backend.idle());

    DesignState replayed;
    reset_design(replayed);
    ASSERT_TRUE(commit_weight(replayed, 55));
    ASSERT_TRUE(commit_technology(replayed, {TechBase::Clan, EngineType::Standard,
                                             HeatSinkType::Double, StructureType::Standard}));
    load_design_data(replayed);
    ASSERT_TRUE(commit_speed(replayed, 4));
    ASSERT_EQ(design_figures(replayed).engine_sink_places.difference,
              2.0f);  // rating 220 holds 8: two outside
    ASSERT_TRUE(commit_armor(replayed, ArmorType::FerroFibrous, 7));
    ASSERT_TRUE(commit_armor(replayed, ArmorType::Standard, 20));
    ASSERT_TRUE(commit_extra_heat_sinks(replayed, 4));
    ASSERT_TRUE(commit_jump_jets(replayed, 3));
    for (int toggle = 0; toggle < 3; ++toggle) ASSERT_TRUE(toggle_lam_conversion(replayed));
    for (int item : {er_small_laser, er_small_laser, clan_masc})
        ASSERT_TRUE(add_equipment(replayed, item));
    EXPECT_FALSE(add_equipment(replayed, clan_masc));  // one MASC at most
    for (int item :
         {clan_targeting_computer, clan_targeting_computer, clan_targeting_computer, er_ppc})
        ASSERT_TRUE(add_equipment(replayed, item));
    ASSERT_TRUE(remove_equipment(replayed, 2));
    ASSERT_TRUE(commit_extra_heat_sinks(replayed, 2));

    EXPECT_EQ(screens.chosen.tonnage, 55);
    EXPECT_EQ(screens.chosen.walk_mp, 4);
    EXPECT_EQ(screens.chosen.extra_heat_sinks, 2);
    EXPECT_TRUE(screens.chosen.masc_fitted);
    EXPECT_GT(design_figures(screens).part(FixedPart::LamConversion).tons, 0);
    EXPECT_EQ(screens.chosen.mounted_names[4], "ER PPC            ");
    EXPECT_TRUE(screens == replayed);
}

}  // namespace
}  // namespace foundry
