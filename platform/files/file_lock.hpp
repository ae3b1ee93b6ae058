#pragma once
// One program at a time on a file: an advisory lock on a lock file beside it (".NAME.lock"),
// which the kernel lets go when the program ends, however it ends. The lock file itself is
// removed on every way out the program sees, a signal included, by the holder only. Kept
// designs are locked for the whole run; PRINT.FIL, which has a fixed name, from writing it
// until the printer has ended.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/files/descriptor.hpp"
#include "platform/files/process.hpp"

namespace files {

class FileLock {
  public:
    enum class Taking {
        Try,   // once, without waiting
        Wait,  // waiting while another program holds it
    };
    enum class Outcome {
        Held,           // this program holds the lock
        HeldElsewhere,  // another program does (only when trying)
        FolderClosed,   // the folder takes no new file: no one can write beside the lock there
    };
    // Runs the wait it is given, with whatever tells the user meanwhile.
    using WaitShown = std::function<void(const std::function<void()>& wait)>;

    // Takes the lock for `guarded`; a wait runs inside `shown` when one is given. A lock
    // file that cannot be opened or locked (another user's that this one may not read, a
    // symbolic link, anything but a regular file) is a platform::FileAccessError: without
    // the lock two programs could write the same file.
    explicit FileLock(const std::filesystem::path& guarded, Taking taking = Taking::Try,
                      const WaitShown& shown = {});
    // Removes the lock file and lets go.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Outcome outcome() const { return outcome_; }
    // Why the folder is closed, with Outcome::FolderClosed.
    const std::string& reason() const { return reason_; }
    static std::filesystem::path lock_path(const std::filesystem::path& guarded);

  private:
    std::filesystem::path path_;
    std::string name_;  // of the lock file, in its folder
    Descriptor folder_;
    int fd_ = -1;
    int slot_ = -1;  // where a signal handler finds the lock, while it is held
    Outcome outcome_ = Outcome::HeldElsewhere;
    std::string reason_;
    std::optional<SignalExitStep> removed_on_signal_;  // while held
};

// Removes the lock files this program holds, for a signal handler on its way to ending the
// program: it only makes calls a handler may make, and leaves a lock file that is no
// longer the one held alone.
void remove_held_lock_files() noexcept;

}  // namespace files
