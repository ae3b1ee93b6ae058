#pragma once
// The design's choices as values, and the one table that gives each value the exact text the
// screens and PRINT.FIL show (several texts carry a leading blank).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace foundry {

enum class TechBase : std::uint8_t { Clan, InnerSphere };
enum class EngineType : std::uint8_t { XL, Standard };
enum class HeatSinkType : std::uint8_t { Single, Double };
enum class StructureType : std::uint8_t { Standard, EndoSteel };
enum class ArmorType : std::uint8_t { None, Standard, FerroFibrous };

// How many heat sinks the engine holds against the ten free ones; Unset until a speed is
// committed (a reset keeps the previous design's case).
enum class EngineSinkCase { Unset, HoldsTen, HoldsFewer, HoldsMore };

template <typename Choice>
struct ChoiceTexts;

template <>
struct ChoiceTexts<TechBase> {
    static constexpr std::array<std::string_view, 2> texts{"CLAN", "SPHERE"};
};
template <>
struct ChoiceTexts<EngineType> {
    static constexpr std::array<std::string_view, 2> texts{"XL", " STANDARD"};
};
template <>
struct ChoiceTexts<HeatSinkType> {
    static constexpr std::array<std::string_view, 2> texts{" SINGLE", " DOUBLE"};
};
template <>
struct ChoiceTexts<StructureType> {
    static constexpr std::array<std::string_view, 2> texts{" STANDARD", " ENDO STEEL"};
};
template <>
struct ChoiceTexts<ArmorType> {
    static constexpr std::array<std::string_view, 3> texts{"", "STANDARD", "FERRO-FIBROUS"};
};

// The eleven locations the armor points are spread over, in the order of the spread.
enum class ArmorLocation {
    Head,
    CenterTorso,
    CenterTorsoRear,
    RightTorso,
    RightTorsoRear,
    LeftTorso,
    LeftTorsoRear,
    RightArm,
    LeftArm,
    RightLeg,
    LeftLeg,
};
inline constexpr int armor_locations = 11;
inline constexpr std::array<std::string_view, armor_locations> armor_location_names{
    "head",       "center torso",    "center torso rear", "right torso", "right torso rear",
    "left torso", "left torso rear", "right arm",         "left arm",    "right leg",
    "left leg"};

// Armor points by location.
class ArmorSpread {
  public:
    std::int16_t& operator[](ArmorLocation l) { return points_[static_cast<std::size_t>(l)]; }
    std::int16_t operator[](ArmorLocation l) const { return points_[static_cast<std::size_t>(l)]; }
    // The points of all locations together.
    int total() const {
        int sum = 0;
        for (const std::int16_t p : points_) sum += p;
        return sum;
    }
    bool operator==(const ArmorSpread&) const = default;

  private:
    std::array<std::int16_t, armor_locations> points_{};
};

// The exact text of a choice.
template <typename Choice>
constexpr std::string_view text_of(Choice choice) {
    return ChoiceTexts<Choice>::texts[static_cast<std::size_t>(choice)];
}

}  // namespace foundry
