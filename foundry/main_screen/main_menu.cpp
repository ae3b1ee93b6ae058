#include "foundry/main_screen/main_menu.hpp"

#include "foundry/dialogs/screen_keys.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "foundry/main_screen/main_menu_lines.hpp"
#include "foundry/rules/cost_and_value.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/number_text.hpp"

namespace foundry {

std::array<std::string, 5> location_lines(const DesignState& design) {
    const TonnageClass& points =
        design.structure_table[static_cast<std::size_t>(design.tonnage_class)];
    const auto line = [&](StructureRow row, std::int16_t armor) {
        return number_text(points[row]) + "    " + number_text(armor);
    };
    // Six blanks on the head line put its last armor digit under the others.
    return {number_text(points[StructureRow::Head]) + "      " + number_text(design.head_armor),
            line(StructureRow::CenterTorso, design.center_torso_armor) + "/" +
                number_text(design.center_torso_rear_armor),
            line(StructureRow::SideTorso, design.right_torso_armor) + "/" +
                number_text(design.right_torso_rear_armor),
            line(StructureRow::Arm, design.right_arm_armor),
            line(StructureRow::Leg, design.right_leg_armor)};
}

std::string weapon_list_entry(const DesignState& design, int slot) {
    const auto& values = design.mounted_values[static_cast<std::size_t>(slot)];
    return FixedText<15>(design.mounted_names[static_cast<std::size_t>(slot)]).str() + " " +
           pattern_text(values[Attribute::Tons], "00.00") + "  " +
           pattern_text(values[Attribute::Crits], "00") + "  " +
           pattern_text(values[Attribute::Heat], "00") + "  " +
           pattern_text(values[Attribute::Damage], "00");
}

namespace {

void set_field(forms::Form& form, const char* name, std::string text) {
    static_cast<forms::TextBox*>(form.find(name))->set_text(std::move(text));
}

// The whole screen from the design state, field by field in this order.
void refresh_main_screen(forms::Form& form, DesignState& design) {
    set_field(form, "Text1", std::string(text_of(design.tech_base)));
    set_field(form, "Text2", pattern_text(design.tonnage, "#00"));
    set_field(form, "Text3", pattern_text(design.structure_tons, "#0.00"));
    set_field(form, "Text4", pattern_text(design.engine_tons, "#0.00"));
    set_field(form, "Text7", std::string(text_of(design.structure_type)));
    set_field(form, "Text18",
              std::string(text_of(design.engine_type)) + " " + number_text(design.engine_rating));
    set_field(form, "Text11", pattern_text(design.walk_mp, "00"));
    set_field(form, "Text15", pattern_text(design.run_mp, "00"));
    set_field(form, "Text16", pattern_text(design.jump_mp, "00"));
    set_field(form, "Text5", number_text(design.gyro_tons));
    set_field(form, "Text6", number_text(design.cockpit_tons));
    set_field(form, "Text8", number_text(design.lam_tons));
    set_field(form, "Text9", number_text(design.armor_tons));
    set_field(form, "Text10", number_text(design.jump_jet_tons));
    set_field(form, "Text12", number_text(design.heat_sinks));
    set_field(form, "Text13", number_text(design.extra_heat_sinks));
    set_field(form, "Text14",
              number_text(static_cast<std::int16_t>(design.heat_sinks * design.sink_dissipation)));
    set_field(form, "Text17", number_text(design.armor_factor));
    set_field(form, "Text19", std::string(text_of(design.armor_type)));

    // The structure column must follow the current tonnage, also on a new design's first
    // refresh.
    lookup_structure(design);
    const auto lines = location_lines(design);
    for (std::size_t i = 0; i < lines.size(); ++i)
        set_field(form, ("Text" + std::to_string(20 + i)).c_str(), lines[i]);

    set_field(form, "Text30", number_text(design.tonnage_remaining));
    compute_cost_and_value(design);
    set_field(form, "Text31", number_text(design.combat_value));
    set_field(form, "Text32", number_text(design.construction_cost));

    auto& list = *static_cast<forms::ListBox*>(form.find("WEAPON_LIST"));
    while (list.count() > 0) list.remove_item(0);
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        if (design.mounted_names[static_cast<std::size_t>(slot)].empty()) break;
        list.add_item(weapon_list_entry(design, slot));
    }

    set_field(form, "Text26", number_text(design.crits_remaining));
}

struct Placed {
    const char* name;
    int row;
    int col;
    int cols;
    const char* caption = "";
};

// Labels and one-row text boxes of the client area, row by row.
constexpr Placed main_labels[] = {
    {"Label1", 0, 1, 5, "TYPE:"},
    {"Label2", 0, 31, 4, "TONS"},
    {"Label28", 0, 40, 6, "WEAPON"},
    {"Label29", 0, 57, 2, "WT"},
    {"Label30", 0, 61, 5, "CRITS"},
    {"Label32", 0, 67, 4, "HEAT"},
    {"Label33", 0, 72, 3, "DAM"},
    {"Label3", 1, 1, 8, "TONNAGE:"},
    {"Label4", 2, 1, 17, "INTERNAL STRUCURE"},
    {"Label5", 3, 1, 7, "ENGINE:"},
    {"Label6", 4, 4, 12, "WALKING MP'S"},
    {"Label7", 5, 4, 12, "RUNNING MP'S"},
    {"Label9", 6, 4, 12, "JUMPING MP'S"},
    {"Label10", 8, 1, 10, "HEAT SINKS"},
    {"Label11", 9, 1, 17, "HEAT DISPLACEMENT"},
    {"Label12", 10, 1, 4, "GYRO"},
    {"Label13", 11, 1, 7, "COCKPIT"},
    {"Label26", 12, 1, 11, "LAM CONV WT"},
    {"Label15", 12, 38, 10, "ARMOR TYPE"},
    {"Label14", 13, 1, 12, "ARMOR FACTOR"},
    {"Label21", 13, 53, 2, "IS"},
    {"Label22", 13, 60, 5, "ARMOR"},
    {"Label23", 14, 1, 17, "TONNAGE REMAINING"},
    {"Label16", 14, 38, 4, "HEAD"},
    {"Label27", 15, 1, 19, "CRITICALS REMAINING"},
    {"Label17", 15, 38, 12, "CENTER TORSO"},
    {"Label24", 16, 1, 15, "COMBAT VALUE = "},
    {"Label18", 16, 38, 11, "RT/LT TORSO"},
    {"Label25", 17, 1, 20, "CONSTRUCTION COST = "},
    {"Label19", 17, 38, 9, "RT/LT ARM"},
    {"Label20", 18, 38, 9, "RT/LT LEG"},
};

constexpr Placed main_fields[] = {
    {"Text1", 0, 8, 15},    {"Text2", 1, 30, 7},    {"Text7", 2, 19, 11},   {"Text3", 2, 30, 7},
    {"Text18", 3, 10, 14},  {"Text4", 3, 30, 7},    {"Text11", 4, 18, 7},   {"Text15", 5, 18, 7},
    {"Text16", 6, 18, 7},   {"Text10", 6, 30, 7},   {"Text12", 8, 21, 7},   {"Text13", 8, 30, 7},
    {"Text14", 9, 21, 7},   {"Text5", 10, 30, 7},   {"Text6", 11, 30, 7},   {"Text8", 12, 30, 7},
    {"Text19", 12, 53, 17}, {"Text17", 13, 21, 7},  {"Text9", 13, 30, 7},   {"Text30", 14, 30, 7},
    {"Text20", 14, 52, 17}, {"Text26", 15, 21, 7},  {"Text21", 15, 52, 17}, {"Text31", 16, 21, 10},
    {"Text22", 16, 52, 17}, {"Text32", 17, 22, 10}, {"Text23", 17, 52, 17}, {"Text24", 18, 52, 17},
};

}  // namespace

void show_main_menu(forms::Ui& ui, DesignState& design, const std::function<void()>& lam_toggled) {
    forms::Form form("MAIN_MENU", "MECH STAT'S", {0, 0, 25, 80}, forms::Role::MainScreen);
    // Only the list box takes the focus; the tab order of the rest follows the layout.
    int tab_order = 1;
    for (const auto& label : main_labels)
        form.add_label(label.name, label.caption, {label.row, label.col, 1, label.cols},
                       tab_order++);
    for (const auto& field : main_fields)
        form.add_text_box(field.name, "", {field.row, field.col, 1, field.cols}, tab_order++);
    form.add_list_box("WEAPON_LIST", {1, 38, 11, 39}, 0);

    auto& menu = form.menu_bar();
    const int build = menu.add_menu("Bld1", "&Build options");
    const auto hand_over = [&](std::int16_t code) {
        return [&design, &form, code] {
            design.menu_choice = code;
            form.unload();
        };
    };
    menu.add_entry(build, "command1a", "&Armor", hand_over(1));
    menu.add_entry(build, "command2a", "&Heatsinks", hand_over(2));
    menu.add_entry(build, "command3a", "&Jump jets", hand_over(3));
    menu.add_entry(build, "command4a", "&Lam conv", [&] {
        if (!toggle_lam_conversion(design)) {
            ui.ring_bell();
            return;
        }
        refresh_main_screen(form, design);
        if (lam_toggled) lam_toggled();
    });
    menu.add_entry(build, "command5a", "&Weapons", hand_over(5));
    menu.add_command("command6a", "Print", [&] {
        // While the flag is up, repaints during the printer run leave the screen alone.
        design.restart_flag = 1;
        export_record_sheet(ui, design);
        refresh_main_screen(form, design);
        design.restart_flag = 0;
    });
    menu.add_command("command8a", "Restart", [&] {
        design.menu_choice = 8;
        design.restart_flag = 1;
        form.unload();
    });
    menu.add_command("command7a", "Exit", [&ui] { ui.exit_program(); });

    form.help_keys = main_screen_keys;
    form.on_load = [&ui] { ui.do_events(); };
    form.on_paint = [&] {
        if (design.restart_flag == 0) refresh_main_screen(form, design);
    };
    ui.show_modal(form);
}

}  // namespace foundry
