/*
 * Turns one design file at a time into a replayed design and carries output and failures to the
 * standard streams. replayed_design throws on a bad file; run inside taken_or_reported, that
 * becomes lines on standard error and a false result, so a caller can go on to the next file. A
 * failed write to standard output is thrown instead.
 */
#include "foundry/flow/design_batch.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "foundry/design_file/replay.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/kept_file.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

std::unique_ptr<DesignState> replayed_design(const std::string& file, DesignDataOnce& data) {
    const std::optional<std::string> text = files::read_kept_file(file);
    if (!text) throw platform::FatalError("No such file or directory");
    // Some 10 KB with its tables: on the heap, one design at a time.
    auto design = std::make_unique<DesignState>();
    replay_design_file(*design, *text, &data);
    return design;
}

bool taken_or_reported(const std::string& file, const std::function<void()>& take) {
    try {
        take();
        return true;
    } catch (const DesignFileError& error) {
        std::fprintf(stderr, "foundry: %s\n", error.located(file).c_str());
    } catch (const platform::ReportedError& error) {
        report(file, error.what());
        if (!error.detail().empty()) std::fprintf(stderr, "foundry: %s\n", error.detail().c_str());
    }
    return false;
}

void write_standard_output(const std::string& text, bool last) {
    // Cleared so that an error left by an earlier call is not blamed when the write fails without
    // setting errno.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || (last && std::fflush(stdout) != 0))
        throw platform::FatalError(std::string("standard output: ") +
                                   (errno != 0 ? std::strerror(errno) : "write error"));
}

void report(const std::string& file, const std::string& words) {
    std::size_t start = 0;
    // Empty words report nothing, and a line end closing the words adds no blank report, as start
    // then equals the size.
    while (start < words.size()) {
        std::size_t end = words.find('\n', start);
        if (end == std::string::npos) end = words.size();
        std::fprintf(stderr, "foundry: %s: %s\n", platform::shown_text(file).c_str(),
                     words.substr(start, end - start).c_str());
        start = end + 1;
    }
}

}  // namespace foundry
