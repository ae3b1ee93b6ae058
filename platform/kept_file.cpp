#include "platform/kept_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/descriptor_io.hpp"
#include "platform/fatal_error.hpp"

namespace platform {

namespace {

constexpr const char* temporary_suffix = "XXXXXX";  // mkstemp's letters and digits

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// ".NAME." before the letters mkstemp chooses: hidden, and named after the file.
std::string temporary_prefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".";
}

std::string reason(int error) {
    return std::strerror(error);
}

// Closes the descriptor on every way out.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, for the error a close can report.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

  private:
    int fd_;
};

// The mode a new file gets from the umask, or the one the replaced file had.
mode_t mode_for(const std::filesystem::path& path) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> read_kept_file(const std::filesystem::path& path) {
    // A device or a pipe could be read for ever, and none of them is a design kept here.
    FileRead file = read_regular_file(path, kept_file_limit);
    switch (file.outcome) {
        case FileRead::Outcome::Missing:
            return std::nullopt;
        case FileRead::Outcome::Refused:
            throw FatalError(file.reason);
        case FileRead::Outcome::Read:
            break;
    }
    return std::move(file.content);
}

std::optional<std::string> replace_kept_file(const std::filesystem::path& path,
                                             std::string_view content) {
    const std::filesystem::path folder = folder_of(path);
    std::string temporary = (folder / (temporary_prefix(path) + temporary_suffix)).string();
    Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) return reason(errno);
    const auto fail = [&](int error) -> std::optional<std::string> {
        ::unlink(temporary.c_str());
        return reason(error);
    };
    if (::fchmod(file.get(), mode_for(path)) != 0) return fail(errno);
    if (!write_all(file.get(), content)) return fail(errno);
    if (::fsync(file.get()) != 0) return fail(errno);
    if (file.close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    // The rename itself reaches the disk with the folder.
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
    return std::nullopt;
}

void remove_left_temporaries(const std::filesystem::path& path) {
    const std::string prefix = temporary_prefix(path);
    const std::size_t length = prefix.size() + std::string_view(temporary_suffix).size();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_of(path), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() != length || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](unsigned char c) { return std::isalnum(c) != 0; }))
            continue;
        std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace platform
