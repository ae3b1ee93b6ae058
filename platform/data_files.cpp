#include "platform/data_files.hpp"

#include <system_error>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/process.hpp"

namespace platform {

std::filesystem::path find_data_file(const std::string& name) {
    std::vector<std::filesystem::path> candidates{name};
    // Where the running program cannot be told, only the current directory is looked in.
    if (const auto dir = executable_dir(); !dir.empty()) {
        candidates.push_back(dir / name);
        candidates.push_back(dir / ".." / "share" / "foundry" / name);
    }
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    throw file_not_found(name);
}

}  // namespace platform
