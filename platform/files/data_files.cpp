#include "platform/files/data_files.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/fatal_error.hpp"
#include "platform/files/process.hpp"

namespace files {

std::vector<std::filesystem::path> data_folders() {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) here = ".";
    std::vector<std::filesystem::path> candidates{here};
    // Where the running program cannot be told, only the current directory is looked in.
    if (const auto dir = executable_dir(); !dir.empty()) {
        candidates.push_back(dir);
        candidates.push_back((dir / ".." / "share" / "foundry").lexically_normal());
    }
    std::vector<std::filesystem::path> folders;
    // Run from the folder it lies in, the program looks there once.
    for (auto& folder : candidates)
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    return folders;
}

std::filesystem::path find_data_file(const std::string& name) {
    const auto folders = data_folders();
    // The first that has something by that name is the one read: a folder or a FIFO
    // there is refused when it is read, not passed over for a copy elsewhere.
    for (const auto& folder : folders) {
        std::error_code ec;
        if (std::filesystem::exists(folder / name, ec) || ec == std::errc::permission_denied)
            return folder / name;
    }
    throw platform::file_not_found(name, folders);
}

}  // namespace files
