#include "platform/files/whole_file.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor.hpp"
#include "platform/files/descriptor_io.hpp"

namespace files {

namespace {

// ".NAME.foundry-" before six letters and digits chosen at random: hidden, named after the
// file and after this program, so that no one else would choose it.
std::string temporary_prefix(const std::string& name) {
    return "." + name + ".foundry-";
}
constexpr std::size_t temporary_letters = 6;

std::string reason(int error) {
    return std::strerror(error);
}

int open_at(int folder, const std::string& name, int flags, mode_t mode = 0) {
    for (;;) {
        const int fd = ::openat(folder, name.c_str(), flags | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

// What is at `name` now, when it is a regular file: its mode and owner go to the file
// that replaces it.
std::optional<struct stat> regular_file_at(const OpenFolder& folder, const std::string& name) {
    struct stat info {};
    if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return std::nullopt;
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

// A new temporary file in the folder, never one that was there; its name in `temporary`.
int make_temporary(const OpenFolder& folder, const std::string& name, std::string& temporary) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char chosen[temporary_letters];
        if (::getrandom(chosen, sizeof chosen, 0) != static_cast<ssize_t>(sizeof chosen)) return -1;
        temporary = temporary_prefix(name);
        for (const unsigned char c : chosen) temporary += letters[c % (sizeof letters - 1)];
        const int fd =
            open_at(folder.fd(), temporary, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// The start of a file in the folder, up to `length` bytes; nullopt for anything but a
// regular file.
std::optional<std::string> start_of(const OpenFolder& folder, const std::string& name,
                                    std::size_t length) {
    Descriptor file(open_at(folder.fd(), name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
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
    return name.size() == prefix.size() + temporary_letters &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

bool temporary_fits(long name_max, const std::string& name) {
    const std::size_t longest = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
    return temporary_prefix(name).size() + temporary_letters <= longest;
}

// The folder's own entry reaches the disk: the rename in it survives a crash.
void flush_folder(const OpenFolder& folder) {
    const Descriptor readable(open_at(folder.fd(), ".", O_RDONLY | O_DIRECTORY));
    if (readable.get() >= 0) ::fsync(readable.get());
}

}  // namespace

OpenFolder::OpenFolder(const std::filesystem::path& folder) {
    // A folder the user may write but not list is still one to save in.
    fd_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) error_ = errno;
}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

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
    const std::string name = path.filename().string();
    const std::string temporary =
        (folder_of(path) / temporary_prefix(name)).string() + std::string(temporary_letters, 'X');
    return temporary_fits(::pathconf(folder_of(path).c_str(), _PC_NAME_MAX), name) &&
           temporary.size() < static_cast<std::size_t>(PATH_MAX);
}

std::optional<std::string> replace_obstacle(const OpenFolder& folder, const std::string& name) {
    if (folder.fd() < 0) return reason(folder.error());
    if (!temporary_fits(::fpathconf(folder.fd(), _PC_NAME_MAX), name)) return reason(ENAMETOOLONG);
    // The temporary file is made in the folder and renamed there.
    if (::faccessat(folder.fd(), ".", W_OK | X_OK, AT_EACCESS) != 0) return reason(errno);
    struct stat info {};
    if (::fstatat(folder.fd(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(reason(errno));
    if (S_ISDIR(info.st_mode)) return reason(EISDIR);
    // A link or a FIFO is only a name to replace; a device or a socket stands for more.
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) || S_ISSOCK(info.st_mode))
        return "not a regular file";
    if (!S_ISREG(info.st_mode)) return std::nullopt;
    // The folder would let the rename replace a file its owner protected from the user.
    if (::faccessat(folder.fd(), name.c_str(), W_OK, AT_EACCESS) != 0) return reason(errno);
    // Root may write any file; one whose mode lets no one write it is not to be written all
    // the same.
    if ((info.st_mode & 0222) == 0) return "write-protected";
    // A sticky folder lets only a file's owner, the folder's owner or root replace it.
    struct stat folder_info {};
    const uid_t user = ::geteuid();
    if (::fstat(folder.fd(), &folder_info) == 0 && (folder_info.st_mode & S_ISVTX) != 0 &&
        user != 0 && info.st_uid != user && folder_info.st_uid != user)
        return "another user's file, in a folder where only its owner may replace it";
    return std::nullopt;
}

std::optional<std::string> replace_obstacle(const std::filesystem::path& path) {
    // A name that ends in a slash, or none at all, names a folder.
    if (path.filename().empty()) return reason(path.empty() ? ENOENT : EISDIR);
    if (!temporary_name_fits(path)) return reason(ENAMETOOLONG);
    return replace_obstacle(OpenFolder(folder_of(path)), path.filename().string());
}

namespace {

// The temporary file of a long write in progress, removed when a signal ends the program:
// set before the handler may look, its folder and name ready for one call.
int folder_in_progress = -1;
char temporary_in_progress[NAME_MAX + 1] = {};
std::atomic<bool> temporary_marked{false};

void remove_temporary_in_progress() {
    if (temporary_marked.load()) ::unlinkat(folder_in_progress, temporary_in_progress, 0);
}

}  // namespace

WholeFileWriter::WholeFileWriter(const OpenFolder& folder, std::string name)
    : folder_(folder), name_(std::move(name)) {
    if ((failure_ = replace_obstacle(folder_, name_))) return;
    const std::optional<struct stat> replaced = regular_file_at(folder_, name_);
    fd_ = make_temporary(folder_, name_, temporary_);
    if (fd_ < 0) {
        failure_ = reason(errno);
        temporary_.clear();
        return;
    }
    if (temporary_.size() < sizeof temporary_in_progress && !temporary_marked.load()) {
        std::memcpy(temporary_in_progress, temporary_.c_str(), temporary_.size() + 1);
        folder_in_progress = folder_.fd();
        temporary_marked = true;
        marked_ = true;
        removed_on_signal_.emplace(remove_temporary_in_progress);
    }
    if (replaced) keep_owner(fd_, *replaced);
    if (::fchmod(fd_, replaced ? replaced->st_mode & 07777 : new_file_mode()) != 0) fail(errno);
}

WholeFileWriter::~WholeFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlinkat(folder_.fd(), temporary_.c_str(), 0);
    if (marked_) temporary_marked = false;
}

void WholeFileWriter::fail(int error) {
    if (!failure_) failure_ = reason(error);
}

void WholeFileWriter::write(std::string_view bytes) {
    if (!failure_ && !write_all(fd_, bytes)) fail(errno);
}

std::optional<std::string> WholeFileWriter::commit(Flush flush) {
    const EndingSignalsHeld held;
    if (!failure_ && flush == Flush::ToDisk && ::fsync(fd_) != 0) fail(errno);
    const int fd = std::exchange(fd_, -1);
    if (fd >= 0 && ::close(fd) != 0) fail(errno);
    if (!failure_ && ::renameat(folder_.fd(), temporary_.c_str(), folder_.fd(), name_.c_str()) != 0)
        fail(errno);
    if (failure_) return failure_;
    temporary_.clear();
    if (flush == Flush::ToDisk) flush_folder(folder_);
    return std::nullopt;
}

std::optional<std::string> replace_whole_file(const OpenFolder& folder, const std::string& name,
                                              std::string_view content, Flush flush) {
    const EndingSignalsHeld held;
    WholeFileWriter file(folder, name);
    file.write(content);
    return file.commit(flush);
}

std::optional<std::string> replace_whole_file(const std::filesystem::path& path,
                                              std::string_view content, Flush flush) {
    if (path.filename().empty()) return reason(path.empty() ? ENOENT : EISDIR);
    if (!temporary_name_fits(path)) return reason(ENAMETOOLONG);
    return replace_whole_file(OpenFolder(folder_of(path)), path.filename().string(), content,
                              flush);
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
    char letters[temporary_letters];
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
                      const std::string& name, Flush flush) {
    if (const std::optional<std::string> failure = replace_whole_file(path, content, flush))
        throw platform::file_access_error(name, *failure);
}

void remove_left_temporaries(const OpenFolder& folder, const std::string& name,
                             std::string_view first_line) {
    const std::string prefix = temporary_prefix(name);
    const int listed = open_at(folder.fd(), ".", O_RDONLY | O_DIRECTORY);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return;
    }
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(entries))
        if (is_temporary_name(entry->d_name, prefix)) leftovers.emplace_back(entry->d_name);
    ::closedir(entries);
    for (const std::string& leftover : leftovers) {
        // A save cut short holds the start of what it wrote, down to nothing at all.
        const std::optional<std::string> start = start_of(folder, leftover, first_line.size());
        if (!start || first_line.compare(0, start->size(), *start) != 0) continue;
        ::unlinkat(folder.fd(), leftover.c_str(), 0);
    }
}

}  // namespace files
