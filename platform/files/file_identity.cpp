#include "platform/files/file_identity.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

namespace files {

namespace {

FileIdentity identity(const struct stat& info) {
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

std::optional<FileIdentity> identity_of(int fd) noexcept {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::nullopt;
    return identity(info);
}

std::optional<FileIdentity> identity_at(int folder, const char* name, Link link) noexcept {
    struct stat info {};
    const int flags = link == Link::Itself ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(folder, name, &info, flags) != 0) return std::nullopt;
    return identity(info);
}

std::optional<FileIdentity> identity_of(const std::filesystem::path& path, Link link) noexcept {
    return identity_at(AT_FDCWD, path.c_str(), link);
}

bool same_file(const std::optional<FileIdentity>& a,
               const std::optional<FileIdentity>& b) noexcept {
    return a && b && *a == *b;
}

namespace {

// Where a name not yet written would be: its folder as it really is, and the name in it.
std::filesystem::path place_of(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(
        std::filesystem::absolute(path, error).parent_path(), error);
    return folder / path.filename();
}

}  // namespace

bool same_place(const std::filesystem::path& a, Link a_link, const std::filesystem::path& b,
                Link b_link) {
    const std::optional<FileIdentity> first = identity_of(a, a_link);
    const std::optional<FileIdentity> second = identity_of(b, b_link);
    if (first && second) return *first == *second;
    // A place ends in the name itself: other names never meet, and finding the folders
    // (a walk of links for each) is left to names that might.
    if (a.filename() != b.filename()) return false;
    return place_of(a) == place_of(b);
}

bool still_named(int fd, int folder, const char* name) noexcept {
    return same_file(identity_of(fd), identity_at(folder, name, Link::Itself));
}

}  // namespace files
