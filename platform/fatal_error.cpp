/*
 * Builds the error objects and returns them, so the throw itself is left to the caller. File
 * names, folders and quoted file text pass through shown_text before they join a message, while a
 * reason goes in as given.
 */
#include "platform/fatal_error.hpp"

#include "platform/shown_text.hpp"

namespace platform {

namespace {

// Shared by file_unreadable and file_access_error: both read alike, and only the returned type
// decides which handler takes them.
std::string access_error_text(const std::string& file, const std::string& reason) {
    return "Path/File access error: " + shown_text(file) + " (" + reason + ")";
}

}  // namespace

FatalError file_not_found(const std::string& file) {
    return FatalError("File not found: " + shown_text(file));
}

FatalError file_not_found(const std::string& file,
                          const std::vector<std::filesystem::path>& searched) {
    std::string folders;
    // The text is empty only before the first folder, so "/a" and "/b" become "/a, /b".
    for (const auto& folder : searched)
        folders += (folders.empty() ? "" : ", ") + shown_text(folder.string());
    // The second argument becomes detail(), apart from what().
    return FatalError("File not found: " + shown_text(file), "Looked in " + folders);
}

FatalError file_unreadable(const std::string& file, const std::string& reason) {
    return FatalError(access_error_text(file, reason));
}

FatalError input_past_end(const std::string& file, std::int64_t line) {
    return FatalError("Input past end of file: " + shown_text(file) + ", line " +
                      std::to_string(line));
}

FatalError bad_number(const std::string& text, const std::string& file, std::int64_t line) {
    return FatalError("Bad number \"" + shown_text(text) + "\" in " + shown_text(file) + ", line " +
                      std::to_string(line));
}

FileAccessError file_access_error(const std::string& file, const std::string& reason) {
    return FileAccessError(access_error_text(file, reason));
}

}  // namespace platform
