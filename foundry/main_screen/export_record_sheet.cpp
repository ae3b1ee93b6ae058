#include "foundry/main_screen/export_record_sheet.hpp"

#include <string>
#include <string_view>

#include "foundry/rules/cost_and_value.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/whole_file.hpp"

namespace foundry {

namespace {

constexpr const char* print_file_name = "PRINT.FIL";

// One line of the exchange file: items joined by single commas, texts between quotes as
// they are held (leading and trailing blanks included), numbers in their exchange form.
class ExchangeLine {
  public:
    ExchangeLine& text(std::string_view value) {
        separate();
        line_ += '"';
        line_ += value;
        line_ += '"';
        return *this;
    }
    template <typename Number>
    ExchangeLine& number(Number value) {
        separate();
        line_ += exchange_text(value);
        return *this;
    }
    std::string ended() const { return line_ + "\r\n"; }

  private:
    void separate() {
        if (!line_.empty()) line_ += ',';
    }
    std::string line_;
};

}  // namespace

void write_print_file(DesignState& design, const std::filesystem::path& path) {
    const DesignState& d = design;
    const auto& structure = d.structure_table[static_cast<std::size_t>(d.tonnage_class)];
    const std::int16_t heat_dissipation =
        static_cast<std::int16_t>(d.heat_sinks * d.sink_dissipation);
    std::string content;
    auto put = [&content](const ExchangeLine& line) { content += line.ended(); };

    put(ExchangeLine().text(text_of(d.tech_base)));
    put(ExchangeLine().number(d.tonnage));
    put(ExchangeLine().text(text_of(d.structure_type)).number(d.structure_tons));
    put(ExchangeLine().text(text_of(d.engine_type)).number(d.engine_rating).number(d.engine_tons));
    put(ExchangeLine().number(d.walk_mp));
    put(ExchangeLine().number(d.run_mp));
    put(ExchangeLine().number(d.jump_mp));
    put(ExchangeLine().number(d.jump_jet_tons));
    put(ExchangeLine().number(static_cast<std::int16_t>(d.masc_fitted ? 1 : 0)));
    put(ExchangeLine().number(d.lam_tons));
    put(ExchangeLine()
            .text(text_of(d.heat_sink_type))
            .number(d.heat_sinks)
            .number(d.extra_heat_sinks));
    put(ExchangeLine().number(heat_dissipation));
    put(ExchangeLine().number(d.gyro_tons));
    put(ExchangeLine().number(d.cockpit_tons));
    put(ExchangeLine().number(d.lam_tons));
    put(ExchangeLine().number(d.armor_factor).number(d.armor_tons));
    put(ExchangeLine().text(text_of(d.armor_type)));
    put(ExchangeLine().number(structure[9]).number(d.head_armor));
    put(ExchangeLine()
            .number(structure[2])
            .number(d.center_torso_armor)
            .number(d.center_torso_rear_armor));
    put(ExchangeLine()
            .number(structure[3])
            .number(d.right_torso_armor)
            .number(d.right_torso_rear_armor));
    put(ExchangeLine().number(structure[5]).number(d.right_arm_armor));
    put(ExchangeLine().number(structure[7]).number(d.right_leg_armor));
    put(ExchangeLine().number(d.tonnage_remaining));
    put(ExchangeLine().number(d.structure_crits).number(d.engine_crits));
    put(ExchangeLine().number(d.armor_crits).number(d.crits_remaining));
    // Line 26 keeps the totals of the last refresh; the cost and value lines follow a fresh
    // computation from the same design, so the two agree.
    put(ExchangeLine().number(d.weapon_damage).number(d.weapon_heat));
    compute_cost_and_value(design);
    put(ExchangeLine().number(d.combat_value));
    put(ExchangeLine().number(d.construction_cost));
    for (int slot = 1; slot <= mounted_slots; ++slot) {
        const std::string& name = d.mounted_names[static_cast<std::size_t>(slot)];
        put(ExchangeLine().text(name.empty() ? "END" : name));
        for (int attribute = 1; attribute <= 12; ++attribute)
            put(ExchangeLine().number(d.mounted_values[static_cast<std::size_t>(slot)]
                                                      [static_cast<std::size_t>(attribute)]));
    }
    // Written whole or not at all: the printer must not take a cut file for a design.
    platform::write_whole_file(path, content, print_file_name);
}

void export_record_sheet(forms::Ui& ui, DesignState& design) {
    write_print_file(design, print_file_name);
    ui.run_child_program("recsheet");
}

}  // namespace foundry
