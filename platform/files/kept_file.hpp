#pragma once
// Files the user keeps are read whole; platform/whole_file replaces them whole or not at
// all, so that a crash, a full disk or kill -9 at any moment leaves the old content or the
// new one.

#include <fcntl.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/descriptor_io.hpp"

namespace files {

// A design file holds one line of 10 to 80 bytes per choice: a session of thousands of
// choices is well under a MiB, and even two million lines stay under this. A larger file
// was never written by the program, and reading it would only fill the memory.
inline constexpr std::size_t kept_file_limit = std::size_t{64} << 20;

// The whole content of a regular file; nullopt when there is no such file. Anything else
// that keeps it from being read (a folder, a device, no permission, more than
// kept_file_limit bytes) is a platform::FatalError giving the reason, for the caller to put after
// the file's name. A relative `path` is taken in the folder open on `folder`.
std::optional<std::string> read_kept_file(const std::filesystem::path& path, int folder = AT_FDCWD);
// The same handed to `pieces` as it is read; false when there is no such file.
bool read_kept_file(const std::filesystem::path& path, int folder, FilePieces& pieces);

}  // namespace files
