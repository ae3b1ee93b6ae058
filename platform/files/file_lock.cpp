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
#include "platform/files/descriptor.hpp"
#include "platform/files/descriptor_io.hpp"
#include "platform/files/file_identity.hpp"
#include "platform/shown_text.hpp"

namespace files {

namespace {

// The locks held, in plain storage a signal handler can read.
struct HeldLock {
    std::atomic<bool> in_use{false};
    int fd = -1;
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};
HeldLock held_locks[4];

platform::FileAccessError unusable(const std::filesystem::path& guarded,
                                   const std::filesystem::path& path, const std::string& reason) {
    return platform::FileAccessError(platform::shown_text(guarded.string()) + ": the lock file " +
                                     platform::shown_text(path.string()) + " cannot be opened (" +
                                     reason + ")");
}

int open_once(int folder, const std::string& name, int flags, mode_t mode = 0) {
    // Never through a link another user planted, never waiting on a FIFO, never taking a
    // terminal for the controlling one.
    flags |= O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (;;) {
        const int fd = ::openat(folder, name.c_str(), flags, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

bool lock(int fd, int how) {
    while (::flock(fd, how) != 0)
        if (errno != EINTR) return false;
    return true;
}

// Only the file this program holds the lock on is removed: one that a holder before it
// removed and another made anew belongs to that other.
void remove_if_held(int fd, int folder, const char* name) {
    if (still_named(fd, folder, name)) ::unlinkat(folder, name, 0);
}

int take_slot(int fd, int folder, const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(held_locks)); ++i) {
        HeldLock& lock = held_locks[i];
        if (lock.in_use || name.size() >= sizeof lock.name) continue;
        lock.fd = fd;
        lock.folder = folder;
        std::memcpy(lock.name, name.c_str(), name.size() + 1);
        lock.in_use = true;
        return i;
    }
    return -1;
}

}  // namespace

std::filesystem::path FileLock::lock_path(const std::filesystem::path& guarded) {
    return guarded.parent_path() / ("." + guarded.filename().string() + ".lock");
}

FileLock::FileLock(const std::filesystem::path& guarded, Taking taking, const WaitShown& shown)
    : path_(lock_path(guarded)),
      name_(path_.filename().string()),
      // Every step in the folder as it was when the lock was taken: the lock file is made,
      // checked and removed there, wherever its name leads later.
      folder_(::open(guarded.has_parent_path() ? guarded.parent_path().c_str() : ".",
                     O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (folder_.get() < 0) {
        outcome_ = Outcome::FolderClosed;
        reason_ = std::strerror(errno);
        return;
    }
    for (;;) {
        // A lock file need not be writable: a lock through a read-only descriptor works
        // as well (another user's lock file in a shared folder).
        int fd = open_once(folder_.get(), name_, O_RDWR | O_CREAT, 0666);
        int error = errno;
        // No folder, or no lock file there and no way to make one.
        bool closed = fd < 0 && error == ENOENT;
        if (fd < 0 && (error == EACCES || error == EPERM || error == EROFS)) {
            fd = open_once(folder_.get(), name_, O_RDONLY);
            closed = fd < 0 && errno == ENOENT;
            if (fd < 0 && !closed) error = errno;
        }
        if (closed) {
            outcome_ = Outcome::FolderClosed;
            reason_ = std::strerror(error);
            return;
        }
        if (fd < 0)
            throw unusable(guarded, path_,
                           error == ELOOP ? not_regular(S_IFLNK) : std::strerror(error));
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            const std::string reason = not_regular(info.st_mode);
            ::close(fd);
            throw unusable(guarded, path_, reason);
        }
        bool held = lock(fd, LOCK_EX | LOCK_NB);
        if (!held && errno == EWOULDBLOCK && taking == Taking::Wait) {
            const auto wait = [&] { held = lock(fd, LOCK_EX); };
            if (shown)
                shown(wait);
            else
                wait();
        }
        if (!held) {
            const int lock_error = errno;
            ::close(fd);
            if (lock_error == EWOULDBLOCK) return;
            throw unusable(guarded, path_, std::strerror(lock_error));
        }
        // The holder before us may have removed the file between our open and our lock:
        // a lock on a file no longer named there guards nothing.
        if (still_named(fd, folder_.get(), name_.c_str())) {
            outcome_ = Outcome::Held;
            fd_ = fd;
            // More locks than the handler keeps: held all the same, only left at a signal.
            slot_ = take_slot(fd, folder_.get(), name_);
            removed_on_signal_.emplace(remove_held_lock_files);
            return;
        }
        ::close(fd);
    }
}

FileLock::~FileLock() {
    if (outcome_ == Outcome::Held) {
        if (slot_ >= 0) held_locks[slot_].in_use = false;
        remove_if_held(fd_, folder_.get(), name_.c_str());
        ::close(fd_);
    }
}

void remove_held_lock_files() noexcept {
    for (const HeldLock& lock : held_locks)
        if (lock.in_use) remove_if_held(lock.fd, lock.folder, lock.name);
}

}  // namespace files
