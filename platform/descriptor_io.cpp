/*
 * Repeats the raw system calls until the whole transfer is done or one fails, and keeps errno for
 * the caller to read.
 */
#include "platform/descriptor_io.hpp"

#include <unistd.h>

#include <cerrno>

namespace platform {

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
        // After a short write only the rest goes round again: if 4 of 10 bytes are taken, the next
        // call offers the last 6.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool read_all(int fd, std::string& content) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace platform
