#pragma once
// A design file with a long history, as the benchmarks and the start harness open it: a
// 50-ton inner-sphere set-up, then changes of every kind in turn, each taken back further
// on, so that the design stays within its tons however many there are.
#include <array>
#include <string>
#include <string_view>

namespace bench {

inline std::string long_design_text(long changes) {
    constexpr std::array<std::string_view, 10> change_cycle = {"armor STANDARD half-tons=20",
                                                               "add MEDIUM LASER",
                                                               "heat-sinks 2",
                                                               "add LRM 10",
                                                               "remove 1 MEDIUM LASER",
                                                               "jump-jets 2",
                                                               "armor FERRO-FIBROUS half-tons=18",
                                                               "remove 1 LRM 10",
                                                               "heat-sinks 0",
                                                               "jump-jets 0"};
    std::string text =
        "FOUNDRY DESIGN 1\nweight 50\n"
        "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 4\n";
    for (long i = 0; i < changes; ++i) {
        text += change_cycle[static_cast<std::size_t>(i) % change_cycle.size()];
        text += '\n';
    }
    return text;
}

}  // namespace bench
