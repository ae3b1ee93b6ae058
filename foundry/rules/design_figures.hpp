#pragma once
// The figures of a design, from the one pure pass over its choices and tables, each with the
// parts it is made of: the main screen, the record sheet, the lists and the breakdown read
// them from here, and the choice routines decide on them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "foundry/rules/cost_and_value.hpp"
#include "foundry/rules/engine_rules.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// What one part of the mech weighs and how many critical slots it takes. Its name is the
// part's own or the mounted item's: a view of the design the figures were worked out from.
// Parts are only ever made whole, so they have no defaults for every check to write first.
struct Part {
    std::string_view name;
    float tons;
    std::int16_t slots;
    bool operator==(const Part&) const = default;
};

// The parts every design lists, in this order, before the mounted items.
enum class FixedPart {
    Structure,
    Engine,
    Gyro,
    Cockpit,
    HeatSinks,  // beyond the free ten; the slots of all outside the engine
    JumpJets,
    Armor,
    LamConversion,
};
inline constexpr std::size_t fixed_parts = 8;
// The first four come with the set-up (the weight, the technology and the speed).
inline constexpr std::size_t set_up_parts = 4;

// The armor points bought, the most the tonnage allows, and those placed and where.
struct ArmorFigures {
    float bought = 0;
    float maximum = 0;
    std::int16_t placed = 0;
    ArmorSpread by_location;
};

// What the parts take of the tonnage and the critical slots, with the figures the cost and
// value are made from (the engine rating, the heat sinks, the armor's tons and points, the
// most armor points): all a choice is checked against.
struct RoomFigures : PricedFigures {
    // The tonnage's column of the structure table; as the design carries it when no column
    // matches, and then so is max_armor.
    std::int16_t tonnage_class = 0;

    // The tonnage and the critical slots, and what the parts leave of them: the fixed parts,
    // then each mounted item in slot order (DesignFigures lists those). Held in place, so
    // that a choice's check allocates nothing.
    std::array<Part, fixed_parts> fixed;
    float tons_left = 0;
    std::int16_t slots_left = 0;
    const Part& part(FixedPart p) const { return fixed[static_cast<std::size_t>(p)]; }

    float run_mp = 0;
    EngineSinkPlaces engine_sink_places;
    // The heat the sinks carry off, against the weapon heat.
    std::int16_t heat_dissipation = 0;
};

// Every figure: the room, the cost, the combat value, the weapon totals and the armor's
// spread.
struct DesignFigures : RoomFigures, CostAndValue {
    // Every part: the fixed ones, then each mounted item in slot order.
    std::vector<Part> parts;
    ArmorFigures armor;
};

// The room figures alone, from scratch: a choice is checked without the cost and value.
RoomFigures room_figures(const DesignState& design);

// What the set-up fixes of the room figures: the tonnage's column, the structure, engine,
// gyro and cockpit and what they leave, and the speed's figures. No change after the set-up
// alters it, so a replay of many changes works it out once.
struct SetUpRoom {
    RoomFigures figures;  // the set-up's parts and figures; the rest as nothing chosen
    float tons_left = 0;  // the tonnage less the set-up's parts, taken off in their order
    int slots_left = 0;
};
SetUpRoom set_up_room(const DesignState& design);

// The same room figures, on the set-up's part worked out before from this design's set-up.
RoomFigures room_figures(const DesignState& design, const SetUpRoom& set_up);

// Works every figure out from scratch; the design does not change.
DesignFigures design_figures(const DesignState& design);

}  // namespace foundry
