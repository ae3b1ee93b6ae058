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
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "support/fake_printer.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

// Slots are numbered from 1 and filled without gaps, so the first free slot tells the count: free
// slot 4 means three items mounted. A result of 0 from first_free_slot is read as a full list.
int mounted_count(const DesignState& d) {
    const int free = first_free_slot(d.chosen);
    return free == 0 ? mounted_slots : free - 1;
}

// Recomputes weight and slots from the choices and mounted items, then compares them with what
// design_figures reports. Engine, gyro, armor slots and heat sink slots are taken from the figures
// themselves, so an error in those would not show in the sums.
void expect_books_balance(const DesignState& d) {
    const Choices& c = d.chosen;
    const DesignFigures f = design_figures(d);
    // Tons for each jet by design weight: three jets on 55 tons take 1.5 tons, on 60 tons 3 and on
    // 90 tons 6.
    const float jet_weight = c.tonnage < 60 ? 0.5f : c.tonnage < 90 ? 1.0f : 2.0f;
    const float structure = static_cast<float>(c.tonnage) /
                            (c.structure_type == StructureType::Standard ? 10.0f : 20.0f);
    const float lam = c.lam_conversion ? static_cast<float>(c.tonnage) / 10.0f : 0.0f;
    // Only the extra heat sinks are charged, one ton each; the first ten weigh nothing here. Armor
    // is chosen in half tons, so 7 stands for 3.5 tons.
    float tons = static_cast<float>(c.tonnage) - structure - f.part(FixedPart::Engine).tons -
                 f.part(FixedPart::Gyro).tons - 3.0f - static_cast<float>(c.extra_heat_sinks) -
                 static_cast<float>(c.jump_mp) * jet_weight -
                 static_cast<float>(c.armor_half_tons) / 2.0f - lam;
    const int structure_slots = c.structure_type == StructureType::Standard ? 0
                                : c.tech_base == TechBase::Clan             ? 7
                                                                            : 14;
    float crits = 51.0f - static_cast<float>(structure_slots + f.part(FixedPart::Engine).slots +
                                             f.part(FixedPart::Armor).slots + c.jump_mp +
                                             f.part(FixedPart::HeatSinks).slots);
    int mascs = 0;
    const int mounted = mounted_count(d);
    // Walks the free slots as well, since an item removed from the middle must close the gap and
    // leave no name or value behind at the end.
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        const ItemValues& values = c.mounted_values[slot];
        if (slot > mounted) {
            EXPECT_TRUE(c.mounted_names[slot].empty()) << "slot " << slot << " after a free one";
            for (int a = 1; a <= item_attributes; ++a)
                EXPECT_EQ(values.column(a), 0) << "free slot " << slot << " attribute " << a;
            continue;
        }
        tons -= values[foundry::Attribute::Tons];
        crits -= values[foundry::Attribute::Crits];
        // Names are stored padded with blanks, and the comparison needs the same padding to match.
        if (c.mounted_names[slot] == "MASC              ") ++mascs;
    }
    // The sums are taken in another order than in the figures, so float rounding may differ
    // slightly; hence the tolerance.
    EXPECT_NEAR(f.tons_left, tons, 1e-3);
    EXPECT_NEAR(f.slots_left, crits, 1e-3);
    // Every weight is bounded by what is left (the armor type charges its slots unasked).
    EXPECT_GE(f.tons_left, 0);

    EXPECT_EQ(f.heat_sinks, 10 + c.extra_heat_sinks);
    // For example, walking 4 at 55 tons needs a rating of 220.
    EXPECT_FLOAT_EQ(f.engine_rating, static_cast<float>(c.walk_mp * c.tonnage));
    EXPECT_LE(mascs, 1);
    // The flag and the list must agree both ways: removing the item has to clear the flag, or it
    // could not be fitted again.
    EXPECT_EQ(c.masc_fitted ? 1 : 0, mascs);
    if (c.lam_conversion) {
        EXPECT_GT(c.jump_mp, 0);
    }

    using enum ArmorLocation;
    const ArmorSpread& armor = f.armor.by_location;
    // Points beyond the design's maximum are not spread over the locations, though armor_factor
    // itself may exceed it.
    EXPECT_EQ(armor.total(), std::nearbyint(std::min(f.armor_factor, f.max_armor)));
    // Fractions of a point are dropped. With a multiplier of 1, 3.5 tons give 56 points.
    EXPECT_FLOAT_EQ(
        f.armor_factor,
        std::floor(f.armor_tons * armor_multiplier_of(c.armor_type, c.tech_base) * 16.0f));
    EXPECT_EQ(armor[RightTorso], armor[LeftTorso]);
    EXPECT_EQ(armor[RightArm], armor[LeftArm]);
    EXPECT_EQ(armor[RightLeg], armor[LeftLeg]);

    // The parts and the terms add up to the figures.
    double cost = 0;
    // The sum is compared exactly, so a total that adds the same terms in another order could fail
    // here on rounding alone.
    for (const Term& term : f.cost_terms) cost += term.amount;
    EXPECT_EQ(cost, f.construction_cost);
    double value = 0;
    for (const Term& term : f.value_terms) value += term.amount;
    EXPECT_EQ(value, f.combat_value);
    float tons_left = static_cast<float>(c.tonnage);
    for (const Part& part : f.parts) tons_left -= part.tons;
    EXPECT_EQ(tons_left, f.tons_left);
}

// Drives the program from inside its own script: each step reads the screen, queues input for that
// form and queues the next step behind it. The backend and design are only referenced, and the
// queued callbacks hold this object, so all three must outlive the run.
class RandomSession {
  public:
    // The seed fixes the sequence of picks, so a failure can be repeated. Adding, removing or
    // reordering a pick changes everything the session does after it.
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
            // HasFailure covers the whole test, so any earlier failure stops the session here too.
            // The command count and screen then show the first bad state, not a later one.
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
            // Zero or one Tab before Enter takes the first or the second button.
            backend_.key(Key::Tab, pick(0, 1)).key(Key::Enter);
        } else if (form == "WEAPON EQUIPMENT LIST") {
            add_weapons();
        } else if (form == "REMOVE WEAPONS") {
            remove_weapons();
        } else if (form == "QUESTION") {  // keep the design, or start a new one
            static constexpr char32_t answers[] = {U'y', U'n', U'n', U'\x1b'};
            // No is listed twice, so it comes up half the time, Yes and Escape a quarter each.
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
        // Queued last, so it runs only after the input above has been consumed and the next form
        // is up. Once Exit has thrown, it never runs.
        backend_.then([this] { step(); });
    }

    // Visits by caption; looking up a form that never appeared gives 0.
    std::map<std::string, int> seen;

  private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // The caption is matched together with its frame, so the same word inside a form does not
    // count. An empty result makes step fail.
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
        // The count stays past the limit, so if the question on leaving is answered with Escape,
        // the next visit to the main screen chooses Exit again.
        if (commands_ > total_commands) {  // Exit
            backend_.key(Key::F10).key(Key::Right, 3).key(Key::Enter);
            return;
        }
        // Two in a hundred restart and two print; the rest open a build form, with weapons three
        // times as likely as any other entry.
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
        // Zero moves is a case of its own: OK is pressed on the value the form opened with.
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
            // Button positions are relative to the form; the added numbers turn them into screen
            // cells inside the button. {1, 18} is clicked at row 5, column 23.
            backend_.click(2 + 1 + at.row + 1, 1 + 1 + at.col + 3);
        }
        backend_.click(2 + 1 + 16 + 1, 1 + 1 + 32 + 3);
    }

    void add_weapons() {
        const int picks = pick(0, 6);
        // Tracks the focus, which goes from the list to ADD to EXIT. It decides whether BackTab is
        // needed to get back to the list and whether EXIT is one Tab away or two.
        bool on_list = true;
        if (pick(0, 9) == 0) {  // ADD at once: the first entry
            backend_.key(Key::Tab).key(Key::Enter);
            on_list = false;
        }
        for (int i = 0; i < picks; ++i) {
            int item = pick(1, design_.tables.catalog_count);
            // A quarter of the picks are steered to fixed positions, for Clan the MASC and the
            // targeting computer, so their special rules are met often and not just by chance.
            if (pick(0, 3) == 0)
                item = design_.chosen.tech_base == foundry::TechBase::Clan ? pick(38, 39) : 35;
            if (!on_list) backend_.key(Key::BackTab);
            // Home first, because the list may still stand on the previous pick; position 5 is
            // then four Downs away.
            backend_.key(Key::Home).key(Key::Down, item - 1).key(Key::Tab);
            backend_.key(Key::Enter, pick(1, 3));
            on_list = false;
        }
        backend_.key(Key::Tab, on_list ? 2 : 1).key(Key::Enter);
    }

    // By keys and by clicks; the list is rebuilt whenever it takes the focus.
    void remove_weapons() {
        // Screen cells, built up like the clicks in make_selections: REMOVE is at row 20, column
        // 57, EXIT at row 20, column 43, and the first entry at row 7, column 22.
        constexpr int remove_row = 3 + 1 + 15 + 1, remove_col = 12 + 1 + 39 + 5;
        constexpr int exit_row = 3 + 1 + 15 + 1, exit_col = 12 + 1 + 25 + 5;
        constexpr int entry_row = 3 + 1 + 2 + 1, entry_col = 12 + 1 + 6 + 3;
        const int removals = pick(0, 4);
        bool on_list = true;
        for (int i = 0; i < removals; ++i) {
            // May point past the last mounted item, so removing with no such entry is tried as
            // well.
            const int entry = pick(0, 10);
            if (pick(0, 1) == 0) {
                backend_.click(entry_row + entry, entry_col).click(remove_row, remove_col);
            } else {
                if (!on_list) backend_.key(Key::BackTab);
                // The rebuilt list starts with nothing selected, so the first Down reaches the
                // first entry; entry 0 therefore needs one.
                backend_.key(Key::Down, entry + 1).key(Key::Tab).key(Key::Enter);
            }
            on_list = false;
        }
        if (pick(0, 9) == 0) backend_.click(remove_row, remove_col);  // nothing selected
        // Clicked, not tabbed to, so it works wherever the removals left the focus.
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
    // Checked while the print program runs, when the print file must already be written.
    printer.while_running = [&printer] {
        EXPECT_EQ(printer.programs.back(), "recsheet");
        EXPECT_FALSE(printer.print_file.empty());
    };
    forms::Ui ui(backend);
    static DesignState design;  // one for the whole run, as in the program
    RandomSession session(backend, design, 20240611);
    // Must be queued before run_program, which takes all its input from the script and leaves only
    // by an exception.
    backend.then([&] { session.step(); });
    bool exited = false;
    try {
        // No design file is passed, so Exit and Restart offer to keep a changed design, which
        // brings up the QUESTION and MESSAGE forms.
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
        // Guards against a session that passes without testing much, for example when a moved
        // button or changed key keeps a form from opening.
        EXPECT_GT(session.seen[form], 20);
    }
    EXPECT_FALSE(printer.programs.empty());
}

}  // namespace
}  // namespace foundry
