/*
 * Builds the refusal sentences that the rules hand back as Verdicts. A Verdict counts as taken
 * when its reason is empty, so each function here has to supply some text, or the refusal would
 * read as consent. Limits such as the tonnage range and the slot count come from the shared
 * constants, which keeps the wording in step with the rules.
 */
#include "foundry/rules/refusals.hpp"

#include "foundry/rules/number_text.hpp"
#include "foundry/rules/weight_rules.hpp"
#include "foundry/state/design_tables.hpp"
#include "platform/shown_text.hpp"

namespace foundry::refusal {

namespace {

// A count with its noun, "1 ton" or "13.5 tons"; the number as the screens show it.
std::string counted(float amount, std::string_view noun) {
    // The exchange form is used because the plain form would add a second blank inside a sentence.
    // Only exactly 1 takes the singular, so half a ton reads ".5 tons".
    return exchange_text(amount) + " " + std::string(noun) + (amount == 1.0f ? "" : "s");
}

}  // namespace

Verdict weight_out_of_range() {
    return Verdict::refused("a multiple of 5 from " + std::to_string(lightest_tonnage) + " to " +
                            std::to_string(heaviest_tonnage) + " tons expected");
}

Verdict weight_first() {
    return Verdict::refused("the weight is chosen first");
}

Verdict walk_out_of_range(int fastest) {
    return Verdict::refused("this mech walks from 1 to " + std::to_string(fastest));
}

Verdict beyond(int most) {
    // The room left can be negative in an overloaded design; the upper end is then given as 0, so
    // the range never runs backwards.
    return Verdict::refused("from 0 to " + std::to_string(most < 0 ? 0 : most) + " here");
}

Verdict armor_type_first() {
    return Verdict::refused("an armor type is chosen first");
}

Verdict does_not_fit(std::string_view item, float tons, float slots, float tons_left,
                     int slots_left) {
    // Both needs and both remainders are given whichever one fell short, so the user sees the
    // whole balance at once.
    return Verdict::refused(platform::shown_text(item) + " needs " + counted(tons, "ton") +
                            " and " + counted(slots, "critical slot") + "; " +
                            counted(tons_left, "ton") + " and " +
                            counted(static_cast<float>(slots_left), "slot") + " left");
}

Verdict mounted_list_full() {
    return Verdict::refused(std::to_string(mounted_slots) +
                            " items are mounted already, the most a mech takes");
}

Verdict masc_fitted_already() {
    return Verdict::refused("MASC is mounted already: a mech takes one");
}

Verdict lam_needs(bool jump_jets, bool lighter_mech) {
    std::string needs;
    // The flags say what is lacking, not what the mech has. Both set gives "jump jets and a mech
    // under 60 tons".
    if (jump_jets) needs = "jump jets";
    if (lighter_mech) needs += (needs.empty() ? "" : " and ") + std::string("a mech under 60 tons");
    return Verdict::refused("LAM conversion needs " + needs);
}

Verdict lam_does_not_fit(float tons, float tons_left) {
    return Verdict::refused("LAM conversion needs " + counted(tons, "ton") + "; " +
                            counted(tons_left, "ton") + " left");
}

Verdict no_such_item(TechBase catalog) {
    return Verdict::refused(std::string("no such item in the ") +
                            (catalog == TechBase::Clan ? "clan" : "inner sphere") + " catalog");
}

Verdict no_such_entry(int mounted) {
    return Verdict::refused("the list holds " + std::to_string(mounted) +
                            (mounted == 1 ? " item" : " items"));
}

Verdict entry_holds(int position, std::string_view held) {
    return Verdict::refused("the list's entry " + std::to_string(position) + " is " +
                            platform::shown_text(held));
}

}  // namespace foundry::refusal
