#include "platform/files/print_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fatal_error.hpp"

namespace files {

namespace {

std::filesystem::path lock_path_for(const std::filesystem::path& print_file) {
    return print_file.parent_path() / ("." + print_file.filename().string() + ".lock");
}

int open_lock_file(const std::filesystem::path& path) {
    for (;;) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Another user's lock file: a lock on it needs no more than reading.
        if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool lock(int fd, int how) {
    while (::flock(fd, how) != 0)
        if (errno != EINTR) return false;
    return true;
}

// The lock file is still the one at `path`: the holder before us removes it before letting
// go, and a lock on a removed file guards nothing.
bool still_there(int fd, const std::filesystem::path& path) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

PrintLock::PrintLock(const std::filesystem::path& print_file, const WaitShown& shown)
    : path_(lock_path_for(print_file)) {
    for (;;) {
        const int fd = open_lock_file(path_);
        if (fd < 0) {
            if (errno == EACCES || errno == EROFS || errno == ENOENT) return;
            throw platform::file_access_error(path_.filename().string(), std::strerror(errno));
        }
        bool held = lock(fd, LOCK_EX | LOCK_NB);
        if (!held && errno == EWOULDBLOCK) {
            const auto wait = [&] { held = lock(fd, LOCK_EX); };
            if (shown)
                shown(wait);
            else
                wait();
        }
        if (!held) {
            const int reason = errno;
            ::close(fd);
            throw platform::file_access_error(path_.filename().string(), std::strerror(reason));
        }
        if (still_there(fd, path_)) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

PrintLock::~PrintLock() {
    if (fd_ < 0) return;
    ::unlink(path_.c_str());
    ::close(fd_);
}

}  // namespace files
