#include "platform/file_lock.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/test_support.hpp"

namespace platform {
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

}  // namespace
}  // namespace platform
