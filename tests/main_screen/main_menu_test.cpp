#include "foundry/main_screen/main_menu.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "foundry/main_screen/main_menu_lines.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/engine_rules.hpp"
#include "platform/files/printer_device.hpp"
#include "support/design_fixture.hpp"
#include "support/fake_printer.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Event;
using forms::Key;
using test_support::main_screen_text;

void mount(DesignState& design, int slot, const std::string& name, ItemValues values) {
    design.chosen.mounted_names[static_cast<std::size_t>(slot)] = name;
    design.chosen.mounted_values[static_cast<std::size_t>(slot)] = values;
}

// Attributes 1 heat, 2 damage, 7 tons and 8 slots; the rest 0.
ItemValues item(float heat, float damage, float tons, float slots) {
    ItemValues values{};
    values[Attribute::Heat] = heat;
    values[Attribute::Damage] = damage;
    values[Attribute::Tons] = tons;
    values[Attribute::Crits] = slots;
    return values;
}

TEST(MainScreenLines, LocationLinesPutTheLastArmorDigitInTheTenthCharacter) {
    using enum ArmorLocation;
    LoadedTables tables;
    tables.structure_table[2] = {50, 21, 14, 14, 9, 9, 12, 12, 3};
    DesignFigures figures;
    figures.tonnage_class = 2;
    ArmorSpread& armor = figures.armor.by_location;
    armor[Head] = 9;
    armor[CenterTorso] = 30;
    armor[CenterTorsoRear] = 10;
    armor[RightTorso] = 22;
    armor[RightTorsoRear] = 7;
    armor[RightArm] = 18;
    armor[RightLeg] = 100;
    const auto lines = location_lines(tables, figures);
    EXPECT_EQ(lines[0], " 3       9");
    EXPECT_EQ(lines[1], " 21     30/ 10");
    EXPECT_EQ(lines[2], " 14     22/ 7");
    EXPECT_EQ(lines[3], " 9     18");
    EXPECT_EQ(lines[4], " 12     100");
}

TEST(MainScreenLines, WeaponEntryColumns) {
    struct Case {
        const char* name;
        ItemValues values;
        const char* entry;
    };
    const Case cases[] = {
        {"MEDIUM LASER      ", item(3, 5, 1, 1), "MEDIUM LASER    01.00  01  03  05"},
        {"MASC", item(0, 0, 0.5f, 2), "MASC            00.50  02  00  00"},
        {"TARGETING COMPUTER", item(0, 0, 3, 3), "TARGETING COMPU 03.00  03  00  00"},
        {"LRM 20", item(6, 20, 10, 5), "LRM 20          10.00  05  06  20"},
        {"HEAVY", item(0, 100, 100, 12), "HEAVY           100.00  12  00  100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DesignState design;
        mount(design, 3, c.name, c.values);
        EXPECT_EQ(weapon_list_entry(design.chosen, 3), c.entry);
    }
}

// A 50-ton Inner Sphere design as the set-up dialogs leave it, walking 4.
struct MainMenu : ::testing::Test {
    MainMenu() {
        dir.copy_data_files();
        test_support::SampleDesign(design, 50, test_support::sphere_standard_single).speed(4);
    }
    std::string field(int row, int col, int width) const {
        return main_screen_text(backend.screen(), row, col, width);
    }
    std::string tonnage_remaining() const { return field(14, 30, 7); }
    std::string lam_tons() const { return field(12, 30, 7); }
    // The menu bar: F10 highlights "Build options"; Print, Restart and Exit follow it.
    void menu_bar(int steps_right) {
        backend.key(Key::F10).key(Key::Right, steps_right).key(Key::Enter);
    }
    void build_option(char letter) { backend.character('b', true).character(letter); }
    // Queues a note of the screen and the design as they are at that point of the script,
    // and, after `between`, the check that both are still so.
    void queue_unchanged_across(const std::function<void()>& between) {
        backend.then([this] {
            noted_screen = backend.snapshot();
            noted_design = design;
        });
        between();
        backend.then([this] {
            EXPECT_EQ(backend.snapshot(), noted_screen);
            EXPECT_EQ(design_figures(design).tons_left, design_figures(noted_design).tons_left);
            EXPECT_EQ(design_figures(design).slots_left, design_figures(noted_design).slots_left);
            EXPECT_EQ(design_figures(design).combat_value,
                      design_figures(noted_design).combat_value);
            EXPECT_EQ(design_figures(design).construction_cost,
                      design_figures(noted_design).construction_cost);
            EXPECT_EQ(design.chosen.mounted_names, noted_design.chosen.mounted_names);
        });
    }

    test_support::TempDir dir;
    DesignState design;
    // Members are constructed in the order of declaration, so the backend has to stand before the
    // Ui that is built on it.
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
    std::string noted_screen;
    DesignState noted_design;
};

TEST_F(MainMenu, ScreenShowsTheWholeDesign) {
    ASSERT_TRUE(commit_armor(design, foundry::ArmorType::Standard, 11));
    mount(design, 1, "MEDIUM LASER      ", item(3, 5, 1, 1));
    mount(design, 2, "AC/20             ", item(7, 20, 14, 10));
    backend.then([&] {
        EXPECT_EQ(test_support::compare_golden("screens/main_menu.txt", backend.snapshot()), "");
        EXPECT_EQ(backend.fg_at(5, 2), forms::Colour::Black);
        EXPECT_EQ(backend.bg_at(5, 2), forms::Colour::BrightWhite);
    });
    menu_bar(2);  // Restart
    EXPECT_EQ(show_main_menu(ui, design), MainMenuCommand::Restart);
}

// The longest texts the rules put in the structure and engine fields show whole, and the
// weight column beside them stays where it was.
TEST_F(MainMenu, LongestStructureAndEngineTextsShowWhole) {
    // Replaces the 50-ton design of the fixture. At 100 tons, walking 4, the engine rating is 100
    // x 4 = 400, the number in the second field.
    test_support::SampleDesign(design, 100,
                               {TechBase::InnerSphere, EngineType::Standard, HeatSinkType::Single,
                                StructureType::EndoSteel})
        .speed(4);
    backend.then([&] {
        // One blank, the ten characters of ENDO STEEL and 5.00 fill the 15 cells exactly, with no
        // gap before the weight.
        EXPECT_EQ(field(2, 19, 15), " ENDO STEEL5.00");
        EXPECT_EQ(field(3, 10, 25), " STANDARD  400      52.50");
    });
    menu_bar(2);  // Restart
    show_main_menu(ui, design);
}

TEST_F(MainMenu, BuildOptionsHandTheirCommandToTheFlowAndCloseTheScreen) {
    const std::pair<char, MainMenuCommand> cases[] = {{'a', MainMenuCommand::Armor},
                                                      {'h', MainMenuCommand::HeatSinks},
                                                      {'j', MainMenuCommand::JumpJets},
                                                      {'w', MainMenuCommand::Weapons}};
    // The same backend and Ui serve each round, so the idle check matters: an event left over from
    // one letter would run in the next round.
    for (const auto& [letter, command] : cases) {
        SCOPED_TRACE(letter);
        build_option(letter);
        EXPECT_EQ(show_main_menu(ui, design), command);
        EXPECT_TRUE(backend.idle());
    }
}

// Undo and redo are keys of the screen with the menu not in use; with the bar
// highlighted the same keys are the menu's and do nothing.
TEST_F(MainMenu, UndoAndRedoKeysHandTheirCommandToTheFlow) {
    const std::pair<Event, MainMenuCommand> cases[] = {
        {Event::character(U'u'), MainMenuCommand::Undo},
        {Event::character(U'U'), MainMenuCommand::Undo},
        {Event::key_press(Key::Backspace, true), MainMenuCommand::Undo},
        {Event::character(forms::control_character('R')), MainMenuCommand::Redo}};
    for (const auto& [key, command] : cases) {
        SCOPED_TRACE(static_cast<int>(key.ch));
        backend.press(key);
        EXPECT_EQ(show_main_menu(ui, design), command);
        EXPECT_TRUE(backend.idle());
        // With the bar highlighted the key must do nothing, Escape leaves the bar, and a plain
        // Backspace without the modifier must not undo either. Had one of them acted, the call
        // would return Undo or Redo instead of the Restart queued last.
        backend.key(Key::F10).press(key).key(Key::Escape).key(Key::Backspace);
        menu_bar(2);
        EXPECT_EQ(show_main_menu(ui, design), MainMenuCommand::Restart);
    }
}

TEST_F(MainMenu, WeaponListStopsAtTheFirstFreeSlot) {
    // Slot 3 stays free. Slot 1 shows in row 2 and slot 2 in row 3, so row 4 must be blank and the
    // item in slot 4 must not appear anywhere; find gives -1 for a text that isn't on the screen.
    mount(design, 1, "FIRST", item(1, 1, 1, 1));
    mount(design, 2, "SECOND", item(2, 2, 2, 2));
    mount(design, 4, "AFTER THE GAP", item(4, 4, 4, 4));
    backend.then([&] {
        EXPECT_EQ(field(2, 39, 15), test_support::as_shown("FIRST", 15));
        EXPECT_EQ(field(3, 39, 15), test_support::as_shown("SECOND", 15));
        EXPECT_EQ(field(4, 39, 15), std::string(15, ' '));
        EXPECT_EQ(backend.find("AFTER THE GAP").first, -1);
    });
    menu_bar(2);
    show_main_menu(ui, design);
}

TEST_F(MainMenu, TwentyFourItemsAllReachTheList) {
    // Slots count from 1, so mounted_slots itself is a valid slot.
    for (int slot = 1; slot <= mounted_slots; ++slot)
        mount(design, slot, "ITEM " + std::to_string(slot), item(0, 0, 0.5f, 1));
    // The list box has the focus: End selects its last entry and scrolls to it.
    backend.key(Key::End).then([&] { EXPECT_NE(backend.find("ITEM 24  ").first, -1); });
    menu_bar(2);
    show_main_menu(ui, design);
}

TEST_F(MainMenu, TypedAheadCommandRunsInTheLoadHandler) {
    // The same four keys as menu_bar(2), but delivered as typed ahead instead of as script events.
    backend.type_ahead(Event::key_press(Key::F10))
        .type_ahead(Event::key_press(Key::Right))
        .type_ahead(Event::key_press(Key::Right))
        .type_ahead(Event::key_press(Key::Enter));
    // Closed by Restart before it waited for anything.
    EXPECT_EQ(show_main_menu(ui, design), MainMenuCommand::Restart);
    EXPECT_TRUE(backend.idle());
}

TEST_F(MainMenu, LamConversionTogglesAndRefreshes) {
    ASSERT_TRUE(commit_jump_jets(design, 4));  // 29.5 tons free: the 5-ton conversion fits
    build_option('l');
    backend.then([&] {
        EXPECT_EQ(lam_tons(), " 5     ");
        EXPECT_EQ(tonnage_remaining(), " 24.5  ");
        EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 5.0f);
    });
    build_option('l');
    backend.then([&] {
        EXPECT_EQ(lam_tons(), " 0     ");
        EXPECT_EQ(tonnage_remaining(), " 29.5  ");
    });
    menu_bar(2);
    show_main_menu(ui, design);
    EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 0.0f);
    EXPECT_EQ(backend.bells(), 0);
}

TEST_F(MainMenu, LamConversionRefusedSaysWhyUntilTheNextKey) {
    design.chosen.jump_mp = 4;
    test_support::leave_budgets(design, 4.75f, design_figures(design).slots_left);
    std::string before;
    backend.then([&] { before = backend.snapshot(); });
    build_option('l');
    backend.then([&] {
        // The refusal is heard, and read on an empty row below the figures; nothing else
        // changes.
        EXPECT_EQ(backend.bells(), 1);
        EXPECT_EQ(backend.line(22),
                  "║ LAM conversion needs 5 tons; 4.75 tons left" + std::string(34, ' ') + "║");
        std::string without_reason = backend.snapshot();
        without_reason.replace(without_reason.find("LAM conversion"), 43, std::string(43, ' '));
        EXPECT_EQ(without_reason, before);
        EXPECT_EQ(design_figures(design).part(FixedPart::LamConversion).tons, 0.0f);
        EXPECT_EQ(design_figures(design).tons_left, 4.75f);
    });
    backend.key(Key::Down);
    backend.then([&] { EXPECT_EQ(backend.snapshot(), before); });
    menu_bar(2);
    show_main_menu(ui, design);
}

// Print leaves the design and the screen as they were, but for the row that says where
// the sheet went, which the next key takes away. A file printer prints under a notice; a
// command has the terminal meanwhile, and the whole screen is sent again after it.
TEST_F(MainMenu, PrintExportsRunsThePrinterAndLeavesTheDesign) {
    const struct {
        const char* setting;  // RECSHEET_PRINTER, or unset
        const char* shown;
        bool terminal;
    } cases[] = {
        {nullptr, "Record sheet printed to LPT1.PRN", false},
        {"|lp -d office", "Record sheet printed to |lp -d office", true},
        {"sheet\x1b.prn", "Record sheet printed to sheet\\x1b.prn", false},
    };
    test_support::FakePrinter runner;
    forms::Ui printing_ui(backend);
    mount(design, 1, "MEDIUM LASER      ", item(3, 5, 1, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.setting)
            ::setenv(files::printer_variable, c.setting, 1);
        else
            ::unsetenv(files::printer_variable);
        runner.programs.clear();
        const int flushes = backend.flushes();
        const int resends = backend.resends();
        queue_unchanged_across([&] {
            menu_bar(1);  // Print
            backend.then([&] {
                EXPECT_EQ(backend.find(c.shown), std::make_pair(22, 2)) << backend.snapshot();
            });
            backend.character(U'z');
        });
        menu_bar(2);
        show_main_menu(printing_ui, design, {}, {}, runner.printer());
        EXPECT_EQ(runner.programs, std::vector<std::string>{"recsheet"});
        EXPECT_EQ(runner.print_file.substr(0, 14), "\"SPHERE\"\r\n50\r\n");
        EXPECT_EQ(runner.terminal, c.terminal);
        EXPECT_EQ(backend.flushes(), flushes + (c.terminal ? 0 : 1));
        EXPECT_EQ(backend.resends(), resends + (c.terminal ? 1 : 0));
    }
    ::unsetenv(files::printer_variable);
}

// A PRINT.FIL that cannot be written: its reason in the message form, no printer run, and
// after a key the screen and the design as they were.
TEST_F(MainMenu, PrintWithoutAWritablePrintFileShowsWhyAndPrintsNothing) {
    test_support::FakePrinter runner;
    forms::Ui printing_ui(backend);
    std::filesystem::create_directory("PRINT.FIL");
    queue_unchanged_across([&] {
        menu_bar(1);  // Print
        backend.then([&] {
            EXPECT_NE(backend.find("Path/File access error: PRINT.FIL (Is a directory)").first, -1)
                << backend.snapshot();
        });
        backend.character(U'x');
    });
    menu_bar(2);
    show_main_menu(printing_ui, design, {}, {}, runner.printer());
    EXPECT_TRUE(runner.programs.empty());
    EXPECT_EQ(backend.flushes(), 0);
    EXPECT_TRUE(std::filesystem::is_directory("PRINT.FIL"));
}

TEST_F(MainMenu, ExitHandsOverToTheFlow) {
    menu_bar(3);
    EXPECT_EQ(show_main_menu(ui, design), MainMenuCommand::Exit);
}

}  // namespace
}  // namespace foundry
