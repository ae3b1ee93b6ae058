// A long session of random choices through the whole program on the scripted backend.
// Whenever the main screen is back, the design's books must balance when recomputed from
// the parts fitted.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "foundry/flow/run_program.hpp"
#include "foundry/rules/armor_rules.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/rules/heat_sink_rules.hpp"
#include "support/fake_printer.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

int mounted_count(const DesignState& d) {
    const int free = first_free_slot(d);
    return free == 0 ? mounted_slots : free - 1;
}

void expect_books_balance(const DesignState& d) {
    float tons = static_cast<float>(d.tonnage) - d.structure_tons - d.engine_tons - d.gyro_tons -
                 static_cast<float>(d.cockpit_tons) - static_cast<float>(d.extra_heat_sinks) -
                 d.jump_jet_tons - d.armor_tons - d.lam_tons;
    float crits =
        51.0f - static_cast<float>(d.structure_crits + d.engine_crits + d.armor_crits + d.jump_mp +
                                   sinks_outside_engine(d, d.extra_heat_sinks) * slots_per_sink(d));
    if (d.engine_sink_case == EngineSinkCase::HoldsFewer) crits -= d.engine_sink_difference;
    int mascs = 0;
    const int mounted = mounted_count(d);
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        const ItemValues& values = d.mounted_values[slot];
        if (slot > mounted) {
            EXPECT_TRUE(d.mounted_names[slot].empty()) << "slot " << slot << " after a free one";
            for (int a = 1; a <= item_attributes; ++a)
                EXPECT_EQ(values.column(a), 0) << "free slot " << slot << " attribute " << a;
            continue;
        }
        tons -= values[foundry::Attribute::Tons];
        crits -= values[foundry::Attribute::Crits];
        if (d.mounted_names[slot] == "MASC              ") ++mascs;
    }
    EXPECT_NEAR(d.tonnage_remaining, tons, 1e-3);
    EXPECT_NEAR(d.crits_remaining, crits, 1e-3);
    // Every weight is bounded by what is left (the armor type charges its slots unasked).
    EXPECT_GE(d.tonnage_remaining, 0);

    EXPECT_EQ(d.heat_sinks, 10 + d.extra_heat_sinks);
    EXPECT_FLOAT_EQ(d.engine_rating, static_cast<float>(d.walk_mp * d.tonnage));
    EXPECT_FLOAT_EQ(d.jump_jet_tons, static_cast<float>(d.jump_mp) * (d.tonnage < 60   ? 0.5f
                                                                      : d.tonnage < 90 ? 1.0f
                                                                                       : 2.0f));
    EXPECT_LE(mascs, 1);
    EXPECT_EQ(d.masc_fitted ? 1 : 0, mascs);
    if (d.lam_tons > 0) {
        EXPECT_GT(d.jump_mp, 0);
        EXPECT_FLOAT_EQ(d.lam_tons, static_cast<float>(d.tonnage) / 10.0f);
    }

    const int locations = d.head_armor + d.center_torso_armor + d.center_torso_rear_armor +
                          d.right_torso_armor + d.right_torso_rear_armor + d.left_torso_armor +
                          d.left_torso_rear_armor + d.right_arm_armor + d.left_arm_armor +
                          d.right_leg_armor + d.left_leg_armor;
    EXPECT_EQ(locations, std::nearbyint(std::min(d.armor_factor, d.max_armor)));
    EXPECT_FLOAT_EQ(
        d.armor_factor,
        std::floor(d.armor_tons * armor_multiplier_of(d.armor_type, d.tech_base) * 16.0f));
    EXPECT_EQ(d.right_torso_armor, d.left_torso_armor);
    EXPECT_EQ(d.right_arm_armor, d.left_arm_armor);
    EXPECT_EQ(d.right_leg_armor, d.left_leg_armor);
}

class RandomSession {
  public:
    RandomSession(forms::ScriptedBackend& backend, DesignState& design, unsigned seed)
        : backend_(backend), design_(design), random_(seed) {}

    // Looks at the form on the screen and queues what a user might do there, then comes
    // back for the next form.
    void step() {
        const std::string form = form_on_screen();
        ASSERT_FALSE(form.empty()) << backend_.snapshot();
        ++seen[form];
        if (form == "MECH STAT'S") {
            expect_books_balance(design_);
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "after " << commands_ << " commands\n" << backend_.snapshot();
                return;  // the script ends here
            }
            main_menu();
        } else if (form == "FOUNDRY") {
            backend_.key(Key::Enter);
        } else if (form == "WEIGHT" || form == "SELECT SPEED" || form == "HEAT SINKS" ||
                   form == "JUMP JETS" || form == "ARMOR TONNAGE") {
            move_scroll_bar_and_ok();
        } else if (form == "MAKE SELECTIONS") {
            make_selections();
        } else if (form == "ARMOR TYPE SELECT" || form == "WEAPONS SELECTION") {
            backend_.key(Key::Tab, pick(0, 1)).key(Key::Enter);
        } else if (form == "WEAPON EQUIPMENT LIST") {
            add_weapons();
        } else if (form == "REMOVE WEAPONS") {
            remove_weapons();
        } else if (form == "QUESTION") {  // keep the design, or start a new one
            static constexpr char32_t answers[] = {U'y', U'n', U'n', U'\x1b'};
            const char32_t answer = answers[pick(0, 3)];
            if (answer == U'\x1b')
                backend_.key(Key::Escape);
            else
                backend_.character(answer);
        } else if (form == "MESSAGE") {  // where the design was kept
            backend_.key(Key::Enter);
        } else {
            ADD_FAILURE() << "unexpected form " << form;
            return;
        }
        backend_.then([this] { step(); });
    }

    std::map<std::string, int> seen;

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::string form_on_screen() const {
        for (const char* caption :
             {"MECH STAT'S", "FOUNDRY", "WEIGHT", "MAKE SELECTIONS", "SELECT SPEED", "HEAT SINKS",
              "JUMP JETS", "ARMOR TYPE SELECT", "ARMOR TONNAGE", "WEAPONS SELECTION",
              "WEAPON EQUIPMENT LIST", "REMOVE WEAPONS", "QUESTION", "MESSAGE"})
            if (backend_.find(std::string("═ ") + caption + " ═").first >= 0) return caption;
        return {};
    }

    void main_menu() {
        ++commands_;
        if (commands_ > total_commands) {  // Exit
            backend_.key(Key::F10).key(Key::Right, 3).key(Key::Enter);
            return;
        }
        const int choice = pick(0, 99);
        if (choice < 2) {  // Restart
            backend_.key(Key::F10).key(Key::Right, 2).key(Key::Enter);
        } else if (choice < 4) {  // Print
            backend_.key(Key::F10).key(Key::Right).key(Key::Enter);
        } else {
            static constexpr char32_t entries[] = {U'a', U'h', U'j', U'l', U'w', U'w', U'w'};
            backend_.character(U'b', true).character(entries[pick(0, 6)]);
        }
    }

    // The scroll bar has the focus when these forms open, OK comes next.
    void move_scroll_bar_and_ok() {
        static constexpr Key moves[] = {Key::Right,    Key::Right, Key::Left, Key::PageUp,
                                        Key::PageDown, Key::Home,  Key::End};
        const int count = pick(0, 6);
        for (int i = 0; i < count; ++i) backend_.key(moves[pick(0, 6)], pick(1, 4));
        backend_.key(Key::Tab).key(Key::Enter);
    }

    // Clicks a few of the selection buttons, then CONTINUE.
    void make_selections() {
        struct At {
            int row, col;
        };
        static constexpr At buttons[] = {{1, 1}, {1, 18}, {1, 41}, {1, 58},
                                         {7, 1}, {7, 39}, {10, 1}, {10, 39}};
        const int clicks = pick(0, 5);
        for (int i = 0; i < clicks; ++i) {
            const At at = buttons[pick(0, 7)];
            backend_.click(2 + 1 + at.row + 1, 1 + 1 + at.col + 3);
        }
        backend_.click(2 + 1 + 16 + 1, 1 + 1 + 32 + 3);
    }

    void add_weapons() {
        const int picks = pick(0, 6);
        bool on_list = true;
        if (pick(0, 9) == 0) {  // ADD at once: the first entry
            backend_.key(Key::Tab).key(Key::Enter);
            on_list = false;
        }
        for (int i = 0; i < picks; ++i) {
            int item = pick(1, design_.catalog_count);
            if (pick(0, 3) == 0)
                item = design_.tech_base == foundry::TechBase::Clan ? pick(38, 39) : 35;
            if (!on_list) backend_.key(Key::BackTab);
            backend_.key(Key::Home).key(Key::Down, item - 1).key(Key::Tab);
            backend_.key(Key::Enter, pick(1, 3));
            on_list = false;
        }
        backend_.key(Key::Tab, on_list ? 2 : 1).key(Key::Enter);
    }

    // By keys and by clicks; the list is rebuilt whenever it takes the focus.
    void remove_weapons() {
        constexpr int remove_row = 3 + 1 + 15 + 1, remove_col = 12 + 1 + 39 + 5;
        constexpr int exit_row = 3 + 1 + 15 + 1, exit_col = 12 + 1 + 25 + 5;
        constexpr int entry_row = 3 + 1 + 2 + 1, entry_col = 12 + 1 + 6 + 3;
        const int removals = pick(0, 4);
        bool on_list = true;
        for (int i = 0; i < removals; ++i) {
            const int entry = pick(0, 10);
            if (pick(0, 1) == 0) {
                backend_.click(entry_row + entry, entry_col).click(remove_row, remove_col);
            } else {
                if (!on_list) backend_.key(Key::BackTab);
                backend_.key(Key::Down, entry + 1).key(Key::Tab).key(Key::Enter);
            }
            on_list = false;
        }
        if (pick(0, 9) == 0) backend_.click(remove_row, remove_col);  // nothing selected
        backend_.click(exit_row, exit_col);
    }

    static constexpr int total_commands = 2000;
    forms::ScriptedBackend& backend_;
    DesignState& design_;
    std::mt19937 random_;
    int commands_ = 0;
};

TEST(RandomSession, EveryChoiceKeepsTheBooksBalanced) {
    test_support::TempDir dir;
    dir.copy_data_files();
    forms::ScriptedBackend backend;
    test_support::FakePrinter printer;
    printer.takes_print_file = true;
    printer.while_running = [&printer] {
        EXPECT_EQ(printer.programs.back(), "recsheet");
        EXPECT_FALSE(printer.print_file.empty());
    };
    forms::Ui ui(backend);
    static DesignState design;  // one for the whole run, as in the program
    RandomSession session(backend, design, 20240611);
    backend.then([&] { session.step(); });
    bool exited = false;
    try {
        run_program(ui, design, nullptr, printer.printer());
    } catch (const forms::ProgramExit&) {
        exited = true;
    } catch (const forms::ScriptEnded&) {
    }
    EXPECT_TRUE(exited) << "the session stopped early:\n" << backend.snapshot();
    for (const char* form : {"WEIGHT", "MAKE SELECTIONS", "SELECT SPEED", "HEAT SINKS", "JUMP JETS",
                             "ARMOR TYPE SELECT", "ARMOR TONNAGE", "WEAPONS SELECTION",
                             "WEAPON EQUIPMENT LIST", "REMOVE WEAPONS"}) {
        SCOPED_TRACE(form);
        EXPECT_GT(session.seen[form], 20);
    }
    EXPECT_FALSE(printer.programs.empty());
}

}  // namespace
}  // namespace foundry
