#include "platform/files/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor.hpp"
#include "platform/files/descriptor_io.hpp"

namespace files {

namespace {

// ".NAME.foundry-" before the six letters and digits mkstemp chooses: hidden, named after
// the file and after this program, so that no one else would choose it.
std::string temporary_prefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".foundry-";
}
constexpr std::string_view temporary_letters = "XXXXXX";

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

std::filesystem::path temporary_template(const std::filesystem::path& path) {
    return folder_of(path) / (temporary_prefix(path) + std::string(temporary_letters));
}

std::string reason(int error) {
    return std::strerror(error);
}

// What is at `path` now, when it is a regular file: its mode and owner go to the file
// that replaces it.
std::optional<struct stat> regular_file_at(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return info;
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The replaced file's owner, where the user may give it (root, or a group of the user's);
// the file stays the user's otherwise.
void keep_owner(int fd, const struct stat& replaced) {
    if (replaced.st_uid == ::geteuid() && replaced.st_gid == ::getegid()) return;
    [[maybe_unused]] const int refused = ::fchown(fd, replaced.st_uid, replaced.st_gid);
}

// The start of a file, up to `length` bytes; nullopt for anything but a regular file.
std::optional<std::string> start_of(const std::filesystem::path& path, std::size_t length) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    std::string start(length, '\0');
    std::size_t got = 0;
    while (got < length) {
        const ssize_t n = ::read(file.get(), start.data() + got, length - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    start.resize(got);
    return start;
}

bool is_temporary_name(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + temporary_letters.size() &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

}  // namespace

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, signal);
    ::sigprocmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
    ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool temporary_name_fits(const std::filesystem::path& path) {
    const long longest = ::pathconf(folder_of(path).c_str(), _PC_NAME_MAX);
    const std::size_t name_max = longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
    const std::filesystem::path temporary = temporary_template(path);
    return temporary.filename().string().size() <= name_max &&
           temporary.string().size() < static_cast<std::size_t>(PATH_MAX);
}

std::optional<std::string> replace_obstacle(const std::filesystem::path& path) {
    // A name that ends in a slash, or none at all, names a folder.
    if (path.filename().empty()) return reason(path.empty() ? ENOENT : EISDIR);
    if (!temporary_name_fits(path)) return reason(ENAMETOOLONG);
    // The temporary file is made in the folder and renamed there.
    if (::faccessat(AT_FDCWD, folder_of(path).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return reason(errno);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(reason(errno));
    if (S_ISDIR(info.st_mode)) return reason(EISDIR);
    // A link or a FIFO is only a name to replace; a device or a socket stands for more.
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISSOCK(info.st_mode))
        return "not a regular file";
    // The folder would let the rename replace a file its owner protected from the user.
    if (S_ISREG(info.st_mode) && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return reason(errno);
    return std::nullopt;
}

std::optional<std::string> replace_whole_file(const std::filesystem::path& path,
                                              std::string_view content) {
    const EndingSignalsHeld held;
    if (std::optional<std::string> obstacle = replace_obstacle(path)) return obstacle;
    const std::optional<struct stat> replaced = regular_file_at(path);
    std::string temporary = temporary_template(path).string();
    Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) return reason(errno);
    const auto fail = [&](int error) -> std::optional<std::string> {
        ::unlink(temporary.c_str());
        return reason(error);
    };
    if (replaced) keep_owner(file.get(), *replaced);
    if (::fchmod(file.get(), replaced ? replaced->st_mode & 07777 : new_file_mode()) != 0)
        return fail(errno);
    if (!write_all(file.get(), content)) return fail(errno);
    if (::fsync(file.get()) != 0) return fail(errno);
    if (file.close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    // The rename itself reaches the disk with the folder.
    const Descriptor folder(::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
    return std::nullopt;
}

namespace {

// Appends `text` at `end` while it fits before `last`; false when it does not.
bool append_text(char*& end, const char* last, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(last - end)) return false;
    for (const char c : text) *end++ = c;
    return true;
}

// The temporary file's name for `name` with letters and digits of this process's id in place
// of mkstemp's, made without allocating; false when it would be too long.
bool own_temporary_name(const char* name, char (&temporary)[NAME_MAX + 1]) {
    constexpr std::string_view digits = "0123456789abcdefghijklmnopqrstuvwxyz";
    char* end = temporary;
    const char* last = temporary + NAME_MAX;
    if (!append_text(end, last, ".") || !append_text(end, last, name) ||
        !append_text(end, last, ".foundry-"))
        return false;
    auto id = static_cast<unsigned long>(::getpid());
    char letters[temporary_letters.size()];
    for (char& letter : letters) {
        letter = digits[id % digits.size()];
        id /= digits.size();
    }
    if (!append_text(end, last, {letters, sizeof letters})) return false;
    *end = '\0';
    return true;
}

}  // namespace

int write_new_whole_file(int folder, const char* name, std::string_view content) {
    char temporary[NAME_MAX + 1];
    if (!own_temporary_name(name, temporary)) return ENAMETOOLONG;
    // One this process left when it was cut short is its own to take away.
    ::unlinkat(folder, temporary, 0);
    const int file =
        ::openat(folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) return errno;
    const auto fail = [&](int error) {
        ::unlinkat(folder, temporary, 0);
        return error;
    };
    if (!write_all(file, content) || ::fsync(file) != 0) {
        const int error = errno;
        ::close(file);
        return fail(error);
    }
    if (::close(file) != 0) return fail(errno);
    // Moved to the name only where none is; a folder that cannot do that in one step
    // takes a second name, then loses the first.
    if (::renameat2(folder, temporary, folder, name, RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return fail(errno);
        if (::linkat(folder, temporary, folder, name, 0) != 0) return fail(errno);
        ::unlinkat(folder, temporary, 0);
    }
    ::fsync(folder);
    return 0;
}

void write_whole_file(const std::filesystem::path& path, std::string_view content,
                      const std::string& name) {
    if (const std::optional<std::string> failure = replace_whole_file(path, content))
        throw platform::file_access_error(name, *failure);
}

void remove_left_temporaries(const std::filesystem::path& path, std::string_view first_line) {
    const std::string prefix = temporary_prefix(path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_of(path), error)) {
        const std::string name = entry.path().filename().string();
        if (!is_temporary_name(name, prefix)) continue;
        // A save cut short holds the start of what it wrote, down to nothing at all.
        const std::optional<std::string> start = start_of(entry.path(), first_line.size());
        if (!start || first_line.compare(0, start->size(), *start) != 0) continue;
        std::filesystem::remove(entry.path(), error);
    }
}

}  // namespace files
