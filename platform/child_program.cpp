// Runs a child program directly, never through a shell, and waits for it.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/forms.hpp"

extern char** environ;

namespace forms {

namespace {

bool executable(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Beside the running program first, then on PATH; empty when found nowhere.
std::filesystem::path locate(const std::string& program) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path beside = self.parent_path() / program;
        if (executable(beside)) return beside;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        // Only absolute folders: an empty or relative PATH entry would make the current
        // directory decide which program runs.
        const std::filesystem::path dir = dirs.substr(start, end - start);
        if (dir.is_absolute() && executable(dir / program)) return dir / program;
        start = end + 1;
    }
    return {};
}

void report_start_failure(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "Cannot start %s: %s\n", program.c_str(), reason.c_str());
    if (!::isatty(STDIN_FILENO)) return;
    std::fprintf(stderr, "Press any key to continue\n");
    std::fflush(stderr);
    // The terminal is back in its normal line mode here, so a key means a line.
    int ch = 0;
    do {
        ch = std::getchar();
    } while (ch != '\n' && ch != EOF);
}

}  // namespace

void SpawnRunner::run(const std::string& program) {
    const std::filesystem::path path = locate(program);
    if (path.empty()) {
        report_start_failure(program, "not found beside this program or on PATH");
        return;
    }
    std::string arg0 = program;
    std::vector<char*> argv{arg0.data(), nullptr};
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failed != 0) {
        report_start_failure(program, std::strerror(failed));
        return;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace forms
