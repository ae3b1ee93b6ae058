#include "foundry/state/design_data.hpp"

#include <string>

#include "platform/fatal_error.hpp"
#include "platform/files/data_files.hpp"
#include "platform/files/item_reader.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

files::ItemReader open_data_file(const std::string& name) {
    return files::ItemReader::open(files::find_data_file(name), name);
}

float read_single(files::ItemReader& in) {
    return static_cast<float>(in.read_number());
}

}  // namespace

std::int16_t catalog_position(const DesignState& design, std::string_view name) {
    for (int item = 1; item <= design.catalog_count; ++item)
        if (item_name(design.catalog_names[item].str()) == name)
            return static_cast<std::int16_t>(item);
    return 0;
}

DesignData read_design_data(TechBase tech_base) {
    files::ItemReader structure_file = open_data_file(data_file::structure);
    files::ItemReader engine_file = open_data_file(data_file::engine);

    DesignData data;
    for (int column = 1; column <= tonnage_classes; ++column)
        for (int row = 1; row <= structure_rows; ++row)
            data.structure_table[column].row(row) = read_single(structure_file);

    for (int entry = 1; entry <= engine_entries; ++entry) {
        data.engine_table[entry].rating = read_single(engine_file);
        data.engine_table[entry].tons = read_single(engine_file);
    }

    const CatalogFile catalog = foundry::catalog_file(tech_base);
    const std::string catalog_file_name = catalog.name;
    data.catalog_count = static_cast<std::int16_t>(catalog.items);
    files::ItemReader catalog_file = open_data_file(catalog_file_name);
    catalog_file.read_text();  // title
    catalog_file.read_text();  // column legend

    for (int item = 1; item <= data.catalog_count; ++item) {
        const std::string name = catalog_file.read_text();
        // The exchange file quotes names without escapes: a quote inside would end it early.
        if (name.find('"') != std::string::npos)
            throw platform::FatalError("Double quote in item name \"" + platform::shown_text(name) +
                                       "\" in " + catalog_file_name + ", line " +
                                       std::to_string(catalog_file.line()));
        data.catalog_names[item] = name;
        for (int column = 1; column <= item_attributes; ++column)
            data.catalog_values[item].column(column) = read_single(catalog_file);
    }
    return data;
}

void take_design_data(DesignState& design, const DesignData& data) {
    design.structure_table = data.structure_table;
    design.engine_table = data.engine_table;
    design.catalog_count = data.catalog_count;
    // The entries past the catalog's count stay as they were.
    for (int item = 1; item <= data.catalog_count; ++item) {
        design.catalog_names[item] = data.catalog_names[item];
        design.catalog_values[item] = data.catalog_values[item];
        if (design.catalog_values[item][Attribute::TonnageFlag] == 1.0f)
            design.catalog_values[item][Attribute::CombatValue] = design.tonnage;
    }
    // The targeting computer grows in one entry only in the clan catalog.
    design.masc_position = catalog_position(design, masc_name);
    design.targeting_computer_position =
        design.tech_base == TechBase::Clan ? catalog_position(design, targeting_computer_name) : 0;
}

// Everything is read before the design takes any of it, so a file error leaves the design as
// it was.
void load_design_data(DesignState& design) {
    take_design_data(design, read_design_data(design.tech_base));
}

void DesignDataOnce::load(DesignState& design) {
    std::optional<DesignData>& data = read_[design.tech_base == TechBase::Clan ? 0 : 1];
    if (!data) data = read_design_data(design.tech_base);
    take_design_data(design, *data);
}

}  // namespace foundry
