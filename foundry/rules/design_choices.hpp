#pragma once
// Every choice a dialog commits, as one routine that takes the choice as a value. Each sets
// its own part of the design's choices only, decides on the design's figures
// (room_figures) whether the rules take it and returns that, or why not; a refused choice
// leaves the design as it was. Replaying the same calls on a fresh design (reset_design, and
// the data files loaded after the technology: commit_technology_and_load_data) gives the same
// design the dialogs made.

#include <cstdint>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/refusals.hpp"
#include "foundry/state/design_state.hpp"

namespace foundry {

// The weight: a multiple of 5 from 20 to 100 tons, all of it the budget.
Verdict commit_weight(DesignState& design, int tonnage);

struct Technology {
    TechBase base = TechBase::Clan;
    EngineType engine = EngineType::XL;
    HeatSinkType sinks = HeatSinkType::Double;
    StructureType structure = StructureType::EndoSteel;
};

// The four technology choices, from which the structure's tons and slots follow. Refused
// before a weight is chosen, since the structure weighs a share of it.
Verdict commit_technology(DesignState& design, const Technology& technology);

// The fastest walking speed the speed dialog offers (at least 1, its scroll bar's minimum).
int walk_speed_maximum(const DesignState& design);

// The walking speed from 1 to walk_speed_maximum, from which engine, gyro, cockpit,
// running speed and the engine's heat-sink places follow (with the heat-sink difference that
// ERROR.DAT records: design_figures' engine_sink_places).
Verdict commit_speed(DesignState& design, int walk_mp);

// Most half tons of armor of `type` worth buying, with the current armor given back.
std::int16_t armor_half_ton_maximum(const DesignState& design, ArmorType type);

// The armor type, then its tonnage in half tons from 0 to armor_half_ton_maximum; the
// figures spread the points over the locations.
Verdict commit_armor(DesignState& design, ArmorType type, int half_tons);

// Most heat sinks beyond the free ten, with the current ones given back.
std::int16_t extra_heat_sink_maximum(const DesignState& design);

// Heat sinks beyond the free ten, from 0 to extra_heat_sink_maximum.
Verdict commit_extra_heat_sinks(DesignState& design, int extra_heat_sinks);

// Most jump jets, with the current ones given back.
std::int16_t jump_jet_maximum(const DesignState& design);

// Jump jets from 0 to jump_jet_maximum; none also takes a LAM conversion off.
Verdict commit_jump_jets(DesignState& design, int jump_jets);

// Fits a LAM conversion (a tenth of the mech's weight, no critical slots) or takes a fitted
// one off again. Only mechs under 60 tons with jump jets qualify, and the conversion must fit
// into the tonnage left.
Verdict toggle_lam_conversion(DesignState& design);

// Mounts the catalog item at `position` (from 1) when the tons, the slots and a free slot
// allow; MASC and the clan targeting computer by their own rules.
Verdict add_equipment(DesignState& design, int position);

// The same choices decided on `room`, the design's room figures as they stand: a replay of
// many changes works them out on the set-up's part once (room_figures with a SetUpRoom).
Verdict commit_armor(DesignState& design, ArmorType type, int half_tons, const RoomFigures& room);
Verdict commit_extra_heat_sinks(DesignState& design, int extra_heat_sinks, const RoomFigures& room);
Verdict commit_jump_jets(DesignState& design, int jump_jets, const RoomFigures& room);
Verdict toggle_lam_conversion(DesignState& design, const RoomFigures& room);
Verdict add_equipment(DesignState& design, int position, const RoomFigures& room);

// Takes off the item at `position` (from 1) of the mounted list, closing the gap.
Verdict remove_equipment(DesignState& design, int position);

}  // namespace foundry
