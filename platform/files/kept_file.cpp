#include "platform/files/kept_file.hpp"

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor_io.hpp"

namespace files {

namespace {

// Whether the file was there; a refusal is a FatalError with its reason.
bool found(const FileRead& file) {
    switch (file.outcome) {
        case FileRead::Outcome::Missing:
            return false;
        case FileRead::Outcome::Refused:
            throw platform::FatalError(file.reason);
        case FileRead::Outcome::Read:
            break;
    }
    return true;
}

}  // namespace

// A device or a pipe could be read for ever, and none of them is a design kept here.
std::optional<std::string> read_kept_file(const std::filesystem::path& path, int folder) {
    FileRead file = read_regular_file(path, kept_file_limit, folder);
    if (!found(file)) return std::nullopt;
    return std::move(file.content);
}

bool read_kept_file(const std::filesystem::path& path, int folder, FilePieces& pieces) {
    return found(read_regular_file(path, kept_file_limit, folder, pieces));
}

}  // namespace files
