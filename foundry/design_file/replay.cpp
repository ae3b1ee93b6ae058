#include "foundry/design_file/replay.hpp"

#include <algorithm>
#include <span>
#include <string>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "foundry/state/design_data.hpp"

namespace foundry {

bool commit_technology_and_load_data(DesignState& design, const Technology& technology) {
    if (!commit_technology(design, technology)) return false;
    load_design_data(design);
    return true;
}

namespace {

// Replays one choice; a refusal names the line as the file has it.
class Replay {
  public:
    Replay(DesignState& design, const ChoiceLine& line)
        : design_(design), line_(line.line), text_(echoed(choice_text(line.choice))) {}

    [[noreturn]] void fail(const std::string& why) const {
        throw DesignFileError(line_, text_ + ": " + why);
    }

    void operator()(const design_file::Weight& c) const {
        if (!commit_weight(design_, c.tonnage))
            fail("a multiple of 5 from 20 to 100 tons expected");
    }
    void operator()(const Technology& technology) const {
        if (!commit_technology_and_load_data(design_, technology)) fail("refused here");
    }
    void operator()(const design_file::Walk& c) const {
        const int fastest = walk_speed_maximum(design_);
        // The heat-sink figure goes to ERROR.DAT only when the speed dialog commits it.
        if (!commit_speed(design_, c.walk_mp))
            fail("this mech walks from 1 to " + std::to_string(fastest));
    }
    void operator()(const design_file::Armor& c) const {
        const int most = armor_half_ton_maximum(design_, c.type);
        if (!commit_armor(design_, c.type, c.half_tons)) beyond(most);
    }
    void operator()(const design_file::HeatSinks& c) const {
        const int most = extra_heat_sink_maximum(design_);
        if (!commit_extra_heat_sinks(design_, c.extra)) beyond(most);
    }
    void operator()(const design_file::JumpJets& c) const {
        const int most = jump_jet_maximum(design_);
        if (!commit_jump_jets(design_, c.jets)) beyond(most);
    }
    void operator()(const design_file::LamConversion&) const {
        if (!toggle_lam_conversion(design_))
            fail(
                "refused here: it needs jump jets, a mech under 60 tons and a tenth of its "
                "weight free");
    }
    void operator()(const design_file::Add& c) const {
        if (!add_equipment(design_, catalog_position(c.name)))
            fail("it does not fit here (" + exchange_text(figures().tons_left) + " tons and " +
                 exchange_text(figures().slots_left) + " critical slots left, at most 24 items)");
    }
    void operator()(const design_file::Remove& c) const {
        const std::string held = item_name(design_.chosen.mounted_names[slot_index(c.position)]);
        if (held != c.name)
            fail("the list's entry " + std::to_string(c.position) + " is " + echoed(held));
        if (!remove_equipment(design_, c.position)) fail("refused here");
    }

  private:
    DesignFigures figures() const { return design_figures(design_); }
    [[noreturn]] void beyond(int most) const {
        fail("from 0 to " + std::to_string(std::max(most, 0)) + " here");
    }
    int catalog_position(const std::string& name) const {
        if (const int item = foundry::catalog_position(design_.tables, name); item != 0)
            return item;
        fail(std::string("no such item in the ") +
             (design_.chosen.tech_base == TechBase::Clan ? "clan" : "inner sphere") + " catalog");
    }
    std::size_t slot_index(int position) const {
        int mounted = 0;
        while (mounted < mounted_slots &&
               !design_.chosen.mounted_names[static_cast<std::size_t>(mounted + 1)].empty())
            ++mounted;
        if (position > mounted)
            fail("the list holds " + std::to_string(mounted) + (mounted == 1 ? " item" : " items"));
        return static_cast<std::size_t>(position);
    }

    DesignState& design_;
    LineNumber line_;
    std::string text_;
};

std::string_view set_up_name(std::size_t index) {
    constexpr std::string_view names[] = {"weight", "technology", "walk"};
    return names[index];
}

// Replays the lines in order and returns their choices: on a new design, or on one that
// holds the first `made` choices of its design already.
std::vector<DesignChoice> replay_lines(DesignState& design, const std::vector<ChoiceLine>& lines,
                                       std::size_t made = 0) {
    if (made == 0) reset_design(design);
    std::vector<DesignChoice> choices;
    for (const ChoiceLine& line : lines) {
        const std::size_t index = made + choices.size();
        // The variant lists the set-up choices first, in the flow's order.
        const bool set_up = line.choice.index() < set_up_choice_count;
        if (index < set_up_choice_count && line.choice.index() != index)
            throw DesignFileError(line.line, std::string(set_up_name(index)) + " expected here");
        if (index >= set_up_choice_count && set_up)
            throw DesignFileError(line.line, std::string(set_up_name(line.choice.index())) +
                                                 " is chosen only at the start of a design");
        std::visit(Replay(design, line), line.choice);
        choices.push_back(line.choice);
    }
    return choices;
}

// Each choice on the line it has in the file they make, after the format's line and the
// `made` choices before them.
std::vector<ChoiceLine> numbered(std::span<const DesignChoice> choices, std::size_t made) {
    std::vector<ChoiceLine> lines;
    lines.reserve(choices.size());
    for (const DesignChoice& choice : choices)
        lines.push_back({static_cast<int>(made + lines.size()) + 2, choice});
    return lines;
}

}  // namespace

std::vector<DesignChoice> replay_design_file(DesignState& design, std::string_view text) {
    const std::vector<DesignChoice> choices = replay_lines(design, read_design_file(text));
    if (choices.size() < set_up_choice_count) {
        // The line where the missing choice should have come: the one after the last.
        const auto line_ends = std::count(text.begin(), text.end(), '\n');
        const bool last_unended = !text.empty() && text.back() != '\n';
        throw DesignFileError(
            static_cast<LineNumber>(line_ends + (last_unended ? 1 : 0)) + 1,
            "the design ends before its " + std::string(set_up_name(choices.size())));
    }
    return choices;
}

void replay_design_choices(DesignState& design, const std::vector<DesignChoice>& choices) {
    replay_lines(design, numbered(choices, 0));
}

void replay_design_changes(DesignState& design, std::span<const DesignChoice> changes) {
    replay_lines(design, numbered(changes, set_up_choice_count), set_up_choice_count);
}

}  // namespace foundry
