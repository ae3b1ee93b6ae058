/*
 * Shows the main screen for a design and turns the user's choice into the command returned to the
 * flow. A constant table ties each text box to a pointer in one struct, and a refresh writes the
 * boxes and the weapon list from the design and a new figures pass, so the screen keeps no figures
 * of its own. Some commands note their value and unload the form, which ends the modal call; the
 * others act over the open screen. The handlers refer to locals of show_main_menu, so they may run
 * only while its modal call lasts.
 */
#include "foundry/main_screen/main_menu.hpp"

#include <utility>
#include <vector>

#include "foundry/main_screen/breakdown_form.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "foundry/main_screen/main_menu_lines.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

// The right side stands for both in the torso, arm and leg lines: spread_armor gives left and
// right equal points, so the left ones are not read.
std::array<std::string, 5> location_lines(const LoadedTables& tables,
                                          const DesignFigures& figures) {
    using enum ArmorLocation;
    const TonnageClass& points =
        tables.structure_table[static_cast<std::size_t>(figures.tonnage_class)];
    const ArmorSpread& armor = figures.armor.by_location;
    // number_text puts a blank before the number, so structure 31 and armor 40 make " 31", four
    // blanks and " 40", ten columns in all. The head line reaches the same ten with " 3", six
    // blanks and " 9".
    const auto line = [&](StructureRow row, ArmorLocation location) {
        return number_text(points[row]) + "    " + number_text(armor[location]);
    };
    // Six blanks on the head line put its last armor digit under the others.
    return {
        number_text(points[StructureRow::Head]) + "      " + number_text(armor[Head]),
        line(StructureRow::CenterTorso, CenterTorso) + "/" + number_text(armor[CenterTorsoRear]),
        line(StructureRow::SideTorso, RightTorso) + "/" + number_text(armor[RightTorsoRear]),
        line(StructureRow::Arm, RightArm), line(StructureRow::Leg, RightLeg)};
}

// `slot` indexes the mounted names and values as it is, with no test here; the caller passes slots
// from 1 up and stops at the first one without a name.
std::string weapon_list_entry(const Choices& chosen, int slot) {
    const auto& values = chosen.mounted_values[static_cast<std::size_t>(slot)];
    // Fixed widths keep the columns of all entries in line: 15 for the name, a blank, 5 for the
    // tons, then three times two blanks and two digits, 33 in all, which fits the list box of 39
    // columns. A value too wide for its pattern would break that line-up.
    return FixedText<15>(chosen.mounted_names[static_cast<std::size_t>(slot)]).str() + " " +
           pattern_text(values[Attribute::Tons], "00.00") + "  " +
           pattern_text(values[Attribute::Crits], "00") + "  " +
           pattern_text(values[Attribute::Heat], "00") + "  " +
           pattern_text(values[Attribute::Damage], "00");
}

namespace {

// The main screen's text boxes, by what each shows.
struct MainScreenFields {
    // These pointers start null and are filled by the loop over main_fields. refresh_main_screen
    // uses them without a test, so a new text box member needs its row in that table before the
    // first refresh.
    forms::TextBox* tech_base = nullptr;
    forms::TextBox* tonnage = nullptr;
    forms::TextBox* structure_type = nullptr;
    forms::TextBox* structure_tons = nullptr;
    forms::TextBox* engine = nullptr;  // type and rating
    forms::TextBox* engine_tons = nullptr;
    forms::TextBox* walk_mp = nullptr;
    forms::TextBox* run_mp = nullptr;
    forms::TextBox* jump_mp = nullptr;
    forms::TextBox* jump_jet_tons = nullptr;
    forms::TextBox* heat_sinks = nullptr;
    forms::TextBox* extra_heat_sinks = nullptr;
    forms::TextBox* heat_dissipation = nullptr;
    forms::TextBox* gyro_tons = nullptr;
    forms::TextBox* cockpit_tons = nullptr;
    forms::TextBox* lam_tons = nullptr;
    forms::TextBox* armor_type = nullptr;
    forms::TextBox* armor_factor = nullptr;
    forms::TextBox* armor_tons = nullptr;
    forms::TextBox* tons_left = nullptr;
    forms::TextBox* slots_left = nullptr;
    forms::TextBox* combat_value = nullptr;
    forms::TextBox* construction_cost = nullptr;
    // Structure and armor points by location, in the order of location_lines.
    forms::TextBox* head_points = nullptr;
    forms::TextBox* center_torso_points = nullptr;
    forms::TextBox* side_torso_points = nullptr;
    forms::TextBox* arm_points = nullptr;
    forms::TextBox* leg_points = nullptr;
    // Not a text box, so main_fields cannot hold it; show_main_menu sets it by itself after the
    // loop.
    forms::ListBox* weapon_list = nullptr;
};

// The whole screen from one figures pass over the design, field by field in this order.
void refresh_main_screen(const MainScreenFields& f, const DesignState& design) {
    const Choices& c = design.chosen;
    // Worked out anew at each call. What the user chose is read from `c`, what follows from it
    // from `figures`; taking both from one design at one moment keeps the boxes in step with each
    // other.
    const DesignFigures figures = design_figures(design);
    const auto tons = [&figures](FixedPart part) { return figures.part(part).tons; };
    f.tech_base->set_text(std::string(text_of(c.tech_base)));
    f.tonnage->set_text(pattern_text(c.tonnage, "#00"));
    f.structure_tons->set_text(pattern_text(tons(FixedPart::Structure), "#0.00"));
    f.engine_tons->set_text(pattern_text(tons(FixedPart::Engine), "#0.00"));
    f.structure_type->set_text(std::string(text_of(c.structure_type)));
    // number_text brings a blank of its own, so two stand between the engine type and the rating.
    f.engine->set_text(std::string(text_of(c.engine_type)) + " " +
                       number_text(figures.engine_rating));
    f.walk_mp->set_text(pattern_text(c.walk_mp, "00"));
    f.run_mp->set_text(pattern_text(figures.run_mp, "00"));
    f.jump_mp->set_text(pattern_text(c.jump_mp, "00"));
    f.gyro_tons->set_text(number_text(tons(FixedPart::Gyro)));
    // The cockpit's weight is neither a choice nor part of the figures pass; the name here is the
    // one from the rules, not the struct's member.
    f.cockpit_tons->set_text(number_text(cockpit_tons));
    f.lam_tons->set_text(number_text(tons(FixedPart::LamConversion)));
    f.armor_tons->set_text(number_text(figures.armor_tons));
    f.jump_jet_tons->set_text(number_text(tons(FixedPart::JumpJets)));
    f.heat_sinks->set_text(number_text(figures.heat_sinks));
    f.extra_heat_sinks->set_text(number_text(c.extra_heat_sinks));
    f.heat_dissipation->set_text(number_text(figures.heat_dissipation));
    f.armor_factor->set_text(number_text(figures.armor_factor));
    f.armor_type->set_text(std::string(text_of(c.armor_type)));

    const auto lines = location_lines(design.tables, figures);
    // The loop below pairs these with the lines by index and runs to the number of lines, so both
    // must keep the same order and the same length.
    forms::TextBox* const location_fields[] = {f.head_points, f.center_torso_points,
                                               f.side_torso_points, f.arm_points, f.leg_points};
    for (std::size_t i = 0; i < lines.size(); ++i) location_fields[i]->set_text(lines[i]);

    f.tons_left->set_text(number_text(figures.tons_left));
    f.combat_value->set_text(number_text(figures.combat_value));
    f.construction_cost->set_text(number_text(figures.construction_cost));

    // The list is emptied and filled again at each refresh; without that every repaint would add
    // the same weapons once more.
    forms::ListBox& list = *f.weapon_list;
    while (list.count() > 0) list.remove_item(0);
    // Slots count from 1 to mounted_slots inclusive, so the arrays need an entry at index
    // mounted_slots and entry 0 is not listed.
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        // The first empty name ends the list, which relies on the mounted weapons standing without
        // gaps from slot 1.
        if (c.mounted_names[static_cast<std::size_t>(slot)].empty()) break;
        list.add_item(weapon_list_entry(c, slot));
    }

    f.slots_left->set_text(number_text(figures.slots_left));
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

// The text boxes, row by row, each with the member that holds it.
struct PlacedField {
    // A pointer to member rather than to a box: the table is constant, while the struct it fills
    // exists only during a call of show_main_menu.
    forms::TextBox* MainScreenFields::*shows;
    const char* name;
    int row;
    int col;
    int cols;
};

using F = MainScreenFields;
// Each text box member has exactly one row here. A member without a row would stay null, and one
// with two would keep only the later box, leaving the earlier one blank. The order of the rows is
// also the tab order.
constexpr PlacedField main_fields[] = {
    {&F::tech_base, "Text1", 0, 8, 15},
    {&F::tonnage, "Text2", 1, 30, 7},
    {&F::structure_type, "Text7", 2, 19, 11},
    {&F::structure_tons, "Text3", 2, 30, 7},
    {&F::engine, "Text18", 3, 10, 14},
    {&F::engine_tons, "Text4", 3, 30, 7},
    {&F::walk_mp, "Text11", 4, 18, 7},
    {&F::run_mp, "Text15", 5, 18, 7},
    {&F::jump_mp, "Text16", 6, 18, 7},
    {&F::jump_jet_tons, "Text10", 6, 30, 7},
    {&F::heat_sinks, "Text12", 8, 21, 7},
    {&F::extra_heat_sinks, "Text13", 8, 30, 7},
    {&F::heat_dissipation, "Text14", 9, 21, 7},
    {&F::gyro_tons, "Text5", 10, 30, 7},
    {&F::cockpit_tons, "Text6", 11, 30, 7},
    {&F::lam_tons, "Text8", 12, 30, 7},
    {&F::armor_type, "Text19", 12, 53, 17},
    {&F::armor_factor, "Text17", 13, 21, 7},
    {&F::armor_tons, "Text9", 13, 30, 7},
    {&F::tons_left, "Text30", 14, 30, 7},
    {&F::head_points, "Text20", 14, 52, 17},
    {&F::slots_left, "Text26", 15, 21, 7},
    {&F::center_torso_points, "Text21", 15, 52, 17},
    {&F::combat_value, "Text31", 16, 21, 10},
    {&F::side_torso_points, "Text22", 16, 52, 17},
    {&F::construction_cost, "Text32", 17, 22, 10},
    {&F::arm_points, "Text23", 17, 52, 17},
    {&F::leg_points, "Text24", 18, 52, 17},
};

}  // namespace

// Builds the form anew at each call, wires its commands and waits in show_modal until one of them
// unloads it. The design is changed here only by the LAM toggle; building, undo, redo, restart and
// exit are merely named to the caller, which must carry them out and call again to show the
// result.
MainMenuCommand show_main_menu(forms::Ui& ui, DesignState& design,
                               const std::function<void()>& lam_toggled,
                               const std::string& design_file, const SheetPrinter& printer,
                               const std::function<void()>& shown) {
    forms::Form form("MAIN_MENU", "MECH STAT'S", {0, 0, 25, 80}, forms::Role::MainScreen);
    // Only the list box takes the focus; the tab order of the rest follows the layout.
    int tab_order = 1;
    for (const auto& label : main_labels)
        form.add_label(label.name, label.caption, {label.row, label.col, 1, label.cols},
                       tab_order++);
    // The boxes belong to the form; only their addresses are kept here, so they must stay where
    // they are while more controls are added.
    MainScreenFields fields;
    for (const auto& field : main_fields)
        fields.*field.shows =
            &form.add_text_box(field.name, "", {field.row, field.col, 1, field.cols}, tab_order++);
    // Rows 1 to 11, between the headings on row 0 and the armor type on row 12. It takes tab order
    // 0, which is why the counter for the rest starts at 1.
    fields.weapon_list = &form.add_list_box("WEAPON_LIST", {1, 38, 11, 39}, 0);
    // An empty row below the figures says why the rules refused a command.
    form.set_reason_line(form.add_label("REASON", "", {20, 1, 1, 76}, tab_order++));
    // The bottom row, the last one a terminal of 24 rows shows: where the design is kept.
    form.add_label("DESIGN_FILE",
                   design_file.empty() ? "DESIGN FILE: none (Exit offers to keep the design)"
                                       : "DESIGN FILE: " + platform::shown_text(design_file),
                   {21, 1, 1, 76}, tab_order++);

    // The screen closes only through one of the commands that hand over to the flow.
    MainMenuCommand chosen = MainMenuCommand::Restart;
    // Makes a command that closes the screen with the given result. Without `keys` it can be
    // reached only where the returned reference is put, such as a menu entry.
    const auto hand_over = [&chosen, &form](MainMenuCommand command,
                                            std::vector<forms::Event> keys = {},
                                            forms::KeyHelp help = {}) -> const forms::Command& {
        // `command` is copied because it is a parameter and gone when hand_over returns, while
        // `chosen` and `form` last as long as the screen and are taken by reference.
        return form.add_command({[&chosen, &form, command] {
                                     chosen = command;
                                     form.unload();
                                 },
                                 std::move(keys), std::move(help)});
    };
    // The figures follow the design each time it is shown.
    const auto show_design = [&] { refresh_main_screen(fields, design); };
    // A toggle the rules refuse ends at the reason shown: neither the redraw nor the callback
    // follows.
    const forms::Command& lam_conversion = form.add_command({[&] {
        if (const Verdict verdict = toggle_lam_conversion(design); !verdict) {
            ui.refuse(verdict.reason());
            return;
        }
        // Redrawn before the callback, so lam_toggled runs with the new figures already on the
        // screen.
        show_design();
        // The callback may be left out, and calling an empty std::function would throw.
        if (lam_toggled) lam_toggled();
    }});
    // While printing, repaints during the printer run leave the screen alone.
    bool printing = false;
    // Inside this function the name print_sheet means this command and hides the function of the
    // flow; the printing itself goes through export_record_sheet.
    const forms::Command& print_sheet = form.add_command({[&] {
        printing = true;
        const SheetOutcome outcome = export_record_sheet(ui, design, printer);
        // Called directly, so the flag that holds back on_paint does not stop it: this catches up
        // on repaints skipped during the run.
        show_design();
        printing = false;
        // Where the sheet went stays in sight until the next key.
        if (outcome.printed) form.show_reason("Record sheet printed to " + outcome.destination);
    }});
    // The flow asks first where the design would be lost.
    const forms::Command& restart = hand_over(MainMenuCommand::Restart);
    const forms::Command& leave_program = hand_over(MainMenuCommand::Exit);
    // Whatever has the focus, while the menu is not in use.
    hand_over(MainMenuCommand::Undo,
              {forms::Event::character(U'u'), forms::Event::character(U'U'),
               forms::Event::key_press(forms::Key::Backspace, true)},
              {"u, or Alt+Backspace", "undo the last change (not past the set-up)"});
    // Redo, like Undo, has no place in the menu bar, so the returned reference is dropped and the
    // keys are the only way to it.
    hand_over(MainMenuCommand::Redo, {forms::Event::character(forms::control_character('R'))},
              {"Ctrl+R", "redo the change undone last"});
    // The figures are worked out when the key is pressed, not when the command is added, so a LAM
    // toggle made meanwhile is counted. `chosen` is not touched and the main screen stays open
    // beneath.
    form.add_command(
        {[&] { show_breakdown(ui, breakdown_of(design_figures(design), design.chosen.tonnage)); },
         {forms::Event::character(U'x'), forms::Event::character(U'X')},
         {"x", "where the figures come from, part by part"}});

    // Only the build options form a menu with entries; Print, Restart and Exit are added to the
    // bar itself. Entries made by hand_over close the screen, whereas the LAM entry and Print
    // leave it open.
    auto& menu = form.menu_bar();
    const int build = menu.add_menu("Bld1", "&Build options");
    menu.add_entry(build, "command1a", "&Armor", hand_over(MainMenuCommand::Armor));
    menu.add_entry(build, "command2a", "&Heatsinks", hand_over(MainMenuCommand::HeatSinks));
    menu.add_entry(build, "command3a", "&Jump jets", hand_over(MainMenuCommand::JumpJets));
    menu.add_entry(build, "command4a", "&Lam conv", lam_conversion);
    menu.add_entry(build, "command5a", "&Weapons", hand_over(MainMenuCommand::Weapons));
    menu.add_command("command6a", "Print", print_sheet);
    menu.add_command("command8a", "Restart", restart);
    menu.add_command("command7a", "Exit", leave_program);

    // The boxes were added with empty texts, so they are filled before `shown` runs, or whatever
    // it shows would stand over a blank screen. Without a callback the first paint fills them.
    form.on_load = [&] {
        if (shown) {
            show_design();
            shown();
        }
        ui.do_events();
    };
    // Each repaint reads the design again, so the screen needs no word of a change to show it.
    form.on_paint = [&] {
        if (!printing) show_design();
    };
    ui.show_modal(form);
    return chosen;
}

}  // namespace foundry
