/*
 * Checks the itemized account of a design: tons, slots, construction cost, combat value and armor,
 * first as rows of names and amounts and then as lines of text. Each test fills the design of the
 * fixture, derives the breakdown from its figures and compares the amounts as strings, so number
 * format counts as much as value. The sums are reached by position, in the order tons, slots,
 * cost, value, and a change of that order breaks these tests.
 */
#include "foundry/rules/breakdown.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/design_fixture.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using test_support::SampleDesign;

// GoogleTest builds a new fixture for each test, so no design or directory carries over. A test
// must fill the design before it calls of_design, which takes the figures as they stand at that
// moment.
struct BreakdownOf : ::testing::Test {
    BreakdownOf() { dir.copy_data_files(); }
    Breakdown of_design() const {
        return breakdown_of(design_figures(design), design.chosen.tonnage);
    }
    test_support::TempDir dir;
    DesignState design;
};

using Rows = std::vector<std::pair<std::string, std::string>>;

// Comparing whole vectors of pairs checks the order and number of the rows along with their text.
Rows rows_of(const BreakdownSum& sum) {
    Rows rows;
    for (const BreakdownRow& row : sum.rows) rows.emplace_back(row.name, row.amount);
    return rows;
}

// 50 tons, Inner Sphere, standard engine of rating 250 (gyro 3 tons), ten single heat sinks,
// 8 tons of standard armor: the engine's third is dropped by the rounding, the weight factor
// leaves a half.
TEST_F(BreakdownOf, TheCostsWorkedExampleTermByTerm) {
    SampleDesign(design, 50, test_support::sphere_standard_single)
        .speed(5)
        .armor(ArmorType::Standard, 16);
    const Breakdown b = of_design();
    const BreakdownSum& cost = b.sums[2];
    EXPECT_EQ(cost.title, "CONSTRUCTION COST");
    EXPECT_EQ(cost.total, "3468499.5");
    // The parts add up to 2312333 1/3. The rounding row takes off the third, and the weight factor
    // row holds what multiplying by 1.5 adds: 2312333 x 0.5 = 1156166.5. The last digits of the
    // rounding row come from the spacing of doubles near 2.3 million. Heat sinks stay listed at 0,
    // unlike parts without slots in the slot sum.
    EXPECT_EQ(rows_of(cost), (Rows{{"cockpit", "200000"},
                                   {"life support", "50000"},
                                   {"sensors", "100000"},
                                   {"musculature", "100000"},
                                   {"internal structure", "20000"},
                                   {"actuators", "29000"},
                                   {"engine", "833333.333333333"},
                                   {"gyro", "900000"},
                                   {"heat sinks", "0"},
                                   {"armor", "80000"},
                                   {"rounding", "-.333333333488554"},
                                   {"weight factor", "1156166.5"}}));
}

// 20 tons, Inner Sphere, standard engine, ten single heat sinks: 600 + P + A, P the
// structure points of 20 tons, A the armor points.
TEST_F(BreakdownOf, TheCombatValuesWorkedExampleTermByTerm) {
    SampleDesign(design, 20, test_support::sphere_standard_single)
        .speed(3)
        .armor(ArmorType::Standard, 4);
    const Breakdown b = of_design();
    const BreakdownSum& value = b.sums[3];
    EXPECT_EQ(value.title, "COMBAT VALUE");
    // The rows other than structure points and armor add up to the fixed 600; the armor is 4 half
    // tons at 8 points each.
    EXPECT_EQ(rows_of(value), (Rows{{"base", "40"},
                                    {"cockpit", "20"},
                                    {"life support", "40"},
                                    {"sensors", "40"},
                                    {"structure points", "33"},
                                    {"actuators", "160"},
                                    {"engine", "60"},
                                    {"gyro", "40"},
                                    {"heat sinks", "200"},
                                    {"armor", "32"}}));
    EXPECT_EQ(value.total, std::to_string(600 + 33 + 32));
}

// A 25-ton mech whose 96 points bought pass the 89 it can carry: the armor section says so,
// and where the 89 went.
TEST_F(BreakdownOf, ArmorBoughtPastTheMaximumShowsWhatWasPlaced) {
    SampleDesign(design, 25, test_support::clan_xl_endo).speed(2).armor(ArmorType::Standard, 12);
    const Breakdown b = of_design();
    EXPECT_EQ(b.armor_bought, "96");
    EXPECT_EQ(b.armor_maximum, "89");
    EXPECT_EQ(b.armor_placed, "89");
    int placed = 0;
    // Amounts are text and must be read back as numbers before they can be added.
    for (const BreakdownRow& location : b.armor_locations) placed += std::stoi(location.amount);
    EXPECT_EQ(placed, 89);
    EXPECT_EQ(b.armor_locations.size(), 11u);
    EXPECT_EQ(b.armor_locations.front().name, "head");
}

TEST_F(BreakdownOf, TonsAndSlotsListThePartsAndWhatIsLeft) {
    test_support::make_full_sphere_design(design);
    const Breakdown b = of_design();
    const BreakdownSum& tons = b.sums[0];
    EXPECT_EQ(tons.total, "55");
    EXPECT_EQ(tons.left, "7.5");
    // The fixed parts, then the mounted items in their order.
    ASSERT_EQ(tons.rows.size(), 12u);
    // Eight fixed parts fill rows 0 to 7 and four items rows 8 to 11. The count is asserted first,
    // since indexing past the end of a vector is undefined.
    EXPECT_EQ(tons.rows[0].name, "structure");
    EXPECT_EQ(tons.rows[7].name, "LAM conversion");
    EXPECT_EQ(tons.rows[7].amount, "5.5");
    EXPECT_EQ(tons.rows[8].name, "SMALL LASER");
    EXPECT_EQ(tons.rows[11].name, "LRM 10");
    const BreakdownSum& slots = b.sums[1];
    EXPECT_EQ(slots.total, "51");
    EXPECT_EQ(slots.left, "3");
    // Only what takes slots: the gyro, the cockpit and the LAM conversion take none.
    for (const BreakdownRow& row : slots.rows) {
        EXPECT_NE(row.name, "gyro");
        EXPECT_NE(row.name, "LAM conversion");
        // Catches any other part without slots, whatever its name.
        EXPECT_NE(row.amount, "0") << row.name;
    }
    EXPECT_EQ(b.sums[3].total, "3116");
}

TEST_F(BreakdownOf, LinesFitTheirWidthWithAmountsAtTheRightEdge) {
    test_support::make_full_sphere_design(design);
    const std::vector<std::string> lines = breakdown_lines(of_design());
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), static_cast<std::size_t>(breakdown_width)) << line;
        // Indented lines and lines with a digit must fill the width exactly; only a line with
        // neither, such as a blank one, may be shorter.
        if (line.starts_with("  ") || line.find_first_of("0123456789") != std::string::npos) {
            EXPECT_EQ(line.size(), static_cast<std::size_t>(breakdown_width)) << line;
        }
    }
    // The padding follows from the width of 60: 4 characters of title, 54 spaces and 2 digits.
    EXPECT_EQ(lines[0], "TONS" + std::string(54, ' ') + "55");
    EXPECT_EQ(lines[1], "  structure" + std::string(45, ' ') + "2.75");
    // Searched for instead of indexed, because its place depends on how many rows come before it.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  left" + std::string(51, ' ') + "7.5"),
              lines.end());
    EXPECT_EQ(lines.back(), "  heat dissipation" + std::string(40, ' ') + "13");
}

}  // namespace
}  // namespace foundry
