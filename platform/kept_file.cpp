#include "platform/kept_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/descriptor.hpp"
#include "platform/descriptor_io.hpp"
#include "platform/fatal_error.hpp"

namespace platform {

namespace {

std::string reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::optional<std::string> read_kept_file(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FatalError(reason(errno));
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw FatalError(reason(errno));
    // A device or a pipe could be read for ever, and none of them is a design kept here.
    if (!S_ISREG(info.st_mode)) throw FatalError("not a regular file");
    std::string content;
    if (!read_all(fd, content)) throw FatalError(reason(errno));
    return content;
}

}  // namespace platform
