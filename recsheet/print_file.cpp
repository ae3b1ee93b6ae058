#include "recsheet/print_file.hpp"

#include <cmath>
#include <limits>

#include "platform/fatal_error.hpp"
#include "platform/item_reader.hpp"

namespace recsheet {

namespace {

// Reads items as the kind the line table gives them.
class TypedReader {
  public:
    explicit TypedReader(platform::ItemReader reader) : reader_(std::move(reader)) {}

    std::string text() { return reader_.read_text(); }

    // Stored into an int16 by the usual rule: nearest, halves to even.
    std::int16_t int16() {
        const double value = std::nearbyint(reader_.read_number());
        if (value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max())
            throw out_of_range();
        return static_cast<std::int16_t>(value);
    }

    float single() {
        const double value = reader_.read_number();
        if (std::fabs(value) > std::numeric_limits<float>::max()) throw out_of_range();
        return static_cast<float>(value);
    }

    double real() { return reader_.read_number(); }

  private:
    // A number too large for its kind cannot be held, so the reading stops there.
    platform::FatalError out_of_range() const {
        return platform::FatalError("Overflow in " + reader_.name() + ", line " +
                                    std::to_string(reader_.line()));
    }

    platform::ItemReader reader_;
};

}  // namespace

PrintFile read_print_file(const std::filesystem::path& path) {
    TypedReader in(platform::ItemReader::open(path, "PRINT.FIL"));
    PrintFile f;
    f.tech_base = in.text();
    f.tonnage = in.int16();
    f.structure_type = in.text();
    f.structure_tons = in.single();
    f.engine_type = in.text();
    f.engine_rating = in.single();
    f.engine_tons = in.single();
    f.walk_mp = in.int16();
    f.run_mp = in.single();
    f.jump_mp = in.int16();
    f.jump_jet_tons = in.single();
    f.masc_fitted = in.int16();
    f.lam_tons = in.single();
    f.heat_sink_type = in.text();
    f.heat_sinks = in.int16();
    f.extra_heat_sinks = in.int16();
    f.heat_dissipation = in.int16();
    f.gyro_tons = in.single();
    f.cockpit_tons = in.int16();
    f.lam_tons = in.single();
    f.armor_factor = in.single();
    f.armor_tons = in.single();
    f.armor_type = in.text();
    f.head_structure = in.single();
    f.head_armor = in.int16();
    f.center_torso_structure = in.single();
    f.center_torso_armor = in.int16();
    f.center_torso_rear_armor = in.int16();
    f.side_torso_structure = in.single();
    f.right_torso_armor = in.int16();
    f.right_torso_rear_armor = in.int16();
    f.arm_structure = in.single();
    f.right_arm_armor = in.int16();
    f.leg_structure = in.single();
    f.right_leg_armor = in.int16();
    f.tonnage_remaining = in.single();
    f.structure_crits = in.int16();
    f.engine_crits = in.int16();
    f.armor_crits = in.int16();
    f.crits_remaining = in.int16();
    f.weapon_damage = in.int16();
    f.weapon_heat = in.int16();
    f.combat_value = in.int16();
    f.construction_cost = in.real();
    for (int slot = 1; slot <= slot_count; ++slot) {
        std::string name = in.text();
        if (name == "END") name.clear();
        f.slot_names[slot] = std::move(name);
        for (int attribute = 1; attribute <= slot_attributes; ++attribute)
            f.slot_values[slot][attribute] = in.single();
    }
    return f;
}

}  // namespace recsheet
