#include "platform/files/file_lock.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/fatal_error.hpp"
#include "support/other_user.hpp"
#include "support/test_support.hpp"

namespace files {
namespace {

namespace fs = std::filesystem;
using Outcome = FileLock::Outcome;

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
    const auto lock = [](const char* kept) {
        return [kept]() -> std::string {
            return FileLock(kept).outcome() == Outcome::Held ? "held" : "held elsewhere";
        };
    };
    EXPECT_EQ(test_support::as_nobody(lock("shared.fdy")), "held");
    EXPECT_EQ(test_support::as_nobody(lock("private.fdy")),
              "threw: private.fdy: the lock file .private.fdy.lock cannot be opened "
              "(Permission denied)");
    EXPECT_TRUE(fs::exists(".private.fdy.lock"));
}

}  // namespace
}  // namespace files
