#include "platform/files/file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/fatal_error.hpp"
#include "platform/shown_text.hpp"

namespace files {

namespace {

// The locks held, in plain storage a signal handler can read.
struct HeldLock {
    std::atomic<bool> in_use{false};
    int fd = -1;
    char path[PATH_MAX] = {};
};
HeldLock held_locks[4];

// A descriptor of the lock file; it need not be writable, a lock through a read-only
// descriptor works as well (another user's lock file in a shared folder).
int open_lock_file(const std::filesystem::path& path, const std::filesystem::path& kept) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw platform::FatalError(platform::shown_text(kept.string()) + ": the lock file " +
                                   platform::shown_text(path.string()) + " cannot be opened (" +
                                   std::strerror(errno) + ")");
    return fd;
}

bool same_file(int fd, const char* path) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path, &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

// Only the file this program holds the lock on is removed: one that a holder before it
// removed and another made anew belongs to that other.
void remove_if_held(int fd, const char* path) {
    if (same_file(fd, path)) ::unlink(path);
}

int take_slot(int fd, const std::filesystem::path& path) {
    const std::string name = path.string();
    for (int i = 0; i < static_cast<int>(std::size(held_locks)); ++i) {
        HeldLock& lock = held_locks[i];
        if (lock.in_use || name.size() >= sizeof lock.path) continue;
        lock.fd = fd;
        std::memcpy(lock.path, name.c_str(), name.size() + 1);
        lock.in_use = true;
        return i;
    }
    return -1;
}

}  // namespace

std::filesystem::path FileLock::lock_path(const std::filesystem::path& kept) {
    return kept.parent_path() / ("." + kept.filename().string() + ".lock");
}

FileLock::FileLock(const std::filesystem::path& kept) : path_(lock_path(kept)) {
    for (;;) {
        const int fd = open_lock_file(path_, kept);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return;
            throw platform::FatalError(platform::shown_text(kept.string()) + ": " +
                                       std::strerror(error));
        }
        // The holder before us may have removed the file between our open and our lock:
        // a lock on a file no longer named there guards nothing.
        if (same_file(fd, path_.c_str())) {
            outcome_ = Outcome::Held;
            fd_ = fd;
            // More locks than the handler keeps: held all the same, only left at a signal.
            slot_ = take_slot(fd, path_);
            removed_on_signal_.emplace(remove_held_lock_files);
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (outcome_ != Outcome::Held) return;
    if (slot_ >= 0) held_locks[slot_].in_use = false;
    remove_if_held(fd_, path_.c_str());
    ::close(fd_);
}

void remove_held_lock_files() noexcept {
    for (const HeldLock& lock : held_locks)
        if (lock.in_use) remove_if_held(lock.fd, lock.path);
}

}  // namespace files
