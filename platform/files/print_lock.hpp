#pragma once
// PRINT.FIL has a fixed name, so one print at a time in a working folder: a lock on a lock
// file beside it, held from writing PRINT.FIL until the printer has ended. A second print
// waits for the first.

#include <filesystem>
#include <functional>

namespace files {

class PrintLock {
  public:
    // Runs the wait it is given, with whatever tells the user meanwhile.
    using WaitShown = std::function<void(const std::function<void()>& wait)>;

    // Takes the lock on ".NAME.lock" beside `print_file`, waiting while another program
    // holds it; that wait runs inside `shown` when one is given. In a folder that takes no
    // new file there is no lock to take, and nothing can be printed there by another either.
    PrintLock(const std::filesystem::path& print_file, const WaitShown& shown);
    // Removes the lock file, then lets go.
    ~PrintLock();
    PrintLock(const PrintLock&) = delete;
    PrintLock& operator=(const PrintLock&) = delete;

  private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace files
