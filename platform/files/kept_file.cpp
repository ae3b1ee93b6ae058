#include "platform/files/kept_file.hpp"

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor_io.hpp"

namespace files {

std::optional<std::string> read_kept_file(const std::filesystem::path& path, int folder) {
    // A device or a pipe could be read for ever, and none of them is a design kept here.
    FileRead file = read_regular_file(path, kept_file_limit, folder);
    switch (file.outcome) {
        case FileRead::Outcome::Missing:
            return std::nullopt;
        case FileRead::Outcome::Refused:
            throw platform::FatalError(file.reason);
        case FileRead::Outcome::Read:
            break;
    }
    return std::move(file.content);
}

}  // namespace files
