#pragma once
// Where the programs find their fixed-name files.

#include <filesystem>
#include <string>
#include <vector>

namespace files {

// A data file (IS.DAT, ENGINE.DAT, CLAN.DAT, SPHERE.DAT, CREDIT.CLP): the current
// directory first, then beside the running executable, then ../share/foundry relative to
// it (the installed layout): the first folder that holds something of that name, which its
// reader then refuses when it is not a regular file. "File not found" when none holds it,
// naming the folders; a link to nothing counts as nothing.
std::filesystem::path find_data_file(const std::string& name);

// The folders a data file is looked for in, in that order, each once.
std::vector<std::filesystem::path> data_folders();

}  // namespace files
