#pragma once
// Files the user keeps are read whole; platform/whole_file replaces them whole or not at
// all, so that a crash, a full disk or kill -9 at any moment leaves the old content or the
// new one.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole content of a regular file; nullopt when there is no such file. Anything else
// that keeps it from being read (a folder, a device, no permission) is a FatalError giving
// the reason, for the caller to put after the file's name.
std::optional<std::string> read_kept_file(const std::filesystem::path& path);

}  // namespace platform
