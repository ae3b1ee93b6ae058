// The one writer of whole files: what stands at the name is replaced, never written
// through; nothing else in the folder changes; a failure names its cause and leaves no
// temporary file. Leftovers of a killed save are told from the user's own files.
#include "platform/files/whole_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fatal_error.hpp"
#include "support/other_user.hpp"
#include "support/test_support.hpp"

namespace files {
namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// Every entry of a folder tree: its kind, mode and content (a link's target).
std::map<std::string, std::string> tree_of(const fs::path& dir) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        // lstat describes a link itself, so a link swapped for a regular file shows as a change,
        // and a dangling one can still be listed.
        struct stat info {};
        ::lstat(entry.path().c_str(), &info);
        // The mode number holds the file type as well as the permissions. Times and inode numbers
        // are left out, so a file replaced by an equal one compares equal.
        std::string what = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + " ";
        // Content is read from regular files only: opening a FIFO that has no writer would block
        // the test.
        if (S_ISLNK(info.st_mode))
            what += fs::read_symlink(entry.path()).string();
        else if (S_ISREG(info.st_mode))
            what += read_file(entry.path());
        tree[entry.path().lexically_relative(dir).string()] = what;
    }
    return tree;
}

// Works on its own copy, so the caller's tree stays whole. Erasing a name that is not there does
// nothing, which the case with no file yet relies on.
std::map<std::string, std::string> without(std::map<std::string, std::string> tree,
                                           const std::string& name) {
    tree.erase(name);
    return tree;
}

mode_t mode_of(const fs::path& path) {
    // Zeroed first, so if lstat fails the mode is 0 and the check for a regular file fails too.
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode;
}

// No value means success, so both results can be compared with one expected string.
std::string outcome(const std::optional<std::string>& failure) {
    return failure ? *failure : "written";
}

TEST(WholeFile, WhatStandsAtTheNameIsReplacedOrTheCauseNamed) {
    const bool root = ::geteuid() == 0;
    // A row prepares the folder in make and states the result in expected. Rows with as_nobody or
    // needs_root are passed over unless the test runs as root.
    struct Case {
        const char* what;
        std::function<void(const test_support::TempDir&)> make;
        std::string expected;  // "written", or the reason given
        bool as_nobody = false;
        // 0 means the mode is not checked.
        mode_t mode = 0;  // of the written file, when it matters
        bool needs_root = false;
    };
    const std::vector<Case> cases = {
        {"no file yet", [](auto&) {}, "written"},
        {"a regular file",
         [](auto& d) {
             // The new file must take over the mode 0640 of the one it replaces.
             d.write("PRINT.FIL", "old");
             ::chmod("PRINT.FIL", 0640);
         },
         "written", false, 0640},
        {"a link to another file", [](auto&) { fs::create_symlink("precious.txt", "PRINT.FIL"); },
         "written"},
        {"a dangling link", [](auto&) { fs::create_symlink("nowhere.txt", "PRINT.FIL"); },
         "written"},
        {"a FIFO", [](auto&) { ::mkfifo("PRINT.FIL", 0644); }, "written"},
        {"a folder",
         [](auto& d) {
             fs::create_directory("PRINT.FIL");
             d.write("PRINT.FIL/inside", "kept");
         },
         "Is a directory"},
        // Made here, never one of the system's: replacing it would take the device away.
        {"a device", [](auto&) { ::mknod("PRINT.FIL", S_IFCHR | 0666, makedev(1, 3)); },
         "not a regular file", false, 0, true},
        {"a missing folder", [](auto&) {}, "No such file or directory"},
        {"a name too long for its temporary file", [](auto&) {}, "File name too long"},
        {"a write-protected file",
         [](auto& d) {
             // The folder is open to everyone, so a rename alone would succeed for nobody. The
             // refusal has to come from the old file's own permissions.
             d.write("PRINT.FIL", "old");
             ::chmod("PRINT.FIL", 0444);
         },
         "Permission denied", true},
        {"another user's file in a folder the user may write",
         [](auto& d) {
             d.write("PRINT.FIL", "old");
             ::chmod("PRINT.FIL", 0644);
         },
         "Permission denied", true},
        {"another user's file anyone may write, in a sticky folder",
         [](auto& d) {
             // Nobody may write this file, but the sticky bit lets only the owner of the file or
             // folder rename over it, and neither is nobody's here.
             d.write("PRINT.FIL", "old");
             ::chmod("PRINT.FIL", 0666);
             ::chmod(".", 01777);
         },
         "another user's file, in a folder where only its owner may replace it", true},
        {"a file no one may write, for root",
         [](auto& d) {
             // Permission bits do not stop root from writing, so the missing write bits must be
             // looked at for this to be refused.
             d.write("PRINT.FIL", "old");
             ::chmod("PRINT.FIL", 0444);
         },
         "write-protected", false, 0, true},
        {"a folder the user may not write",
         [](auto& d) {
             // The file itself is writable, but no temporary can be made beside it in a folder
             // with mode 0555.
             d.write("PRINT.FIL", "old");
             ::chmod("PRINT.FIL", 0666);
             ::chmod(".", 0555);
         },
         "Permission denied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.as_nobody || c.needs_root) && !root) continue;
        test_support::TempDir dir;
        dir.write("precious.txt", "precious");
        ::chmod(".", 0777);  // for nobody
        // Runs after the folder is opened to all, so that a row's own chmod of the folder is the
        // one in force during the write.
        c.make(dir);
        std::string name = "PRINT.FIL";
        if (c.expected == "No such file or directory") name = "gone/PRINT.FIL";
        // 245 characters fit the usual limit of 255, but the temporary adds a dot, ".foundry-" and
        // six characters: 245 + 16 = 261.
        if (c.expected == "File name too long") name = std::string(245, 'n');
        // Taken after make, so what the row set up is not counted as a change.
        const auto before = tree_of(dir.path());
        const auto write = [&] { return outcome(replace_whole_file(name, "new\r\n")); };
        EXPECT_EQ(c.as_nobody ? test_support::as_nobody(write) : write(), c.expected);
        ::chmod(".", 0777);
        const auto after = tree_of(dir.path());
        if (c.expected == "written") {
            // Everything but the written name must be as before: precious.txt keeps its content
            // though a link led to it, no nowhere.txt appears, and no temporary stays.
            EXPECT_EQ(without(after, name), without(before, name));
            EXPECT_TRUE(S_ISREG(mode_of(name)));
            EXPECT_EQ(read_file(name), "new\r\n");
            if (c.mode != 0) {
                // The mask drops the file type bits and leaves the permissions, with the setuid,
                // setgid and sticky bits.
                EXPECT_EQ(mode_of(name) & 07777, c.mode);
            }
        } else {
            // A failure leaves the whole tree equal, the old file included, so a forgotten
            // temporary would show here.
            EXPECT_EQ(after, before);
        }
    }
}

TEST(WholeFile, AHandedOnFileThatCannotBeWrittenIsAnAccessErrorNamingIt) {
    test_support::TempDir dir;
    fs::create_directory("ERROR.DAT");
    try {
        // Unlike replace_whole_file, which returns the reason, this one throws it. The last
        // argument is the name for the message.
        write_whole_file("ERROR.DAT", "1\r\n", "ERROR.DAT");
        ADD_FAILURE() << "written";
    } catch (const platform::FileAccessError& error) {
        EXPECT_STREQ(error.what(), "Path/File access error: ERROR.DAT (Is a directory)");
    }
}

TEST(WholeFile, AReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    test_support::TempDir dir;
    dir.write("mech.fdy", "old");
    ASSERT_EQ(::chown("mech.fdy", test_support::nobody_id, test_support::nobody_id), 0);
    // Root does the writing, so a new file would belong to root unless owner and group were
    // carried over from the old one.
    EXPECT_EQ(replace_whole_file("mech.fdy", "new"), std::nullopt);
    struct stat info {};
    ASSERT_EQ(::stat("mech.fdy", &info), 0);
    EXPECT_EQ(info.st_uid, test_support::nobody_id);
    EXPECT_EQ(info.st_gid, test_support::nobody_id);
}

// Written in a signal handler, which is why it is a volatile sig_atomic_t.
volatile std::sig_atomic_t held_caught = 0;
extern "C" void count_held_signal(int) {
    held_caught = held_caught + 1;
}

TEST(WholeFile, EndingSignalsWaitUntilTheHoldEnds) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(signal);
        struct sigaction action {
        }, previous{};
        // A counting handler stands in for the default action, which would end the test program.
        // The previous one is put back after each signal.
        action.sa_handler = count_held_signal;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, &previous);
        held_caught = 0;
        {
            const EndingSignalsHeld outer;
            {
                const EndingSignalsHeld inner;
                // Raised under two holds. The end of the inner one must not deliver it, as the
                // outer still stands.
                std::raise(signal);
            }
            EXPECT_EQ(held_caught, 0) << "let go by the inner hold";
        }
        // The one raise arrives exactly once, by the time the outer hold is gone.
        EXPECT_EQ(held_caught, 1);
        ::sigaction(signal, &previous, nullptr);
    }
}

TEST(WholeFile, OnlyTheLeftoversOfAKilledSaveAreRemoved) {
    test_support::TempDir dir;
    const std::string first_line = "FOUNDRY DESIGN 1\n";
    // A leftover has the temporary's name and content that starts with the first line or is cut
    // short within it: the whole line and more, nothing at all, or just "FOUNDRY DES".
    const std::vector<std::pair<std::string, std::string>> left = {
        {".mech.fdy.foundry-aZ09xq", "FOUNDRY DESIGN 1\nweight 50\n"},
        {".mech.fdy.foundry-Bb12cd", ""},
        {".mech.fdy.foundry-Cc34de", "FOUNDRY DES"},
    };
    // Near misses that must survive: five or seven characters at the end instead of six, a dash
    // among them, another file's name, or content that departs from the first line, as "DESIGN 2"
    // does.
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"mech.fdy", "FOUNDRY DESIGN 1\n"},
        {".mech.fdy.lock", ""},
        {".mech.fdy.backup", "notes"},
        {".mech.fdy.abc123", "FOUNDRY DESIGN 1\n"},  // not this program's name
        {".mech.fdy.foundry-Dd56ef", "notes\n"},
        {".mech.fdy.foundry-Ee78f", "FOUNDRY DESIGN 1\n"},
        {".mech.fdy.foundry-Ff90gh1", "FOUNDRY DESIGN 1\n"},
        {".mech.fdy.foundry-a-09xq", "FOUNDRY DESIGN 1\n"},
        {".mech.fdy~.foundry-Gg12hi", "FOUNDRY DESIGN 1\n"},
        {".other.fdy.foundry-Hh34ij", "FOUNDRY DESIGN 1\n"},
        {".mech.fdy.foundry-Ii56jk", "FOUNDRY DESIGN 2\n"},
    };
    for (const auto& [name, content] : left) dir.write(name, content);
    for (const auto& [name, content] : kept) dir.write(name, content);
    // Neither a link, even to a design, nor a folder is a save cut short.
    fs::create_symlink("mech.fdy", ".mech.fdy.foundry-Jj78kl");
    fs::create_directory(".mech.fdy.foundry-Kk90lm");
    remove_left_temporaries(OpenFolder(dir.path()), "mech.fdy", first_line);
    for (const auto& [name, content] : left) EXPECT_FALSE(fs::exists(name)) << name;
    for (const auto& [name, content] : kept) EXPECT_EQ(read_file(name), content) << name;
    EXPECT_TRUE(fs::is_symlink(".mech.fdy.foundry-Jj78kl"));
    EXPECT_TRUE(fs::is_directory(".mech.fdy.foundry-Kk90lm"));
}

// Opened once, the folder is where the temporary is made, renamed, and cleaned up, though
// its name leads elsewhere by then.
TEST(WholeFile, EveryStepIsInTheFolderOpenedOnce) {
    test_support::TempDir dir;
    fs::create_directory("d");
    fs::create_directory("e");
    // Bait: if the folder were looked up by name again, this file would be overwritten and the
    // leftover beside it removed.
    dir.write("e/mech.fdy", "someone else's");
    dir.write("e/.mech.fdy.foundry-Ab12Cd", "FOUNDRY DESIGN 1\n");
    const OpenFolder folder("d");
    // From here the name d leads to e, while the open folder is still the one now called d.real.
    fs::rename("d", "d.real");
    fs::create_symlink("e", "d");
    const auto other = tree_of("e");
    EXPECT_EQ(replace_whole_file(folder, "mech.fdy", "FOUNDRY DESIGN 1\n"), std::nullopt);
    // A leftover in the real folder, so the cleanup has something to find there.
    dir.write("d.real/.mech.fdy.foundry-Ef34Gh", "FOUNDRY DES");
    remove_left_temporaries(folder, "mech.fdy", "FOUNDRY DESIGN 1\n");
    // The expected value comes from the same tree, so this checks only that mech.fdy is the sole
    // entry. Its content is checked next.
    EXPECT_EQ(tree_of("d.real"),
              (std::map<std::string, std::string>{{"mech.fdy", tree_of("d.real").at("mech.fdy")}}));
    EXPECT_EQ(read_file("d.real/mech.fdy"), "FOUNDRY DESIGN 1\n");
    EXPECT_EQ(tree_of("e"), other);
    // A folder that could not be opened says why, and nothing is written.
    EXPECT_EQ(replace_whole_file(OpenFolder("gone"), "mech.fdy", "x"), "No such file or directory");
}

TEST(WholeFile, ASaveLeavesOnlyTheFileAndTheCleanupFindsItsTemporaryName) {
    test_support::TempDir dir;
    // The temporary's name is the one the cleanup looks for: a save that fails after it
    // made its temporary leaves none, and what would be left otherwise is recognised.
    EXPECT_EQ(replace_whole_file("mech.fdy", "FOUNDRY DESIGN 1\n"), std::nullopt);
    std::vector<std::string> names;
    // The iterator also lists names that start with a dot, so a temporary left behind would be
    // seen.
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"mech.fdy"});
    // The temporary's name is 16 characters longer: 239 gives 255, the longest that fits, and 240
    // gives 256.
    EXPECT_TRUE(temporary_name_fits(std::string(239, 'n')));
    EXPECT_FALSE(temporary_name_fits(std::string(240, 'n')));
}

}  // namespace
}  // namespace files
