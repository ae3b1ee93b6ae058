#include "foundry/main_screen/export_record_sheet.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundry/rules/cost_and_value.hpp"
#include "foundry/rules/heat_sink_rules.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/file_identity.hpp"
#include "platform/files/file_lock.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/print_file/print_file_layout.hpp"
#include "platform/print_file/sheet_status.hpp"

namespace foundry {

namespace {

namespace layout = print_file;
static_assert(layout::slots == mounted_slots);

// The design as the record sheet shows it. The weapon totals and the structure column are
// the design's as its last update of the derived figures left them; the cost and value are
// worked out afresh from the same design, so the sheet and the screen agree.
layout::Record exported(const DesignState& d) {
    const DerivedFigures figures = compute_derived_figures(d);
    layout::Record r;
    r.tech_base = text_of(d.tech_base);
    r.tonnage = d.tonnage;
    r.structure_type = text_of(d.structure_type);
    r.structure_tons = d.structure_tons;
    r.engine_type = text_of(d.engine_type);
    r.engine_rating = d.engine_rating;
    r.engine_tons = d.engine_tons;
    r.walk_mp = d.walk_mp;
    r.run_mp = d.run_mp;
    r.jump_mp = d.jump_mp;
    r.jump_jet_tons = d.jump_jet_tons;
    r.masc_fitted = d.masc_fitted ? 1 : 0;
    r.lam_tons = d.lam_tons;
    r.heat_sink_type = text_of(d.heat_sink_type);
    r.heat_sinks = d.heat_sinks;
    r.extra_heat_sinks = d.extra_heat_sinks;
    r.heat_dissipation = heat_dissipation(d);
    r.gyro_tons = d.gyro_tons;
    r.cockpit_tons = d.cockpit_tons;
    r.armor_factor = d.armor_factor;
    r.armor_tons = d.armor_tons;
    r.armor_type = text_of(d.armor_type);
    const TonnageClass& structure = d.structure_table[static_cast<std::size_t>(d.tonnage_class)];
    r.head_structure = structure[StructureRow::Head];
    r.head_armor = d.head_armor;
    r.center_torso_structure = structure[StructureRow::CenterTorso];
    r.center_torso_armor = d.center_torso_armor;
    r.center_torso_rear_armor = d.center_torso_rear_armor;
    r.side_torso_structure = structure[StructureRow::SideTorso];
    r.right_torso_armor = d.right_torso_armor;
    r.right_torso_rear_armor = d.right_torso_rear_armor;
    r.arm_structure = structure[StructureRow::Arm];
    r.right_arm_armor = d.right_arm_armor;
    r.leg_structure = structure[StructureRow::Leg];
    r.right_leg_armor = d.right_leg_armor;
    r.tonnage_remaining = d.tonnage_remaining;
    r.structure_crits = d.structure_crits;
    r.engine_crits = d.engine_crits;
    r.armor_crits = d.armor_crits;
    r.crits_remaining = d.crits_remaining;
    r.weapon_damage = d.weapon_damage;
    r.weapon_heat = d.weapon_heat;
    r.combat_value = figures.combat_value;
    r.construction_cost = figures.construction_cost;
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        r.slot_names[s] = d.mounted_names[s];
        for (int column = 1; column <= layout::slot_attributes; ++column)
            r.slot_values[s][static_cast<std::size_t>(column)] = d.mounted_values[s].column(column);
    }
    return r;
}

// Texts between quotes exactly as held (leading and trailing blanks included), numbers in
// their exchange form.
void append_item(std::string& line, std::string_view text) {
    line += '"';
    line += text;
    line += '"';
}
template <typename Number>
requires std::is_arithmetic_v<Number>
void append_item(std::string& line, Number value) {
    line += exchange_text(value);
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
        std::visit([&](auto member) { append_item(text, r.*member); }, item.member);
    }
    text += "\r\n";
    for (int slot = 1; slot <= layout::slots; ++slot) {
        const std::string& name = r.slot_names[static_cast<std::size_t>(slot)];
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

}  // namespace

void write_print_file(const DesignState& design, const std::filesystem::path& path) {
    // Written whole or not at all: the printer must not take a cut file for a design.
    files::write_whole_file(path, print_file_text(exported(design)), layout::name);
}

namespace {

// Only the PRINT.FIL written here is ever removed.
void remove_if_written_here(const std::optional<files::FileIdentity>& written) {
    if (files::same_file(written, files::identity_of(layout::name, files::Link::Itself)))
        ::unlink(layout::name);
}

SheetOutcome outcome_of(const files::ChildResult& result) {
    namespace status = print_file::sheet_status;
    if (result.signal != 0)
        return {false,
                "recsheet was ended by a signal (" + std::string(::strsignal(result.signal)) + ")"};
    // A spooler's word on a job it took ("request id is ...") is no news.
    if (result.exit_status == status::printed) return {true, ""};
    std::string words = printer_words(result.report);
    if (words.empty()) words = "recsheet ended with status " + std::to_string(result.exit_status);
    return {result.exit_status == status::print_file_kept, words};
}

// The end of a printer's report, as much as the message form shows on one screen: its
// last lines, each cut to what two of the form's lines hold.
std::string shown_on_screen(const std::string& words) {
    constexpr std::size_t most_lines = 8;
    constexpr std::size_t line_bytes = 144;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < words.size()) {
        std::size_t end = words.find('\n', start);
        if (end == std::string::npos) end = words.size();
        lines.push_back(words.substr(start, std::min(end - start, line_bytes)));
        start = end + 1;
    }
    std::string shown;
    const std::size_t first = lines.size() > most_lines ? lines.size() - most_lines : 0;
    for (std::size_t i = first; i < lines.size(); ++i) shown += '\n' + lines[i];
    return shown;
}

}  // namespace

std::string printer_words(const std::string& report) {
    constexpr std::string_view own = "recsheet: ";
    std::string words;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        std::string_view line(report.data() + start, end - start);
        if (line.substr(0, own.size()) == own) line.remove_prefix(own.size());
        if (!line.empty()) {
            if (!words.empty()) words += '\n';
            words += line;
        }
        start = end + 1;
    }
    return words;
}

SheetOutcome print_sheet(const DesignState& design, const PrinterRun& run) {
    std::optional<files::FileLock> lock;
    try {
        lock.emplace(layout::name, files::FileLock::Taking::Wait, run.waiting_for_folder);
        write_print_file(design, layout::name);
    } catch (const platform::FileAccessError& error) {
        // The design is whole; only the sheet is not printed, since there is nothing to print.
        return {false, error.what()};
    }
    const std::optional<files::FileIdentity> written =
        files::identity_of(layout::name, files::Link::Itself);
    files::ChildResult result;
    try {
        result = run.run_printer();
    } catch (const files::ChildStartFailure& failure) {
        // Nobody will read it.
        remove_if_written_here(written);
        return {false, failure.what()};
    }
    if (result.signal == 0 && result.exit_status == print_file::sheet_status::print_file_unread)
        remove_if_written_here(written);
    return outcome_of(result);
}

bool export_record_sheet(forms::Ui& ui, const DesignState& design) {
    const PrinterRun run{
        [&ui](const std::function<void()>& wait) {
            ui.show_notice_while("Waiting for another print in this folder to end", wait);
        },
        [&ui] { return ui.run_child_program("recsheet", "Printing the record sheet"); }};
    const SheetOutcome outcome = print_sheet(design, run);
    if (!outcome.printed)
        ui.show_message("The record sheet was not printed." + shown_on_screen(outcome.report));
    else if (!outcome.report.empty())
        ui.show_message("The record sheet was printed." + shown_on_screen(outcome.report));
    return outcome.printed;
}

}  // namespace foundry
