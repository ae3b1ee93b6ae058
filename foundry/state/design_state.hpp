#pragma once
// The design being made, in three parts: what the user chose, the tables loaded for it and
// what a new design takes over from the one before. Every figure (tons and slots left, cost,
// combat value, the armor's spread) is derived from the first two by design_figures
// (foundry/rules/design_figures.hpp) and never stored here. The screens make every choice
// through the choice routines (foundry/rules/design_choices.hpp); the flow holds the single
// instance for the whole run.
// Tables, catalog items and mounted slots are numbered from 1 as the rules count them;
// index 0 stays unused.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "foundry/state/design_tables.hpp"
#include "foundry/state/design_vocabulary.hpp"

namespace foundry {

// What the user chose, each set by its own choice routine only.
struct Choices {
    // The weight; 0 until it is chosen.
    std::int16_t tonnage = 0;

    // The technology; its structure counts once it is chosen.
    bool technology_chosen = false;
    TechBase tech_base = TechBase::Clan;
    EngineType engine_type = EngineType::XL;
    HeatSinkType heat_sink_type = HeatSinkType::Double;
    StructureType structure_type = StructureType::EndoSteel;

    // The walking speed; 0 until it is chosen. The engine table's weight that stood for its
    // rating when it was chosen: the table's own, or the speed search's last one for a rating
    // the table does not list. An engine that did not fit into the tons then left (a speed of
    // 1 is offered all the same) weighs nothing.
    std::int16_t walk_mp = 0;
    float engine_table_tons = 0;
    bool engine_fitted = false;

    ArmorType armor_type = ArmorType::None;
    std::int16_t armor_half_tons = 0;
    std::int16_t extra_heat_sinks = 0;  // beyond the free ten
    std::int16_t jump_mp = 0;           // one jump jet a point
    bool lam_conversion = false;
    bool masc_fitted = false;

    // Mounted equipment: packed from slot 1; an empty name is a free slot.
    std::array<std::string, mounted_slots + 1> mounted_names{};
    std::array<ItemValues, mounted_slots + 1> mounted_values{};

    bool operator==(const Choices&) const = default;
};

// The tables loaded from the data files after the technology; they do not change until the
// next design.
struct LoadedTables {
    std::array<TonnageClass, tonnage_classes + 1> structure_table{};  // by column
    std::array<EngineEntry, engine_entries + 1> engine_table{};
    std::int16_t catalog_count = 0;
    std::array<CatalogName, catalog_capacity + 1> catalog_names{};
    std::array<ItemValues, catalog_capacity + 1> catalog_values{};
    // Catalog positions of the items with rules of their own, found by name when the
    // catalog loads; 0 when the catalog holds none.
    std::int16_t masc_position = 0;
    std::int16_t targeting_computer_position = 0;

    // The first column whose tonnage is `tonnage`; none when no column matches (as before
    // the tables are loaded).
    std::optional<StructureColumn> structure_column(std::int16_t tonnage) const;

    bool operator==(const LoadedTables&) const = default;
};

// In the header: every choice's check looks the column up.
inline std::optional<StructureColumn> LoadedTables::structure_column(std::int16_t tonnage) const {
    for (int column = 1; column <= tonnage_classes; ++column) {
        const TonnageClass& c = structure_table[static_cast<std::size_t>(column)];
        if (c[StructureRow::Tonnage] != tonnage) continue;
        const float points = c.structure_points();
        return StructureColumn{static_cast<std::int16_t>(column), points, 2 * points + 3};
    }
    return std::nullopt;
}

// What a new design takes over from the design before it.
struct Carried {
    // The engine table's weight the last speed search met, which stands for a rating the
    // table does not list in the next search.
    float engine_table_tons = 0;
    // The last structure column found and its most armor points, which stand for a
    // tonnage the structure table does not list.
    std::int16_t tonnage_class = 0;
    float max_armor = 0;

    bool operator==(const Carried&) const = default;
};

struct DesignState {
    Choices chosen;
    LoadedTables tables;
    Carried carried;

    bool operator==(const DesignState&) const = default;
};

// Makes the design a new one: fresh choices and tables, with what it carries over from the
// design it was.
void reset_design(DesignState& design);

}  // namespace foundry
