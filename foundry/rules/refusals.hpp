#pragma once
// What the rules answer a choice: taken, or refused with the reason the user reads. Every
// reason is worded here and nowhere else: the screens show it beside the bell, the
// design-file reader after the line it refuses.

#include <string>
#include <string_view>

#include "foundry/state/design_vocabulary.hpp"

namespace foundry {

class Verdict {
  public:
    Verdict() = default;  // taken
    static Verdict refused(std::string reason) { return Verdict(std::move(reason)); }

    bool taken() const { return reason_.empty(); }
    explicit operator bool() const { return taken(); }
    // Why the rules refused; empty when they took the choice.
    const std::string& reason() const { return reason_; }

  private:
    explicit Verdict(std::string reason) : reason_(std::move(reason)) {}
    std::string reason_;
};

// The reasons, one for each way the rules refuse.
namespace refusal {

Verdict weight_out_of_range();
Verdict weight_first();
Verdict walk_out_of_range(int fastest);
// A number past what its dialog offers (armor half tons, heat sinks, jump jets).
Verdict beyond(int most);
Verdict armor_type_first();
// An item whose tons or slots exceed what is left; the figures as the screens show them.
Verdict does_not_fit(std::string_view item, float tons, float slots, float tons_left,
                     int slots_left);
Verdict mounted_list_full();
Verdict masc_fitted_already();
// A LAM conversion on a mech without jump jets, or of 60 tons or more, or both.
Verdict lam_needs(bool jump_jets, bool lighter_mech);
Verdict lam_does_not_fit(float tons, float tons_left);
Verdict no_such_item(TechBase catalog);
Verdict no_such_entry(int mounted);
Verdict entry_holds(int position, std::string_view held);

}  // namespace refusal

}  // namespace foundry
