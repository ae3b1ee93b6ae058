#pragma once
// The tables a design loads from the data files and the list of items it carries: their
// sizes, named rows and columns, and the fixed-length names of the catalog.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "foundry/state/data_file_names.hpp"
#include "foundry/state/design_vocabulary.hpp"

namespace foundry {

// A text of exactly N characters: a longer text is cut, a shorter one filled with blanks.
template <std::size_t N>
class FixedText {
  public:
    FixedText() : text_(N, ' ') {}
    FixedText(std::string_view text) { assign(text); }  // NOLINT: converts like a string
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    const std::string& str() const { return text_; }
    bool operator==(const FixedText&) const = default;

  private:
    void assign(std::string_view text) {
        text_.assign(text.substr(0, std::min(text.size(), N)));
        text_.resize(N, ' ');
    }
    std::string text_;
};

inline constexpr int tonnage_classes = 19;   // structure table columns
inline constexpr int engine_entries = 79;    // engine table entries
inline constexpr int catalog_capacity = 80;  // catalog items
inline constexpr int mounted_slots = 24;     // mounted equipment slots
inline constexpr int catalog_name_length = 18;
inline constexpr int free_heat_sinks = 10;       // every mech has them, at no weight
inline constexpr int critical_slots = 51;        // every mech has them, before any part
inline constexpr std::int16_t cockpit_tons = 3;  // every mech has one, once it has a speed

using CatalogName = FixedText<catalog_name_length>;

// A catalog or mounted item's name without the blanks that pad it, as the design file and
// the rules name it: a view of `padded`.
inline std::string_view item_name(std::string_view padded) {
    const std::size_t end = padded.find_last_not_of(' ');
    return padded.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// The catalog items with rules of their own.
inline constexpr std::string_view masc_name = "MASC";
inline constexpr std::string_view targeting_computer_name = "TARGETING COMPUTER";

// The catalog file of each technology base and how many items a design reads from it.
struct CatalogFile {
    const char* name;
    int items;
};
constexpr CatalogFile catalog_file(TechBase base) {
    return base == TechBase::Clan ? CatalogFile{data_file::clan_catalog, 74}
                                  : CatalogFile{data_file::sphere_catalog, 67};
}

// The columns of a catalog item, in the order of the catalog file.
enum class Attribute {
    Heat,
    Damage,
    MinimumRange,
    ShortRange,
    MediumRange,
    LongRange,
    Tons,
    Crits,
    Ammo,
    CombatValue,
    Cost,
    Carried,      // written to PRINT.FIL; nothing uses its value
    TonnageFlag,  // 1: the combat value is the mech's tonnage
};
inline constexpr int item_attributes = 13;

// The values of a catalog item or a mounted slot, by attribute or by column number from 1.
class ItemValues {
  public:
    ItemValues() = default;
    ItemValues(std::initializer_list<float> in_column_order) {
        std::copy_n(in_column_order.begin(), std::min(in_column_order.size(), values_.size()),
                    values_.begin());
    }
    float& operator[](Attribute a) { return values_[static_cast<std::size_t>(a)]; }
    float operator[](Attribute a) const { return values_[static_cast<std::size_t>(a)]; }
    float& column(int number) { return values_.at(static_cast<std::size_t>(number - 1)); }
    float column(int number) const { return values_.at(static_cast<std::size_t>(number - 1)); }
    void clear() { values_.fill(0); }
    bool operator==(const ItemValues&) const = default;

  private:
    std::array<float, item_attributes> values_{};
};

// The rows of a tonnage class in IS.DAT: its tonnage, then internal structure points.
enum class StructureRow {
    Tonnage,
    CenterTorso,
    SideTorso,  // shown for "RT/LT TORSO"
    OtherSideTorso,
    Arm,  // shown for "RT/LT ARM"
    OtherArm,
    Leg,  // shown for "RT/LT LEG"
    OtherLeg,
    Head,
};
inline constexpr int structure_rows = 9;

class TonnageClass {
  public:
    TonnageClass() = default;
    TonnageClass(std::initializer_list<float> in_row_order) {
        std::copy_n(in_row_order.begin(), std::min(in_row_order.size(), rows_.size()),
                    rows_.begin());
    }
    float& operator[](StructureRow r) { return rows_[static_cast<std::size_t>(r)]; }
    float operator[](StructureRow r) const { return rows_[static_cast<std::size_t>(r)]; }
    float& row(int number) { return rows_.at(static_cast<std::size_t>(number - 1)); }
    // The internal structure points of all locations together.
    float structure_points() const {
        float points = 0;
        for (std::size_t r = 1; r < rows_.size(); ++r) points += rows_[r];
        return points;
    }
    void clear() { rows_.fill(0); }
    bool operator==(const TonnageClass&) const = default;

  private:
    std::array<float, structure_rows> rows_{};
};

// A column of the structure table: its number, its internal structure points and the most
// armor points they allow.
struct StructureColumn {
    std::int16_t tonnage_class = 0;
    float structure_points = 0;
    float max_armor = 0;
};

// An entry of ENGINE.DAT: a rating and the weight of a standard engine of that rating.
struct EngineEntry {
    float rating = 0;
    float tons = 0;
    bool operator==(const EngineEntry&) const = default;
};

}  // namespace foundry
