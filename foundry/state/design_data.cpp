#include "foundry/state/design_data.hpp"

#include <string>
#include <utility>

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

std::int16_t catalog_position(const LoadedTables& tables, std::string_view name) {
    for (int item = 1; item <= tables.catalog_count; ++item) {
        // Most names part at their first characters: those are passed over at once.
        const std::string_view padded = tables.catalog_names[item].str();
        if (padded.starts_with(name) && item_name(padded) == name)
            return static_cast<std::int16_t>(item);
    }
    return 0;
}

namespace {

// The tables as the files hold them: the tonnage-valued items not yet set to a weight.
LoadedTables read_loaded_tables(TechBase tech_base) {
    files::ItemReader structure_file = open_data_file(data_file::structure);
    files::ItemReader engine_file = open_data_file(data_file::engine);

    LoadedTables tables;
    for (int column = 1; column <= tonnage_classes; ++column)
        for (int row = 1; row <= structure_rows; ++row)
            tables.structure_table[column].row(row) = read_single(structure_file);

    for (int entry = 1; entry <= engine_entries; ++entry) {
        tables.engine_table[entry].rating = read_single(engine_file);
        tables.engine_table[entry].tons = read_single(engine_file);
    }

    const CatalogFile catalog = foundry::catalog_file(tech_base);
    const std::string catalog_file_name = catalog.name;
    const auto catalog_count = static_cast<std::int16_t>(catalog.items);
    files::ItemReader catalog_file = open_data_file(catalog_file_name);
    catalog_file.read_text();  // title
    catalog_file.read_text();  // column legend

    for (int item = 1; item <= catalog_count; ++item) {
        const std::string name = catalog_file.read_text();
        // The exchange file quotes names without escapes: a quote inside would end it early.
        if (name.find('"') != std::string::npos)
            throw platform::FatalError("Double quote in item name \"" + platform::shown_text(name) +
                                       "\" in " + catalog_file_name + ", line " +
                                       std::to_string(catalog_file.line()));
        tables.catalog_names[item] = name;
        ItemValues& values = tables.catalog_values[item];
        for (int column = 1; column <= item_attributes; ++column)
            values.column(column) = read_single(catalog_file);
    }

    tables.catalog_count = catalog_count;
    tables.masc_position = catalog_position(tables, masc_name);
    // The targeting computer grows in one entry only in the clan catalog.
    tables.targeting_computer_position =
        tech_base == TechBase::Clan ? catalog_position(tables, targeting_computer_name) : 0;
    return tables;
}

void take_loaded_tables(DesignState& design, LoadedTables tables) {
    for (int item = 1; item <= tables.catalog_count; ++item) {
        ItemValues& values = tables.catalog_values[item];
        if (values[Attribute::TonnageFlag] == 1.0f)
            values[Attribute::CombatValue] = design.chosen.tonnage;
    }
    design.tables = std::move(tables);
}

}  // namespace

// Everything is read before the design takes any of it, so a file error leaves the design as
// it was.
void load_design_data(DesignState& design) {
    take_loaded_tables(design, read_loaded_tables(design.chosen.tech_base));
}

void DesignDataOnce::load(DesignState& design) {
    const TechBase tech_base = design.chosen.tech_base;
    std::optional<LoadedTables>& tables = read_[tech_base == TechBase::Clan ? 0 : 1];
    if (!tables) tables = read_loaded_tables(tech_base);
    take_loaded_tables(design, *tables);
}

}  // namespace foundry
