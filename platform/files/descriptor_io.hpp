#pragma once
// Reading and writing a file descriptor whole, through interruptions and short transfers,
// and the one way the programs open a file to read it.

#include <fcntl.h>
#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace files {

// Writes every byte, through interruptions and short writes; false (errno set) when the
// descriptor refuses them.
bool write_all(int fd, std::string_view bytes);

// What takes a file's content a piece at a time, as it is read: a long file then passes
// through one small buffer instead of being held whole.
class FilePieces {
  public:
    virtual ~FilePieces() = default;
    // The file's size as it stood when it was opened, before the first piece.
    virtual void expect(std::size_t bytes) = 0;
    virtual void take(std::string_view piece) = 0;
};

// Hands everything up to the end of the file to `pieces`, in order; false (errno set) when
// a read fails, with what came before it handed on. More than `limit` bytes is a failure
// (EFBIG) with the first bytes past it handed on.
bool read_all(int fd, FilePieces& pieces, std::size_t limit = std::string::npos);
// The same appended to `content`.
bool read_all(int fd, std::string& content, std::size_t limit = std::string::npos);

// What stands at a name instead of a regular file, as a refusal says it.
std::string not_regular(mode_t mode);

// A file read whole, or why it was not.
struct FileRead {
    enum class Outcome {
        Read,     // `content` holds the file
        Missing,  // no such file (a link to none included)
        Refused,  // `reason` says why: the system's word, or what the file is instead
    };
    Outcome outcome = Outcome::Read;
    std::string content;
    std::string reason;
};

// Reads a regular file (a symbolic link to one is followed) of at most `limit` bytes; a
// relative `path` is taken in the folder open on `folder`. A FIFO, a device, a socket or a
// folder is refused without waiting on it, and so is a file larger than `limit`, before it
// is read.
FileRead read_regular_file(const std::filesystem::path& path, std::size_t limit,
                           int folder = AT_FDCWD);
// The same handed to `pieces` as it is read; `content` stays empty.
FileRead read_regular_file(const std::filesystem::path& path, std::size_t limit, int folder,
                           FilePieces& pieces);

}  // namespace files
