#pragma once
// One program per kept file: an advisory lock on a lock file beside it (".NAME.lock"),
// which the kernel lets go when the program ends, however it ends.

#include <filesystem>

namespace platform {

class FileLock {
  public:
    enum class Outcome {
        Held,           // this program holds the lock
        HeldElsewhere,  // another program does
        Unguarded,      // the folder takes no new file, so nothing can be written there
    };

    // Tries once, without waiting; any other failure is a FatalError.
    explicit FileLock(const std::filesystem::path& kept);
    // Lets go and removes the lock file.
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    Outcome outcome() const { return outcome_; }
    static std::filesystem::path lock_path(const std::filesystem::path& kept);

  private:
    std::filesystem::path path_;
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unguarded;
};

}  // namespace platform
