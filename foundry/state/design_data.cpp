/*
 * Fills the design's structure, engine and catalog tables from the data files. The files are read
 * strictly in sequence, so the order of the reads is the file layout. The results go into local
 * tables and are stored in the design together at the end, after which the special items are
 * looked up by name. The technology base and tonnage must be set beforehand, since they choose the
 * catalog and fill in some combat values.
 */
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

// Searches only up to catalog_count, so entries left over from a longer catalog are not found.
std::int16_t catalog_position(const DesignState& design, std::string_view name) {
    for (int item = 1; item <= design.catalog_count; ++item)
        if (item_name(design.catalog_names[item].str()) == name)
            return static_cast<std::int16_t>(item);
    return 0;
}

void load_design_data(DesignState& design) {
    files::ItemReader structure_file = open_data_file(data_file::structure);
    files::ItemReader engine_file = open_data_file(data_file::engine);

    // Everything is read into local tables first, so a file error leaves the design as it was.
    decltype(design.structure_table) structure_table{};
    // The rows of one tonnage class stand together in the file, so the column must be the outer
    // loop.
    for (int column = 1; column <= tonnage_classes; ++column)
        for (int row = 1; row <= structure_rows; ++row)
            structure_table[column].row(row) = read_single(structure_file);

    decltype(design.engine_table) engine_table{};
    for (int entry = 1; entry <= engine_entries; ++entry) {
        engine_table[entry].rating = read_single(engine_file);
        engine_table[entry].tons = read_single(engine_file);
    }

    const CatalogFile catalog = foundry::catalog_file(design.tech_base);
    const std::string catalog_file_name = catalog.name;
    const auto catalog_count = static_cast<std::int16_t>(catalog.items);
    files::ItemReader catalog_file = open_data_file(catalog_file_name);
    // These two texts must be consumed, or the title would be taken for the first item's name.
    catalog_file.read_text();  // title
    catalog_file.read_text();  // column legend

    // These start as copies because the loop fills only the first catalog_count places; the places
    // beyond keep what they held.
    auto catalog_names = design.catalog_names;
    auto catalog_values = design.catalog_values;
    for (int item = 1; item <= catalog_count; ++item) {
        const std::string name = catalog_file.read_text();
        // The exchange file quotes names without escapes: a quote inside would end it early.
        if (name.find('"') != std::string::npos)
            throw platform::FatalError("Double quote in item name \"" + platform::shown_text(name) +
                                       "\" in " + catalog_file_name + ", line " +
                                       std::to_string(catalog_file.line()));
        catalog_names[item] = name;
        for (int column = 1; column <= item_attributes; ++column)
            catalog_values[item].column(column) = read_single(catalog_file);
        // For flagged items the mech's tonnage replaces the figure from the file. It is fixed at
        // loading, so a later change of tonnage does not reach the catalog by itself.
        if (catalog_values[item][Attribute::TonnageFlag] == 1.0f)
            catalog_values[item][Attribute::CombatValue] = design.tonnage;
    }

    // No more file reads follow from here on, so a failed read cannot leave new tables beside old
    // ones.
    design.structure_table = structure_table;
    design.engine_table = engine_table;
    design.catalog_count = catalog_count;
    design.catalog_names = catalog_names;
    design.catalog_values = catalog_values;
    // The targeting computer grows in one entry only in the clan catalog.
    design.masc_position = catalog_position(design, masc_name);
    // Must follow the stores above, because the search reads the names and the count from the
    // design. A position of 0 matches no item, as items count from 1.
    design.targeting_computer_position =
        design.tech_base == TechBase::Clan ? catalog_position(design, targeting_computer_name) : 0;
}

}  // namespace foundry
