#pragma once
// Reading and writing a file descriptor whole, through interruptions and short transfers.

#include <string>
#include <string_view>

namespace platform {

// Writes every byte, through interruptions and short writes; false (errno set) when the
// descriptor refuses them.
bool write_all(int fd, std::string_view bytes);

// Appends everything up to the end of the file to `content`; false (errno set) when a read
// fails, with what came before it appended.
bool read_all(int fd, std::string& content);

}  // namespace platform
