#pragma once
// One program per kept file: an advisory lock on a lock file beside it (".NAME.lock"),
// which the kernel lets go when the program ends, however it ends. The lock file itself is
// removed on every way out the program sees, by the holder only.

#include <filesystem>
#include <optional>

#include "platform/files/process.hpp"

namespace files {

class FileLock {
  public:
    enum class Outcome {
        Held,           // this program holds the lock
        HeldElsewhere,  // another program does
    };

    // Tries once, without waiting. A lock file that cannot be opened (another user's that
    // this one may not read, a folder that takes no new file) is a platform::FatalError: without
    // the lock two programs could keep the same file.
    explicit FileLock(const std::filesystem::path& kept);
    // Removes the lock file and lets go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Outcome outcome() const { return outcome_; }
    static std::filesystem::path lock_path(const std::filesystem::path& kept);

  private:
    std::filesystem::path path_;
    int fd_ = -1;
    int slot_ = -1;  // where a signal handler finds the lock, while it is held
    Outcome outcome_ = Outcome::HeldElsewhere;
    std::optional<SignalExitStep> removed_on_signal_;  // while held
};

// Removes the lock files this program holds, for a signal handler on its way to ending the
// program: it only makes calls a handler may make, and leaves a lock file that is no
// longer the one held alone.
void remove_held_lock_files() noexcept;

}  // namespace files
