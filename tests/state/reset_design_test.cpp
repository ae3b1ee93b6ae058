#include <gtest/gtest.h>

#include "foundry/state/design_state.hpp"

namespace {

using foundry::DesignState;

// A 55-ton design with its speed chosen, tables whose column 3 is 55 tons (91 structure
// points) and mounted items.
DesignState used_design() {
    DesignState d;
    d.chosen.tonnage = 55;
    d.chosen.technology_chosen = true;
    d.chosen.tech_base = foundry::TechBase::InnerSphere;
    d.chosen.walk_mp = 5;
    d.chosen.engine_table_tons = 15.5f;
    d.chosen.armor_type = foundry::ArmorType::FerroFibrous;
    d.chosen.armor_half_tons = 21;
    d.chosen.masc_fitted = true;
    for (int slot = 1; slot <= 3; ++slot) {
        d.chosen.mounted_names[slot] = "LRM 10";
        d.chosen.mounted_values[slot] = {2, 2, 2, 2, 2, 2, 2};
    }
    d.tables.structure_table[3] = {55, 18, 13, 13, 9, 9, 13, 13, 3};
    d.tables.catalog_count = 67;
    d.tables.catalog_names[1] = "MEDIUM LASER";
    d.carried = {9.5f, 7, 99};
    return d;
}

// Fresh choices and tables; the speed's engine weight and the structure column go on to
// the next design.
TEST(ResetDesign, StartsAfreshButForWhatTheDesignCarriesOver) {
    DesignState d = used_design();
    foundry::reset_design(d);
    EXPECT_TRUE(d.chosen == foundry::Choices{});
    EXPECT_TRUE(d.tables == foundry::LoadedTables{});
    EXPECT_EQ(d.carried, (foundry::Carried{15.5f, 3, 2 * 91 + 3}));
}

// A design without a speed (its set-up not ended), or with a tonnage its table does not
// list, carries on what it was given.
TEST(ResetDesign, CarriesOnWhatTheDesignDidNotReplace) {
    DesignState no_speed = used_design();
    no_speed.chosen.walk_mp = 0;
    foundry::reset_design(no_speed);
    EXPECT_EQ(no_speed.carried, (foundry::Carried{9.5f, 7, 99}));

    DesignState unlisted = used_design();
    unlisted.chosen.tonnage = 45;
    foundry::reset_design(unlisted);
    EXPECT_EQ(unlisted.carried, (foundry::Carried{15.5f, 7, 99}));

    DesignState twice = used_design();
    foundry::reset_design(twice);
    foundry::reset_design(twice);
    EXPECT_EQ(twice.carried, (foundry::Carried{15.5f, 3, 185}));
}

}  // namespace
