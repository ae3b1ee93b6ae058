#include "platform/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fatal_error.hpp"
#include "platform/shown_text.hpp"

namespace platform {

namespace {

// A descriptor of the lock file, -1 when the folder takes no new file and none is there
// to lock; any other failure is a FatalError.
int open_lock_file(const std::filesystem::path& path, const std::filesystem::path& kept) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    const int error = errno;
    if (error != EACCES && error != EROFS && error != EPERM)
        throw FatalError(shown_text(kept.string()) + ": " + std::strerror(error));
    // Someone else's lock file: a lock through a read-only descriptor works as well.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

bool same_file(int fd, const std::filesystem::path& path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

std::filesystem::path FileLock::lock_path(const std::filesystem::path& kept) {
    return kept.parent_path() / ("." + kept.filename().string() + ".lock");
}

FileLock::FileLock(const std::filesystem::path& kept) : path_(lock_path(kept)) {
    for (;;) {
        fd_ = open_lock_file(path_, kept);
        // Nothing can be written in such a folder, by this program or another.
        if (fd_ < 0) return;
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            if (error == EWOULDBLOCK) {
                outcome_ = Outcome::HeldElsewhere;
                return;
            }
            throw FatalError(shown_text(kept.string()) + ": " + std::strerror(error));
        }
        // The holder before us may have removed the file between our open and our lock:
        // a lock on a file no longer named there guards nothing.
        if (same_file(fd_, path_)) {
            outcome_ = Outcome::Held;
            return;
        }
        ::close(fd_);
    }
}

FileLock::~FileLock() {
    if (outcome_ != Outcome::Held) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace platform
