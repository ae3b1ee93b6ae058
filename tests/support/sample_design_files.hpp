#pragma once
// Design files of whole designs whose figures are known from their screens and sheets.

#include <string>

namespace test_support {

// The Inner Sphere design built by keys in the terminal test: combat value 3116, cost
// 15,838,504.50, 7.5 tons and 3 slots left.
inline const std::string full_sphere_design =
    "FOUNDRY DESIGN 1\nweight 55\n"
    "technology base=SPHERE engine=XL sinks=SINGLE structure=ENDO-STEEL\nwalk 5\n"
    "armor FERRO-FIBROUS half-tons=21\nheat-sinks 3\njump-jets 5\nlam-conversion\n"
    "add SMALL LASER\nadd SMALL LASER\nadd MEDIUM LASER\nadd MASC\nadd LRM 10\n"
    "remove 1 SMALL LASER\n";

// The plain 50-ton design of the program-flow test: combat value 1883, cost 2648500.5,
// 31.5 tons and 49 slots left.
inline const std::string plain_sphere_design =
    "FOUNDRY DESIGN 1\nweight 50\n"
    "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 4\n";

// A clan design with armor, heat sinks, jump jets and weapons.
inline const std::string armed_clan_design =
    "FOUNDRY DESIGN 1\nweight 65\n"
    "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\nwalk 5\n"
    "armor STANDARD half-tons=25\nheat-sinks 4\njump-jets 2\n"
    "add ER MEDIUM LASER\nadd ER MEDIUM LASER\nadd ER LARGE LASER\n";

}  // namespace test_support
