#include "platform/files/printer_device.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/fatal_error.hpp"
#include "platform/files/descriptor_io.hpp"
#include "platform/files/spawn.hpp"
#include "platform/shown_text.hpp"

namespace files {

namespace {

constexpr const char* default_printer = "LPT1.PRN";

platform::FatalError device_fault(const std::string& destination, const std::string& reason) {
    return platform::FatalError("Device fault: " + platform::shown_text(destination) + " (" +
                                reason + ")");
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

void pipe_to_command(const std::string& destination, std::string_view command_line,
                     std::string_view bytes) {
    std::vector<std::string> words;
    try {
        words = command_words(command_line);
    } catch (const std::invalid_argument& error) {
        throw device_fault(destination, error.what());
    }
    if (words.empty()) throw device_fault(destination, "no command given");
    const std::string command = platform::shown_text(words.front());
    ChildResult result;
    try {
        result = SpawnRunner().run({words.front(),
                                    {words.begin() + 1, words.end()},
                                    bytes,
                                    ChildProgram::Found::OnPath,
                                    ChildProgram::Output::Inherited});
    } catch (const ChildStartFailure& failure) {
        throw device_fault(destination, "cannot start " + command + ": " + failure.reason());
    }
    // A command that failed says more than the broken pipe its early end may have caused.
    if (result.signal != 0)
        throw device_fault(destination,
                           command + " ended by signal " + std::to_string(result.signal));
    if (result.exit_status != 0)
        throw device_fault(destination,
                           command + " exited with status " + std::to_string(result.exit_status));
    if (!result.input_taken) throw device_fault(destination, std::strerror(EPIPE));
}

// A spooler starts every job on a new page, so its job ends with the closing form feed: a
// line end after it would begin a blank page of its own.
std::string_view spooler_job(std::string_view sheet) {
    if (sheet.ends_with("\f\r\n")) sheet.remove_suffix(2);
    return sheet;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::vector<std::string> command_words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;  // also for a word of nothing but quotes: '' is an empty word
    // A backslash before a line end continues the line: the two go, in quotes or not.
    const auto continues_line = [text](std::size_t at) { return text.substr(at, 2) == "\\\n"; };
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (continues_line(at)) {
            ++at;
            continue;
        }
        if (is_blank(c)) {
            if (in_word) words.push_back(std::exchange(word, {}));
            in_word = false;
            continue;
        }
        in_word = true;
        if (c == '\'') {
            const std::size_t end = text.find('\'', at + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unterminated ' quote");
            word += text.substr(at + 1, end - at - 1);
            at = end;
        } else if (c == '"') {
            for (++at;; ++at) {
                if (at == text.size()) throw std::invalid_argument("unterminated \" quote");
                if (text[at] == '"') break;
                if (continues_line(at)) {
                    ++at;
                    continue;
                }
                // Within double quotes a backslash keeps its meaning only before these.
                if (text[at] == '\\' && at + 1 < text.size() &&
                    std::string_view("\"\\$`").find(text[at + 1]) != std::string_view::npos)
                    ++at;
                word += text[at];
            }
        } else if (c == '\\' && at + 1 < text.size()) {
            word += text[++at];
        } else {
            word += c;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

std::string printer_destination(const char* setting) {
    // A setting that is empty or only blanks counts as unset, as for any variable that
    // names a place.
    const bool unset = setting == nullptr || std::string_view(setting).find_first_not_of(" \t\n") ==
                                                 std::string_view::npos;
    return unset ? default_printer : setting;
}

std::string printer_destination() {
    return printer_destination(std::getenv(printer_variable));
}

void send_to_printer(const char* setting, std::string_view bytes) {
    const std::string destination = printer_destination(setting);
    if (destination.front() == '|')
        pipe_to_command(destination, std::string_view(destination).substr(1), spooler_job(bytes));
    else
        append_to_file(destination, bytes);
}

}  // namespace files
