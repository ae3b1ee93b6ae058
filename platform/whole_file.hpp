#pragma once
// Files the programs hand on (PRINT.FIL, ERROR.DAT) are written whole or not at all: a
// reader must never take a cut file for a complete one.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Creates or empties the file at `path` and writes `content` as the whole of it. When that
// fails, a file left cut is removed and the failure is a fatal error naming `name`.
void write_whole_file(const std::filesystem::path& path, std::string_view content,
                      const std::string& name);

}  // namespace platform
