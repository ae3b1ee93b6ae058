#include "foundry/main_screen/breakdown_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundry/flow/json_text.hpp"
#include "foundry/main_screen/main_menu.hpp"
#include "support/design_fixture.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;

struct BreakdownForm : ::testing::Test {
    BreakdownForm() {
        dir.copy_data_files();
        test_support::make_full_sphere_design(design);
    }
    // Whether the screen shows `text` anywhere.
    bool shows(const std::string& text) const {
        return backend.snapshot().find(text) != std::string::npos;
    }
    test_support::TempDir dir;
    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

// x on the main screen opens the breakdown over it; the list scrolls through every section
// and Escape (or CLOSE) puts it away, the main screen as it was.
TEST_F(BreakdownForm, OpensOnXScrollsAndCloses) {
    std::string main_screen;
    backend.then([&] { main_screen = backend.snapshot(); });
    backend.character(U'x');
    backend.then([&] {
        EXPECT_EQ(test_support::compare_golden("screens/breakdown.txt", backend.snapshot()), "");
        EXPECT_FALSE(shows("ARMOR POINTS"));
    });
    backend.key(Key::PageDown, 3);
    backend.then([&] {
        EXPECT_TRUE(shows("COMBAT VALUE"));
        EXPECT_FALSE(shows("TONS "));
    });
    backend.key(Key::End);
    backend.then([&] {
        EXPECT_TRUE(shows("heat dissipation"));
        EXPECT_TRUE(shows("WHERE THE FIGURES COME FROM"));
    });
    backend.key(Key::Escape);
    backend.then([&] { EXPECT_EQ(backend.snapshot(), main_screen); });
    backend.character(U'X').key(Key::Tab).key(Key::Enter);  // CLOSE
    backend.then([&] { EXPECT_EQ(backend.snapshot(), main_screen); });
    backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);  // Restart
    EXPECT_EQ(show_main_menu(ui, design), MainMenuCommand::Restart);
    EXPECT_EQ(backend.bells(), 0);
}

// The main screen's help lists the key.
TEST_F(BreakdownForm, TheMainScreensHelpNamesTheKey) {
    backend.key(Key::F1);
    backend.then([&] {
        EXPECT_TRUE(shows("where the figures come from, part by part")) << backend.snapshot();
    });
    backend.key(Key::Escape);
    backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);
    show_main_menu(ui, design);
}

// The help of the breakdown itself: its list keys and Escape.
TEST_F(BreakdownForm, ItsHelpNamesItsKeys) {
    backend.key(Key::F1);
    backend.then([&] {
        EXPECT_TRUE(shows("page through the list"));
        EXPECT_TRUE(shows("close the breakdown"));
    });
    backend.key(Key::Escape).key(Key::Escape);
    show_breakdown(ui, breakdown_of(design_figures(design), design.chosen.tonnage));
}

// A figure's text as a reader of numbers takes it (8.3D-02 is 0.083).
double number_of(const std::string& text) {
    return std::stod(plain_number(text).value());
}

// The rows of `sum` added up, and what is left with them.
double added_up(const BreakdownSum& sum) {
    double total = sum.left ? number_of(*sum.left) : 0;
    for (const BreakdownRow& row : sum.rows) total += number_of(row.amount);
    return total;
}

// For random designs each section's total is the figure the main screen shows, what is left
// is the tons and slots it shows left, and the rows add up to it.
TEST_F(BreakdownForm, RandomDesignsAddUpToTheMainScreensFigures) {
    std::mt19937 random(20270102);
    for (int round = 0; round < 150; ++round) {
        const std::string made = test_support::make_random_design(design, random);
        SCOPED_TRACE(made + ", round " + std::to_string(round));
        const Breakdown b = breakdown_of(design_figures(design), design.chosen.tonnage);
        const auto& tons = b.sums.at(0);
        const auto& slots = b.sums.at(1);
        const auto& cost = b.sums.at(2);
        const auto& value = b.sums.at(3);
        backend.then([&] {
            // A field of the main screen against a figure, as the field shows it: a blank in
            // place of the sign of a number that is not negative.
            const auto shows = [&](int row, int col, int width, const std::string& figure) {
                EXPECT_EQ(
                    test_support::main_screen_text(backend.screen(), row, col, width),
                    test_support::as_shown(figure.starts_with('-') ? figure : " " + figure, width));
            };
            // The tonnage alone stands without a blank before it.
            EXPECT_EQ(test_support::main_screen_text(backend.screen(), 1, 30, 7),
                      test_support::as_shown(tons.total, 7));
            shows(14, 30, 7, *tons.left);
            shows(15, 21, 7, *slots.left);
            shows(16, 21, 10, value.total);
            shows(17, 22, 10, cost.total);
            shows(13, 21, 7, b.armor_bought);
            shows(9, 21, 7, b.heat_dissipation);
        });
        backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);
        show_main_menu(ui, design);
        EXPECT_NEAR(added_up(tons), number_of(tons.total), 1e-4);
        EXPECT_EQ(added_up(slots), number_of(slots.total));
        // The terms as 15 significant digits.
        EXPECT_NEAR(added_up(cost), number_of(cost.total), 1e-8 * number_of(cost.total));
        EXPECT_EQ(added_up(value), number_of(value.total));
        double placed = 0;
        for (const BreakdownRow& location : b.armor_locations) placed += number_of(location.amount);
        EXPECT_EQ(placed, number_of(b.armor_placed));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace foundry
