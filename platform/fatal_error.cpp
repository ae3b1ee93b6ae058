#include "platform/fatal_error.hpp"

namespace platform {

FatalError file_not_found(const std::string& file) {
    return FatalError("File not found: " + file);
}

FatalError file_not_found(const std::string& file,
                          const std::vector<std::filesystem::path>& searched) {
    std::string folders;
    for (const auto& folder : searched) folders += (folders.empty() ? "" : ", ") + folder.string();
    return FatalError("File not found: " + file, "Looked in " + folders);
}

FatalError input_past_end(const std::string& file) {
    return FatalError("Input past end of file: " + file);
}

FatalError bad_number(const std::string& text, const std::string& file, int line) {
    return FatalError("Bad number \"" + text + "\" in " + file + ", line " + std::to_string(line));
}

FileAccessError file_access_error(const std::string& file, const std::string& reason) {
    return FileAccessError("Path/File access error: " + file + " (" + reason + ")");
}

}  // namespace platform
