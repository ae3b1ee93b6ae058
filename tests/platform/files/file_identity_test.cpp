#include "platform/files/file_identity.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/descriptor.hpp"
#include "support/test_support.hpp"

namespace files {
namespace {

namespace fs = std::filesystem;

// Two names are one file by device and inode; a link is the file it leads to only when
// followed; a name with nothing at it is no file at all.
TEST(FileIdentity, NamesAreOneFileByDeviceAndInode) {
    const test_support::TempDir dir;
    dir.write("mech.fdy", "design");
    dir.write("other.fdy", "design");
    fs::create_hard_link("mech.fdy", "hard.fdy");
    fs::create_symlink("mech.fdy", "soft.fdy");
    struct Case {
        const char* a;
        const char* b;
        Link link;
        bool same;
    };
    const std::vector<Case> cases = {
        {"mech.fdy", "mech.fdy", Link::Itself, true},
        {"mech.fdy", "./mech.fdy", Link::Itself, true},
        {"mech.fdy", "hard.fdy", Link::Itself, true},
        {"mech.fdy", "other.fdy", Link::Itself, false},  // the same content is not the same file
        {"mech.fdy", "soft.fdy", Link::Itself, false},
        {"mech.fdy", "soft.fdy", Link::Followed, true},
        {"missing", "missing", Link::Itself, false},
        {"mech.fdy", "missing", Link::Followed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        EXPECT_EQ(same_file(identity_of(c.a, c.link), identity_of(c.b, c.link)), c.same);
    }
}

// An open file is still the one named only while no other file, and no link, took its name.
TEST(FileIdentity, AnOpenFileIsStillNamedUntilTheNameIsTaken) {
    const test_support::TempDir dir;
    dir.write("PRINT.FIL", "ours");
    const Descriptor ours(::open("PRINT.FIL", O_RDONLY | O_CLOEXEC));
    const Descriptor folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(still_named(ours.get(), AT_FDCWD, "PRINT.FIL"));
    EXPECT_TRUE(still_named(ours.get(), folder.get(), "PRINT.FIL"));
    fs::rename("PRINT.FIL", "kept");
    fs::create_symlink("kept", "PRINT.FIL");
    EXPECT_FALSE(still_named(ours.get(), AT_FDCWD, "PRINT.FIL")) << "a link to it is not it";
    fs::remove("PRINT.FIL");
    EXPECT_FALSE(still_named(ours.get(), AT_FDCWD, "PRINT.FIL"));
    dir.write("PRINT.FIL", "someone else's");
    EXPECT_FALSE(still_named(ours.get(), AT_FDCWD, "PRINT.FIL"));
    EXPECT_FALSE(still_named(-1, AT_FDCWD, "PRINT.FIL"));
}

}  // namespace
}  // namespace files
