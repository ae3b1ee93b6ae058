/*
 * Composes one printed page as a single string from the values of a PrintFile. print_sheet works
 * from the top line to the bottom, hands the values to fill_template in the order of the
 * template's fields, and lets Sheet append the result with its line end. Headings and blank lines
 * skip the filling. An exception over a value that cannot be printed leaves print_sheet before it
 * returns, so the caller never holds half a page.
 */
#include "recsheet/record_sheet.hpp"

#include <limits>

#include "platform/fatal_error.hpp"
#include "recsheet/sheet_template.hpp"

namespace recsheet {

namespace {

// Gathers the page in text_. take() moves the string out, so it has to be the last call made on a
// sheet.
class Sheet {
  public:
    void line(std::string_view line_template, std::initializer_list<FieldValue> values) {
        text_ += fill_template(line_template, values);
        text_ += "\r\n";
    }
    void plain(std::string_view text) {
        text_ += text;
        text_ += "\r\n";
    }
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// The sheet's movement multiples are 16-bit products, as the values were held.
std::int16_t int16_product(int factor, std::int16_t value) {
    // The multiplication is done in int so that a result out of range is seen before it is
    // narrowed: 3 x 11000 = 33000 is above 32767 and throws.
    const int product = factor * value;
    if (product < std::numeric_limits<std::int16_t>::min() ||
        product > std::numeric_limits<std::int16_t>::max())
        throw platform::FatalError("Overflow: " + std::to_string(factor) + " x " +
                                   std::to_string(value) + " on the record sheet");
    return static_cast<std::int16_t>(product);
}

}  // namespace

std::string print_sheet(const PrintFile& f) {
    namespace L = sheet_lines;
    Sheet sheet;
    sheet.line(L::type, {f.tech_base});
    sheet.line(L::tonnage, {f.tonnage, f.tonnage});
    sheet.line(L::structure, {f.structure_type, f.structure_tons});
    sheet.line(L::engine, {f.engine_type, f.engine_rating, f.engine_tons});
    sheet.line(L::walking, {f.walk_mp});
    sheet.line(L::running, {f.run_mp});
    if (f.jump_mp > 0) sheet.line(L::jumping, {f.jump_mp, f.jump_jet_tons});
    if (f.masc_fitted == 1) sheet.line(L::masc, {int16_product(2, f.walk_mp)});
    if (f.lam_tons > 0) sheet.line(L::lam_jump, {int16_product(3, f.jump_mp)});
    sheet.line(L::heat_sinks, {f.heat_sink_type, f.heat_sinks, f.extra_heat_sinks});
    sheet.line(L::heat_displacement, {f.heat_dissipation});
    sheet.line(L::gyro, {f.gyro_tons});
    sheet.line(L::cockpit, {f.cockpit_tons});
    if (f.lam_tons > 0) sheet.line(L::lam_conversion, {f.lam_tons});
    sheet.plain("");
    sheet.line(L::armor_factor, {f.armor_factor, f.armor_tons});
    sheet.line(L::armor_type, {f.armor_type});
    sheet.plain(L::location_heading);
    sheet.line(L::head, {f.head_structure, f.head_armor});
    sheet.line(L::center_torso,
               {f.center_torso_structure, f.center_torso_armor, f.center_torso_rear_armor});
    sheet.line(L::side_torso,
               {f.side_torso_structure, f.right_torso_armor, f.right_torso_rear_armor});
    sheet.line(L::arm, {f.arm_structure, f.right_arm_armor});
    sheet.line(L::leg, {f.leg_structure, f.right_leg_armor});
    sheet.plain("");
    // The pod line needs both a CLAN base and tons left; a CLAN design with 0 left gets the
    // ordinary remaining line.
    if (f.tech_base == "CLAN" && f.tonnage_remaining > 0)
        sheet.line(L::pod_space, {f.tonnage_remaining});
    else
        sheet.line(L::tonnage_remaining, {f.tonnage_remaining});
    sheet.plain("");
    sheet.line(L::criticals, {f.structure_crits, f.engine_crits});
    sheet.line(L::criticals_left, {f.armor_crits, f.crits_remaining});
    sheet.line(L::weapon_totals, {f.weapon_damage, f.weapon_heat});
    sheet.plain("");
    sheet.line(L::combat_value, {f.combat_value});
    sheet.line(L::construction_cost, {f.construction_cost});
    sheet.plain("");
    sheet.plain(L::weapon_heading);
    // The table ends at the first free slot, whatever follows it.
    for (int slot = 1; slot <= slot_count && !f.slot_names[slot].empty(); ++slot) {
        const auto& v = f.slot_values[slot];
        // The indexes follow the template's columns: weight, crits and ammo come from v[7] to
        // v[9], heat and damage from v[1] and v[2], the ranges from v[4] to v[6].
        sheet.line(L::weapon_row,
                   {f.slot_names[slot], v[7], v[8], v[9], v[1], v[2], v[4], v[5], v[6]});
    }
    // plain() adds its CR LF here too, so the page's last bytes are form feed, CR, LF.
    sheet.plain("\f");
    return sheet.take();
}

}  // namespace recsheet
