/*
 * Gathers a design into a flat print record and writes that record as text. print_file_record runs
 * the figures pass once and copies choices, figures and mounted items into the record;
 * print_file_text then walks the layout table for the summary lines and adds a block of lines for
 * each slot. The layout table alone decides the order of the summary and which values share a
 * line, so filling the record and writing it can change separately.
 */
#include "foundry/sheet_export/print_file_export.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

namespace {

// Texts between quotes exactly as held (leading and trailing blanks included), numbers in
// their exchange form.
void append_item(std::string& line, std::string_view text) {
    // Nothing is escaped, so a quote inside the text would end it early; the catalog reader
    // refuses item names that contain one.
    line += '"';
    line += text;
    line += '"';
}
template <typename Number>
requires std::is_arithmetic_v<Number>
void append_item(std::string& line, Number value) {
    // The value's own type picks the exchange_text overload and with it the number of digits kept.
    // A plain int would be ambiguous between them, so record numbers need to be int16, float or
    // double.
    line += exchange_text(value);
}

}  // namespace

namespace layout = print_file;
// The record's slots are filled and written with the same slot numbers as the mounted list, so the
// two sizes have to agree.
static_assert(layout::slots == mounted_slots);

// The design as the record sheet shows it, every figure from one figures pass.
layout::Record print_file_record(const DesignState& design) {
    using enum ArmorLocation;
    const Choices& d = design.chosen;
    const DesignFigures figures = design_figures(design);
    const auto part = [&figures](FixedPart p) -> const Part& { return figures.part(p); };
    const ArmorSpread& armor = figures.armor.by_location;
    layout::Record r;
    r.tech_base = text_of(d.tech_base);
    r.tonnage = d.tonnage;
    r.structure_type = text_of(d.structure_type);
    r.structure_tons = part(FixedPart::Structure).tons;
    r.engine_type = text_of(d.engine_type);
    r.engine_rating = figures.engine_rating;
    r.engine_tons = part(FixedPart::Engine).tons;
    r.walk_mp = d.walk_mp;
    r.run_mp = figures.run_mp;
    r.jump_mp = d.jump_mp;
    r.jump_jet_tons = part(FixedPart::JumpJets).tons;
    // Written as a number, 1 or 0, since the file holds only quoted texts and numbers.
    r.masc_fitted = d.masc_fitted ? 1 : 0;
    r.lam_tons = part(FixedPart::LamConversion).tons;
    r.heat_sink_type = text_of(d.heat_sink_type);
    r.heat_sinks = figures.heat_sinks;
    r.extra_heat_sinks = d.extra_heat_sinks;
    r.heat_dissipation = figures.heat_dissipation;
    r.gyro_tons = part(FixedPart::Gyro).tons;
    r.cockpit_tons = cockpit_tons;
    r.armor_factor = figures.armor_factor;
    r.armor_tons = figures.armor_tons;
    r.armor_type = text_of(d.armor_type);
    const TonnageClass& structure =
        design.tables.structure_table[static_cast<std::size_t>(figures.tonnage_class)];
    r.head_structure = structure[StructureRow::Head];
    r.head_armor = armor[Head];
    r.center_torso_structure = structure[StructureRow::CenterTorso];
    r.center_torso_armor = armor[CenterTorso];
    r.center_torso_rear_armor = armor[CenterTorsoRear];
    // Side torsos, arms and legs each give one structure figure, and their armor is read from the
    // right-hand location only.
    r.side_torso_structure = structure[StructureRow::SideTorso];
    r.right_torso_armor = armor[RightTorso];
    r.right_torso_rear_armor = armor[RightTorsoRear];
    r.arm_structure = structure[StructureRow::Arm];
    r.right_arm_armor = armor[RightArm];
    r.leg_structure = structure[StructureRow::Leg];
    r.right_leg_armor = armor[RightLeg];
    r.tonnage_remaining = figures.tons_left;
    r.structure_crits = part(FixedPart::Structure).slots;
    r.engine_crits = part(FixedPart::Engine).slots;
    r.armor_crits = part(FixedPart::Armor).slots;
    r.crits_remaining = figures.slots_left;
    r.weapon_damage = figures.weapon_damage;
    r.weapon_heat = figures.weapon_heat;
    r.combat_value = figures.combat_value;
    r.construction_cost = figures.construction_cost;
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // A free slot's name stays empty in the record; the placeholder is put in when the text is
        // written.
        r.slot_names[s] = d.mounted_names[s];
        for (int column = 1; column <= layout::slot_attributes; ++column)
            r.slot_values[s][static_cast<std::size_t>(column)] = d.mounted_values[s].column(column);
    }
    return r;
}

// The record line by line, each line ended by CR LF.
std::string print_file_text(const layout::Record& r) {
    std::string text;
    int line = 0;
    for (const layout::Item& item : layout::summary) {
        if (item.line == line) {
            text += ',';
        } else {
            if (line != 0) text += "\r\n";
            line = item.line;
        }
        // Each layout item holds a pointer to a record member, and the member's type selects the
        // quoted or the numeric append_item.
        std::visit([&](auto member) { append_item(text, r.*member); }, item.member);
    }
    // The loop ends a line only when the next one begins, so the last summary line is ended here.
    text += "\r\n";
    for (int slot = 1; slot <= layout::slots; ++slot) {
        const std::string& name = r.slot_names[static_cast<std::size_t>(slot)];
        // Free slots are written in full too, a placeholder name and then their values, so each
        // slot takes 1 + slot_attributes lines and a reader can find a slot by counting.
        append_item(text, name.empty() ? layout::free_slot_name : std::string_view(name));
        text += "\r\n";
        for (int attribute = 1; attribute <= layout::slot_attributes; ++attribute) {
            append_item(
                text,
                r.slot_values[static_cast<std::size_t>(slot)][static_cast<std::size_t>(attribute)]);
            text += "\r\n";
        }
    }
    return text;
}

std::string print_file_text(const DesignState& design) {
    return print_file_text(print_file_record(design));
}

}  // namespace foundry
