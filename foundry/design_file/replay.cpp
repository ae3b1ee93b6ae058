#include "foundry/design_file/replay.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundry/design_file/design_snapshots.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "foundry/state/design_data.hpp"

namespace foundry {

Verdict commit_technology_and_load_data(DesignState& design, const Technology& technology) {
    Verdict verdict = commit_technology(design, technology);
    if (verdict) load_design_data(design);
    return verdict;
}

namespace {

// A choice the rules refuse, for the caller to put on its line.
class Refused : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Where the items a replay adds stand in the catalog, each name looked up once: a long
// history adds the same few items again and again. The catalog stays until the next
// technology.
class CatalogPositions {
  public:
    std::int16_t of(const LoadedTables& tables, ItemName name) {
        if (name.number() >= known_.size()) known_.resize(name.number() + 1, unknown);
        std::int16_t& position = known_[name.number()];
        if (position == unknown) position = catalog_position(tables, name.text());
        return position;
    }
    void forget() { known_.clear(); }

  private:
    static constexpr std::int16_t unknown = -1;
    std::vector<std::int16_t> known_;
};

// What one replay keeps from choice to choice.
struct ReplayRun {
    DesignDataOnce* data = nullptr;  // none: the data files are read for this design
    DesignSnapshots* snapshots = nullptr;
    std::size_t changes = 0;  // after the set-up, those of a whole file
    CatalogPositions positions;
    // The set-up's part of the room figures, once the set-up is replayed: every change is
    // checked on it.
    std::optional<SetUpRoom> set_up;
};

// Replays one choice; a refusal echoes the choice as the file has it.
class Replay {
  public:
    Replay(DesignState& design, const DesignChoice& choice, ReplayRun& run)
        : design_(design), choice_(choice), run_(run) {}

    void operator()(const design_file::Weight& c) const {
        taken(commit_weight(design_, c.tonnage));
    }
    void operator()(const Technology& technology) const {
        run_.positions.forget();
        if (!run_.data) return taken(commit_technology_and_load_data(design_, technology));
        taken(commit_technology(design_, technology));
        run_.data->load(design_);
    }
    // The heat-sink figure goes to ERROR.DAT only when the speed dialog commits it.
    void operator()(const design_file::Walk& c) const { taken(commit_speed(design_, c.walk_mp)); }
    void operator()(const design_file::Armor& c) const {
        taken(commit_armor(design_, c.type, c.half_tons, room()));
    }
    void operator()(const design_file::HeatSinks& c) const {
        taken(commit_extra_heat_sinks(design_, c.extra, room()));
    }
    void operator()(const design_file::JumpJets& c) const {
        taken(commit_jump_jets(design_, c.jets, room()));
    }
    void operator()(const design_file::LamConversion&) const {
        taken(toggle_lam_conversion(design_, room()));
    }
    void operator()(const design_file::Add& c) const {
        taken(add_equipment(design_, run_.positions.of(design_.tables, c.name), room()));
    }
    void operator()(const design_file::Remove& c) const {
        // The file names the entry it removes: another one there means the file and the
        // list part ways.
        const std::string_view held =
            item_name(design_.chosen.mounted_names[slot_index(c.position)]);
        if (!held.empty() && held != c.name.text()) taken(refusal::entry_holds(c.position, held));
        taken(remove_equipment(design_, c.position));
    }

  private:
    // The design's room figures as they stand: a change comes after the set-up.
    RoomFigures room() const { return room_figures(design_, *run_.set_up); }
    // The choice's text is written out only for one that fails.
    void taken(const Verdict& verdict) const {
        if (!verdict) throw Refused(echoed(choice_text(choice_)) + ": " + verdict.reason());
    }
    // Any position the list could hold; past its end the rules say how many it holds.
    static std::size_t slot_index(int position) {
        return position >= 1 && position <= mounted_slots ? static_cast<std::size_t>(position) : 0;
    }

    DesignState& design_;
    const DesignChoice& choice_;
    ReplayRun& run_;
};

// Callers pass only indexes below set_up_choice_count, so the table needs a name for each set-up
// choice, in the variant's order.
std::string_view set_up_name(std::size_t index) {
    constexpr std::string_view names[] = {"weight", "technology", "walk"};
    return names[index];
}

// Replays the choice at `index` in its design: one out of order is refused like one the
// rules refuse. The design after it goes into `snapshots`, if there are any.
void replay_choice(DesignState& design, const DesignChoice& choice, std::size_t index,
                   ReplayRun& run) {
    // The variant lists the set-up choices first, in the flow's order.
    const bool set_up = choice.index() < set_up_choice_count;
    if (index < set_up_choice_count && choice.index() != index)
        throw Refused(std::string(set_up_name(index)) + " expected here");
    if (index >= set_up_choice_count && set_up)
        throw Refused(std::string(set_up_name(choice.index())) +
                      " is chosen only at the start of a design");
    std::visit(Replay(design, choice, run), choice);
    const std::size_t made = index + 1;
    if (made == set_up_choice_count) run.set_up = set_up_room(design);
    if (!run.snapshots) return;
    if (made == set_up_choice_count) {
        run.snapshots->start(design);
        run.snapshots->opening(run.changes);
    } else if (made > set_up_choice_count)
        run.snapshots->passed(design, made - set_up_choice_count);
}

// The choices from `index` on, each on the line it has in the file they make (after the
// format's line), replayed on a design that holds the choices before them.
void replay_span(DesignState& design, std::span<const DesignChoice> choices, std::size_t index) {
    ReplayRun run;
    if (index >= set_up_choice_count) run.set_up = set_up_room(design);
    for (const DesignChoice& choice : choices) {
        try {
            replay_choice(design, choice, index, run);
        } catch (const Refused& refused) {
            throw DesignFileError(static_cast<LineNumber>(index) + 2, refused.what());
        }
        ++index;
    }
}

}  // namespace

std::vector<DesignChoice> replay_design_file(DesignState& design, std::string_view text,
                                             DesignDataOnce* data, DesignSnapshots* snapshots) {
    return replay_design_file(design, read_design_file(text), data, snapshots);
}

std::vector<DesignChoice> replay_design_file(DesignState& design, ReadDesignFile read,
                                             DesignDataOnce* data, DesignSnapshots* snapshots) {
    std::vector<DesignChoice>& choices = read.choices;
    reset_design(design);
    ReplayRun run;
    run.data = data;
    run.snapshots = snapshots;
    run.changes = choices.size() > set_up_choice_count ? choices.size() - set_up_choice_count : 0;
    for (std::size_t index = 0; index < choices.size(); ++index) {
        try {
            replay_choice(design, choices[index], index, run);
        } catch (const Refused& refused) {
            throw DesignFileError(read.line_of(index), refused.what());
        }
    }
    // The line where the missing choice should have come: the one after the last.
    if (choices.size() < set_up_choice_count)
        throw DesignFileError(read.lines() + 1, "the design ends before its " +
                                                    std::string(set_up_name(choices.size())));
    return std::move(choices);
}

void replay_design_choices(DesignState& design, std::span<const DesignChoice> choices) {
    reset_design(design);
    replay_span(design, choices, 0);
}

void replay_design_changes(DesignState& design, std::span<const DesignChoice> changes,
                           std::size_t made) {
    replay_span(design, changes, set_up_choice_count + made);
}

}  // namespace foundry
