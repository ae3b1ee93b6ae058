#include "platform/data_files.hpp"

#include <system_error>

#include "platform/fatal_error.hpp"

namespace platform {

std::filesystem::path executable_dir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return exe.parent_path();
}

std::filesystem::path find_data_file(const std::string& name) {
    const auto dir = executable_dir();
    for (const auto& candidate :
         {std::filesystem::path(name), dir / name, dir / ".." / "share" / "foundry" / name}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    throw file_not_found(name);
}

}  // namespace platform
