#pragma once
// The data files that lie beside the programs, by what they hold.

#include <array>

namespace foundry::data_file {

inline constexpr const char* structure = "IS.DAT";   // internal structure by tonnage
inline constexpr const char* engine = "ENGINE.DAT";  // standard engine weight by rating
inline constexpr const char* clan_catalog = "CLAN.DAT";
inline constexpr const char* sphere_catalog = "SPHERE.DAT";
inline constexpr const char* credits = "CREDIT.CLP";  // the credits screen's list

inline constexpr std::array all{structure, engine, clan_catalog, sphere_catalog, credits};

}  // namespace foundry::data_file
