#include "platform/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptor_io.hpp"
#include "platform/fatal_error.hpp"

namespace platform {

namespace {

FileAccessError failure(const std::string& name, int reason) {
    return file_access_error(name, reason != 0 ? std::strerror(reason) : "cannot be written");
}

}  // namespace

void write_whole_file(const std::filesystem::path& path, std::string_view content,
                      const std::string& name) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw failure(name, errno);
    const bool written = write_all(fd, content);
    int reason = written ? 0 : errno;
    // Only a file of our own is removed, never a device that stands at the path.
    struct stat status {};
    const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    // A failed close may be the first report of a write that did not reach the disk.
    if (::close(fd) != 0 && reason == 0) reason = errno != 0 ? errno : EIO;
    if (written && reason == 0) return;
    if (regular) ::unlink(path.c_str());
    throw failure(name, reason);
}

}  // namespace platform
