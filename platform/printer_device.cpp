#include "platform/printer_device.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/descriptor_io.hpp"
#include "platform/fatal_error.hpp"
#include "platform/pdf_sheets.hpp"
#include "platform/process.hpp"

extern char** environ;

namespace platform {

namespace {

constexpr const char* default_printer = "LPT1.PRN";
constexpr const char* default_title = "Record sheet";

FatalError device_fault(const std::string& destination, const std::string& reason) {
    return FatalError("Device fault: " + destination + " (" + reason + ")");
}

void append_to_file(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) throw device_fault(path, std::strerror(errno));
    const bool written = write_all(fd, bytes);
    const int write_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) throw device_fault(path, std::strerror(write_error));
    if (!closed) throw device_fault(path, std::strerror(errno));
}

std::vector<std::string> blank_separated_words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
        const std::size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
        if (at > start) words.emplace_back(text.substr(start, at - start));
    }
    return words;
}

void pipe_to_command(const std::string& destination, std::string_view command_line,
                     std::string_view bytes) {
    std::vector<std::string> words = blank_separated_words(command_line);
    if (words.empty()) throw device_fault(destination, "no command given");
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) throw device_fault(destination, std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    pid_t pid = 0;
    const int spawn_error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[0]);
    if (spawn_error != 0) {
        ::close(ends[1]);
        throw device_fault(destination,
                           "cannot start " + words[0] + ": " + std::strerror(spawn_error));
    }

    bool written = false;
    int write_error = 0;
    {
        // A command that stops reading early must not end the printer program with
        // SIGPIPE: the write fails instead and is reported.
        const SignalsIgnored guard{SIGPIPE};
        written = write_all(ends[1], bytes);
        write_error = errno;
        ::close(ends[1]);
    }
    int status = 0;
    if (const int wait_error = wait_for_child(pid, status); wait_error != 0)
        throw device_fault(destination, std::strerror(wait_error));
    // A command that failed says more than the broken pipe its early end may have caused.
    if (WIFSIGNALED(status))
        throw device_fault(destination,
                           words[0] + " ended by signal " + std::to_string(WTERMSIG(status)));
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        throw device_fault(destination,
                           words[0] + " exited with status " + std::to_string(WEXITSTATUS(status)));
    if (!written) throw device_fault(destination, std::strerror(write_error));
}

// A spooler starts every job on a new page, so its job ends with the closing form feed: a
// line end after it would begin a blank page of its own.
std::string_view spooler_job(std::string_view sheet) {
    if (sheet.ends_with("\f\r\n")) sheet.remove_suffix(2);
    return sheet;
}

// A PDF cannot be appended to as a printer file can: the sheet replaces it whole.
void write_pdf(const std::string& path, std::string_view bytes, const char* title) {
    std::optional<std::string> reason;
    try {
        reason =
            write_pdf_file(path, bytes, title != nullptr && *title != '\0' ? title : default_title);
    } catch (const FatalError& error) {  // no font, or no PDF made
        reason = error.what();
    }
    if (reason) throw device_fault(path, *reason);
}

}  // namespace

void send_to_printer(const char* setting, std::string_view bytes, const char* title) {
    // An empty setting counts as unset, as for any variable that names a place.
    const std::string destination =
        setting != nullptr && *setting != '\0' ? setting : default_printer;
    if (destination.front() == '|')
        pipe_to_command(destination, std::string_view(destination).substr(1), spooler_job(bytes));
    else if (names_pdf_file(destination))
        write_pdf(destination, bytes, title);
    else
        append_to_file(destination, bytes);
}

void send_to_printer(std::string_view bytes) {
    send_to_printer(std::getenv("RECSHEET_PRINTER"), bytes, std::getenv("RECSHEET_TITLE"));
}

}  // namespace platform
