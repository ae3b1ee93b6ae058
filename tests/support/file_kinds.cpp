/*
 * Creates a file system entry of a requested kind for tests of file readers, and describes a
 * folder as text so that two moments can be compared. The snapshot must cope with each kind made
 * here, so it looks at the entries themselves and opens only those that can be read to an end.
 */
#include "support/file_kinds.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "support/test_support.hpp"

namespace test_support {

namespace fs = std::filesystem;

std::vector<FileKindCase> every_file_kind() {
    return {{"regular file", FileKind::Regular},
            {"link to a regular file", FileKind::LinkToRegular},
            {"dangling link", FileKind::DanglingLink},
            {"FIFO", FileKind::Fifo},
            {"directory", FileKind::Directory},
            {"no permission", FileKind::Unreadable},
            {"link to /dev/zero", FileKind::DevZeroLink},
            {"too large", FileKind::TooLarge}};
}

namespace {

void write_regular(const fs::path& path, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is on file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace

void make_file_kind(const fs::path& path, FileKind kind, const std::string& content,
                    std::size_t size) {
    fs::path target = path;
    // This appends to the file name itself; the operator /= would add a path component instead.
    target += ".target";
    switch (kind) {
        case FileKind::Regular:
            write_regular(path, content);
            return;
        case FileKind::LinkToRegular:
            write_regular(target, content);
            // The link holds a bare file name, which resolves in the link's own folder whatever
            // the current directory is.
            fs::create_symlink(target.filename(), path);
            return;
        case FileKind::DanglingLink:
            fs::create_symlink(target.filename(), path);
            return;
        case FileKind::Fifo:
            if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
            return;
        case FileKind::Directory:
            fs::create_directory(path);
            return;
        case FileKind::Unreadable:
            // The content has to be written before the permissions go, since an ordinary user
            // could not open the file afterwards.
            write_regular(path, content);
            fs::permissions(path, fs::perms::none);
            return;
        case FileKind::DevZeroLink:
            fs::create_symlink("/dev/zero", path);
            return;
        case FileKind::TooLarge:
            write_regular(path, "");
            // Growing an empty file sets its length without writing data. The size defaults to 0,
            // so callers of this kind must pass one.
            fs::resize_file(path, size);
            return;
    }
}

std::string folder_snapshot(const fs::path& dir) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string line = entry.path().filename().string();
        std::error_code error;
        if (entry.is_symlink()) line += " -> " + fs::read_symlink(entry.path(), error).string();
        struct stat info {};
        // lstat describes a link itself, so dangling links and the one to /dev/zero need no
        // special case.
        if (::lstat(entry.path().c_str(), &info) == 0) {
            line +=
                " mode " + std::to_string(info.st_mode) + " size " + std::to_string(info.st_size);
            // Opening a FIFO would block without a writer, so only regular files are read, and
            // those of 1 MiB or more show just their size. The owner's read bit is tested instead
            // of trying to open the file, which gives root and other users the same snapshot.
            if (S_ISREG(info.st_mode) && info.st_size < (1 << 20) && (info.st_mode & S_IRUSR) != 0)
                line += " [" + read_file(entry.path()) + "]";
        }
        entries.push_back(line);
    }
    // Directory iteration has no fixed order, so equal folders give equal text only after sorting.
    std::sort(entries.begin(), entries.end());
    std::string snapshot;
    for (const auto& line : entries) snapshot += line + "\n";
    return snapshot;
}

}  // namespace test_support
