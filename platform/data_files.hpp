#pragma once
// Where the programs find their fixed-name files.

#include <filesystem>
#include <string>

namespace platform {

// A data file (IS.DAT, ENGINE.DAT, CLAN.DAT, SPHERE.DAT, CREDIT.CLP): the current
// directory first, then beside the running executable, then ../share/foundry relative to
// it (the installed layout). "File not found" when none holds it.
std::filesystem::path find_data_file(const std::string& name);

}  // namespace platform
