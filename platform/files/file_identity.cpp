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

NamedFile named_file(const std::filesystem::path& name, Link link) {
    return {name, identity_of(name, link)};
}

bool same_place(const NamedFile& a, const NamedFile& b) {
    if (a.identity && b.identity) return *a.identity == *b.identity;
    // A place ends in the name itself: other names never meet, and finding the folders
    // (a walk of links for each) is left to names that might.
    if (a.name.filename() != b.name.filename()) return false;
    return place_of(a.name) == place_of(b.name);
}

bool same_place(const std::filesystem::path& a, Link a_link, const std::filesystem::path& b,
                Link b_link) {
    return same_place(named_file(a, a_link), named_file(b, b_link));
}

bool still_named(int fd, int folder, const char* name) noexcept {
    return same_file(identity_of(fd), identity_at(folder, name, Link::Itself));
}

}  // namespace files
