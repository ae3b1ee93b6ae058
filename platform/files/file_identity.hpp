#pragma once
// Whether two names, or a name and an open file, are one file: the device and the inode,
// as the kernel tells files apart. Every "is it still the same file" of the programs asks
// here, so that they all agree on whether a link counts.

#include <sys/types.h>

#include <filesystem>
#include <optional>

namespace files {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Whether a name that is a symbolic link stands for the link or for the file it leads to.
enum class Link {
    Itself,    // what is written at the name replaces the link: the link is the file
    Followed,  // what is read through the name is the file the link leads to
};

// The file open on `fd`; nullopt when the descriptor tells nothing.
std::optional<FileIdentity> identity_of(int fd) noexcept;
// What stands at `name` in the folder open on `folder` (AT_FDCWD: the working folder);
// nullopt when nothing does. Only calls a signal handler may make.
std::optional<FileIdentity> identity_at(int folder, const char* name, Link link) noexcept;
std::optional<FileIdentity> identity_of(const std::filesystem::path& path, Link link) noexcept;

// Both are there and are one file.
bool same_file(const std::optional<FileIdentity>& a, const std::optional<FileIdentity>& b) noexcept;
// A name as the same-place check takes it, with what stands there now (nullopt: nothing).
struct NamedFile {
    std::filesystem::path name;
    std::optional<FileIdentity> identity;
};
NamedFile named_file(const std::filesystem::path& name, Link link);

// Whether two names stand for one file: by identity where both are there, else (one is yet
// to be written) by the place the name gives, its folder followed to where it is.
bool same_place(const NamedFile& a, const NamedFile& b);
bool same_place(const std::filesystem::path& a, Link a_link, const std::filesystem::path& b,
                Link b_link);

// The file open on `fd` is still the one named `name` in `folder`, the name itself and not
// a link put there meanwhile: what a holder checks before removing a file it made.
bool still_named(int fd, int folder, const char* name) noexcept;

}  // namespace files
