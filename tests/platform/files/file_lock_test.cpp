#include "platform/files/file_lock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/fatal_error.hpp"
#include "support/file_kinds.hpp"
#include "support/other_user.hpp"
#include "support/test_support.hpp"

namespace files {
namespace {

namespace fs = std::filesystem;
using Outcome = FileLock::Outcome;
using Taking = FileLock::Taking;

std::string taken(const fs::path& guarded, Taking taking) {
    try {
        switch (FileLock(guarded, taking).outcome()) {
            case Outcome::Held:
                return "held";
            case Outcome::HeldElsewhere:
                return "held elsewhere";
            case Outcome::FolderClosed:
                return "folder closed";
        }
    } catch (const platform::FileAccessError& error) {
        return error.what();
    }
    return "";
}

TEST(FileLock, OneHolderAtATimeAndNothingLeftBehind) {
    test_support::TempDir dir;
    const fs::path kept = dir.path() / "mech.fdy";
    const fs::path lock_file = dir.path() / ".mech.fdy.lock";
    EXPECT_EQ(FileLock::lock_path(kept), lock_file);
    {
        std::optional<FileLock> first(std::in_place, kept);
        EXPECT_EQ(first->outcome(), Outcome::Held);
        EXPECT_TRUE(fs::exists(lock_file));
        // Another open of the lock file is another holder, even in the same process.
        EXPECT_EQ(FileLock(kept).outcome(), Outcome::HeldElsewhere);
        EXPECT_TRUE(fs::exists(lock_file)) << "the refused one removed the holder's file";
        first.reset();
        EXPECT_FALSE(fs::exists(lock_file));
        EXPECT_EQ(FileLock(kept).outcome(), Outcome::Held);
    }
    // A lock file left by a program that was killed holds nothing.
    dir.write(".mech.fdy.lock", "");
    EXPECT_EQ(FileLock(kept).outcome(), Outcome::Held);
    EXPECT_FALSE(fs::exists(lock_file));
}

TEST(FileLock, TheSignalPathRemovesOnlyTheLockFileHeld) {
    test_support::TempDir dir;
    const fs::path lock_file = dir.path() / ".mech.fdy.lock";
    {
        const FileLock held(dir.path() / "mech.fdy");
        remove_held_lock_files();
        EXPECT_FALSE(fs::exists(lock_file));
        // Another program's lock file made anew under the name is not ours to remove.
        dir.write(".mech.fdy.lock", "");
        remove_held_lock_files();
        EXPECT_TRUE(fs::exists(lock_file));
    }
    EXPECT_TRUE(fs::exists(lock_file)) << "the holder removed a file it did not hold";
}

TEST(FileLock, ALockFileTheUserCannotOpenIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    test_support::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    // Another user's lock, readable by others: locked through a read-only descriptor.
    dir.write(".shared.fdy.lock", "");
    fs::permissions(".shared.fdy.lock", fs::perms::owner_read | fs::perms::others_read);
    // One that only its owner may open.
    dir.write(".private.fdy.lock", "");
    fs::permissions(".private.fdy.lock", fs::perms::owner_read | fs::perms::owner_write);
    const auto lock = [](const char* kept) { return [kept] { return taken(kept, Taking::Try); }; };
    EXPECT_EQ(test_support::as_nobody(lock("shared.fdy")), "held");
    EXPECT_EQ(test_support::as_nobody(lock("private.fdy")),
              "private.fdy: the lock file .private.fdy.lock cannot be opened "
              "(Permission denied)");
    EXPECT_TRUE(fs::exists(".private.fdy.lock"));
}

// Whatever another user planted at the lock file's name is refused, by either way of taking
// the lock, and nothing is made where a link leads.
TEST(FileLock, ALockFileThatIsNotARegularFileIsRefusedAndNothingChanges) {
    using test_support::FileKind;
    struct Case {
        const char* what;
        FileKind kind;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"link to a file", FileKind::LinkToRegular, "not a regular file: a symbolic link"},
        {"link to nothing", FileKind::DanglingLink, "not a regular file: a symbolic link"},
        {"link to a device", FileKind::DevZeroLink, "not a regular file: a symbolic link"},
        {"FIFO", FileKind::Fifo, "not a regular file: a FIFO"},
        {"folder", FileKind::Directory, "Is a directory"},
    };
    for (const Case& c : cases) {
        for (const Taking taking : {Taking::Try, Taking::Wait}) {
            SCOPED_TRACE(std::string(c.what) + (taking == Taking::Try ? ", trying" : ", waiting"));
            const test_support::TempDir dir;
            test_support::make_file_kind(".mech.fdy.lock", c.kind, "someone's");
            const std::string before = test_support::folder_snapshot(dir.path());
            EXPECT_EQ(taken("mech.fdy", taking),
                      "mech.fdy: the lock file .mech.fdy.lock cannot be opened (" + c.reason + ")");
            EXPECT_EQ(test_support::folder_snapshot(dir.path()), before);
        }
    }
    // The read-only way in, for a lock file this user may not write, is no way round.
    if (::geteuid() != 0) return;
    const test_support::TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("theirs", "");
    fs::permissions("theirs", fs::perms::owner_read | fs::perms::others_read);
    fs::create_symlink("theirs", ".mech.fdy.lock");
    const std::string before = test_support::folder_snapshot(dir.path());
    EXPECT_EQ(test_support::as_nobody([] { return taken("mech.fdy", Taking::Try); }),
              "mech.fdy: the lock file .mech.fdy.lock cannot be opened (not a regular file: a "
              "symbolic link)");
    EXPECT_EQ(test_support::folder_snapshot(dir.path()), before);
}

// A folder that takes no new file has no lock to take, and says why; nothing is made there.
TEST(FileLock, AFolderThatTakesNoNewFileIsClosed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
    const test_support::TempDir dir;
    fs::create_directory("shut");
    fs::permissions("shut", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string before = test_support::folder_snapshot("shut");
    for (const Taking taking : {Taking::Try, Taking::Wait})
        EXPECT_EQ(test_support::as_nobody([taking] {
                      const FileLock lock("shut/PRINT.FIL", taking);
                      return lock.outcome() == Outcome::FolderClosed ? lock.reason() : "not closed";
                  }),
                  "Permission denied");
    EXPECT_EQ(test_support::folder_snapshot("shut"), before);
    EXPECT_EQ(taken("gone/PRINT.FIL", Taking::Wait), "folder closed");
}

// Waiting, the lock is taken once its holder lets go, and the wait runs inside what tells
// the user; a free lock is taken without waiting.
TEST(FileLock, WaitingTakesTheLockOnceTheHolderLetsGo) {
    const test_support::TempDir dir;
    int waits_shown = 0;
    const FileLock::WaitShown shown = [&](const std::function<void()>& wait) {
        ++waits_shown;
        wait();
    };
    {
        const FileLock free("PRINT.FIL", Taking::Wait, shown);
        EXPECT_EQ(free.outcome(), Outcome::Held);
        EXPECT_EQ(waits_shown, 0);
    }
    auto holder = std::make_unique<FileLock>("PRINT.FIL");
    std::thread letting_go([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.reset();
    });
    const FileLock waited("PRINT.FIL", Taking::Wait, shown);
    letting_go.join();
    EXPECT_EQ(waited.outcome(), Outcome::Held);
    EXPECT_EQ(waits_shown, 1);
    EXPECT_TRUE(fs::exists(".PRINT.FIL.lock"));
    EXPECT_EQ(FileLock("PRINT.FIL").outcome(), Outcome::HeldElsewhere);
}

}  // namespace
}  // namespace files
