#pragma once
// Writing to a file descriptor until every byte is taken.

#include <string_view>

namespace platform {

// Writes every byte, through interruptions and short writes; false (errno set) when the
// descriptor refuses them.
bool write_all(int fd, std::string_view bytes);

}  // namespace platform
