/*
 * Checks that reading a file gives its bytes, or an outcome and a reason, within a byte limit and
 * without waiting on something like a FIFO. The table test runs each read in a forked child, which
 * sends its result back through a pipe as text that the parent turns into a FileRead again. The
 * other tests call the reader directly, at the exact limit and on a descriptor that never ends.
 */
#include "platform/files/descriptor_io.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/file_kinds.hpp"
#include "support/other_user.hpp"
#include "support/test_support.hpp"

namespace {

using files::FileRead;
using test_support::FileKind;

// Reads the file as nobody when the test runs as root, who may read a mode 000 file; in a
// child with a deadline, so that a reader that waits fails the test instead of hanging it.
FileRead read_as_user(const std::filesystem::path& path, std::size_t limit) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::alarm(5);
        // The group goes first: once the user id is no longer root, setgid would be refused.
        if (::geteuid() == 0 &&
            (::setgid(test_support::nobody_id) != 0 || ::setuid(test_support::nobody_id) != 0))
            ::_exit(2);
        const FileRead read = files::read_regular_file(path, limit);
        // Content comes last because it may hold newlines itself, as "12,34\r\n" does; the parent
        // splits at the first two only, so a reason must stay on one line.
        const std::string report = std::to_string(static_cast<int>(read.outcome)) + "\n" +
                                   read.reason + "\n" + read.content;
        files::write_all(ends[1], report);
        ::_exit(0);
    }
    ::close(ends[1]);
    std::string report;
    // Drained before waitpid: a child with a report larger than the pipe holds would block in its
    // write and never exit.
    files::read_all(ends[0], report);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by the alarm's signal has not exited normally, so a reader that hangs for 5
    // seconds lands here, as does a failed change of user (status 2).
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the reader did not end by itself");
    FileRead read;
    const std::size_t first = report.find('\n');
    const std::size_t second = report.find('\n', first + 1);
    read.outcome = static_cast<FileRead::Outcome>(std::stoi(report.substr(0, first)));
    read.reason = report.substr(first + 1, second - first - 1);
    read.content = report.substr(second + 1);
    return read;
}

TEST(ReadRegularFile, ReadsRegularFilesOnlyAndNeverWaits) {
    constexpr std::size_t limit = 64;
    const std::string content = "12,34\r\n";
    struct Expected {
        FileKind kind;
        FileRead::Outcome outcome;
        std::string reason;
    };
    const Expected table[] = {
        {FileKind::Regular, FileRead::Outcome::Read, ""},
        {FileKind::LinkToRegular, FileRead::Outcome::Read, ""},
        {FileKind::DanglingLink, FileRead::Outcome::Missing, ""},
        {FileKind::Fifo, FileRead::Outcome::Refused, "not a regular file: a FIFO"},
        {FileKind::Directory, FileRead::Outcome::Refused, "Is a directory"},
        {FileKind::Unreadable, FileRead::Outcome::Refused, "Permission denied"},
        {FileKind::DevZeroLink, FileRead::Outcome::Refused,
         "not a regular file: a character device"},
        {FileKind::TooLarge, FileRead::Outcome::Refused, "too large: more than 64 bytes"},
    };
    // A kind added to the support list without a row here fails at once.
    ASSERT_EQ(std::size(table), test_support::every_file_kind().size());
    for (const auto& [kind, outcome, reason] : table) {
        const test_support::TempDir dir;
        SCOPED_TRACE(test_support::every_file_kind()[static_cast<std::size_t>(kind)].what);
        test_support::make_file_kind(dir.path() / "IN.DAT", kind, content, limit + 1);
        // Taken before the read, so that the last check shows reading changed nothing in the
        // folder.
        const std::string before = test_support::folder_snapshot(dir.path());
        const FileRead read = read_as_user(dir.path() / "IN.DAT", limit);
        EXPECT_EQ(read.outcome, outcome);
        EXPECT_EQ(read.reason, reason);
        EXPECT_EQ(read.content, outcome == FileRead::Outcome::Read ? content : "");
        EXPECT_EQ(test_support::folder_snapshot(dir.path()), before);
    }
}

TEST(ReadRegularFile, TakesAFileOfExactlyTheLimit) {
    const test_support::TempDir dir;
    dir.write("IN.DAT", std::string(64, 'x'));
    EXPECT_EQ(files::read_regular_file("IN.DAT", 64).content, std::string(64, 'x'));
    EXPECT_EQ(files::read_regular_file("IN.DAT", 63).reason, "too large: more than 63 bytes");
    EXPECT_EQ(files::read_regular_file("IN.DAT", std::size_t{1} << 20).content.size(), 64u);
}

TEST(ReadAll, StopsPastTheLimitOfAnEndlessDescriptor) {
    const int fd = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string content;
    // Cleared so that an EFBIG left by an earlier call cannot satisfy the check below.
    errno = 0;
    EXPECT_FALSE(files::read_all(fd, content, 100000));
    ::close(fd);
    EXPECT_EQ(errno, EFBIG);
    // The reader may overshoot by up to 16384 bytes, so 116384 is the most accepted here.
    EXPECT_LE(content.size(), 100000u + 16384u);
}

}  // namespace
