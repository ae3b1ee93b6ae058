#include "platform/files/descriptor_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace files {

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A descriptor that takes nothing and reports no error has no room left.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool read_all(int fd, FilePieces& pieces, std::size_t limit) {
    char buffer[16384];
    std::size_t read = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        pieces.take({buffer, static_cast<std::size_t>(n)});
        read += static_cast<std::size_t>(n);
        if (read > limit) {
            errno = EFBIG;
            return false;
        }
    }
}

namespace {

// The pieces appended to one text.
class Appended : public FilePieces {
  public:
    explicit Appended(std::string& content) : content_(content) {}
    void expect(std::size_t bytes) override { content_.reserve(content_.size() + bytes); }
    void take(std::string_view piece) override { content_.append(piece); }

  private:
    std::string& content_;
};

}  // namespace

bool read_all(int fd, std::string& content, std::size_t limit) {
    Appended appended(content);
    return read_all(fd, appended, limit);
}

std::string not_regular(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    const char* kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISLNK(mode)  ? "a symbolic link"
                                        : "not a file";
    return std::string("not a regular file: ") + kind;
}

namespace {

std::string size_text(std::size_t bytes) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    if (bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    return std::to_string(bytes) + " bytes";
}

FileRead refused(std::string reason) {
    return FileRead{FileRead::Outcome::Refused, {}, std::move(reason)};
}

// Closes the descriptor on every way out.
struct OpenFile {
    int fd;
    ~OpenFile() { ::close(fd); }
};

}  // namespace

FileRead read_regular_file(const std::filesystem::path& path, std::size_t limit, int folder,
                           FilePieces& pieces) {
    // Without O_NONBLOCK the open of a FIFO waits for a writer that may never come; a
    // terminal device must not become the controlling one.
    const int fd = ::openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return FileRead{FileRead::Outcome::Missing, {}, {}};
        // A socket cannot be opened at all: say what it is rather than what open said.
        struct stat info {};
        if (::fstatat(folder, path.c_str(), &info, 0) == 0 && !S_ISREG(info.st_mode))
            return refused(not_regular(info.st_mode));
        return refused(std::strerror(error));
    }
    const OpenFile file{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refused(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refused(not_regular(info.st_mode));
    const std::string too_large = "too large: more than " + size_text(limit);
    if (static_cast<std::size_t>(info.st_size) > limit) return refused(too_large);
    // A regular file never blocks, but its reads are plain ones from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    pieces.expect(static_cast<std::size_t>(info.st_size));
    // The file may grow while it is read: the limit holds for what is read, too.
    if (!read_all(fd, pieces, limit))
        return refused(errno == EFBIG ? too_large : std::strerror(errno));
    return {};
}

FileRead read_regular_file(const std::filesystem::path& path, std::size_t limit, int folder) {
    std::string content;
    Appended appended(content);
    FileRead read = read_regular_file(path, limit, folder, appended);
    if (read.outcome == FileRead::Outcome::Read) read.content = std::move(content);
    return read;
}

}  // namespace files
