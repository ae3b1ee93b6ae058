/*
 * Checks how a file is replaced as a whole, read back and tidied up after an interrupted save,
 * each test working in a temporary folder of its own. Replacing reports failure as an optional
 * reason, where nullopt means success. Reading gives nullopt for an absent file but throws
 * FatalError for something that is not a regular file. The folder's listing is compared after
 * replacing and tidying, so a stray temporary shows up as an extra name.
 */
#include "platform/kept_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/fatal_error.hpp"
#include "support/test_support.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator gives no fixed order; names beginning with a dot are listed
// too.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(KeptFile, ReplacesTheWholeFileAndKeepsItsPermissions) {
    test_support::TempDir dir;
    const fs::path kept = dir.path() / "mech.fdy";
    EXPECT_EQ(replace_kept_file(kept, "first\n"), std::nullopt);
    EXPECT_EQ(read_kept_file(kept), "first\n");

    ::chmod(kept.c_str(), 0640);
    EXPECT_EQ(replace_kept_file(kept, "second\n"), std::nullopt);
    EXPECT_EQ(read_kept_file(kept), "second\n");
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions to
    // compare.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"mech.fdy"});
}

TEST(KeptFile, AFailedReplaceLeavesWhatWasThere) {
    test_support::TempDir dir;
    // A folder where the file should be: the rename fails after the data was written.
    fs::create_directory(dir.path() / "taken");
    dir.write("taken/inside", "kept");
    const auto failure = replace_kept_file(dir.path() / "taken", "new");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, "Is a directory");
    EXPECT_EQ(test_support::read_file(dir.path() / "taken" / "inside"), "kept");
    // The temporary written before the failed rename must be gone as well.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"taken"});

    EXPECT_EQ(replace_kept_file(dir.path() / "no-such-folder" / "mech.fdy", "new"),
              "No such file or directory");
}

TEST(KeptFile, OnlyTheTemporariesOfAKilledSaveAreRemoved) {
    test_support::TempDir dir;
    // Only .mech.fdy.aZ09xq goes: the file's own name between dots, then exactly six letters or
    // digits. The others have five or seven characters, a hyphen, the four-letter lock suffix or
    // another file's name.
    for (const char* name :
         {"mech.fdy", ".mech.fdy.lock", ".mech.fdy.aZ09xq", ".mech.fdy.aZ09x", ".mech.fdy.aZ09xq7",
          ".mech.fdy.a-09xq", ".other.fdy.aZ09xq", ".mech.fdy~.aZ09xq"})
        dir.write(name, "");
    remove_left_temporaries(dir.path() / "mech.fdy");
    EXPECT_EQ(names_in(dir.path()),
              (std::vector<std::string>{".mech.fdy.a-09xq", ".mech.fdy.aZ09x", ".mech.fdy.aZ09xq7",
                                        ".mech.fdy.lock", ".mech.fdy~.aZ09xq", ".other.fdy.aZ09xq",
                                        "mech.fdy"}));
}

TEST(KeptFile, ReadsOnlyRegularFiles) {
    test_support::TempDir dir;
    EXPECT_EQ(read_kept_file(dir.path() / "absent"), std::nullopt);
    dir.write("empty", "");
    // An empty file is a value of no characters, distinct from the nullopt of an absent one.
    EXPECT_EQ(read_kept_file(dir.path() / "empty"), "");
    // /dev/zero never ends, so it has to be refused before its contents are read.
    const std::pair<const char*, const char*> specials[] = {
        {"/dev/zero", "not a regular file: a character device"}, {"/tmp", "Is a directory"}};
    for (const auto& [special, reason] : specials) {
        SCOPED_TRACE(special);
        try {
            read_kept_file(special);
            ADD_FAILURE() << "read";
        } catch (const FatalError& error) {
            EXPECT_EQ(error.what(), std::string(reason));
        }
    }
}

}  // namespace
}  // namespace platform
