/*
 * Runs a function in a forked child that has become nobody and passes its text back through a
 * pipe. Only that text returns: changes the work makes in memory stay in the child.
 */
#include "support/other_user.hpp"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

namespace test_support {

std::string as_nobody(const std::function<std::string()>& work) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "child failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // The user id goes last, because without root's rights the groups could no longer be
        // changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody_id) != 0 || ::setuid(nobody_id) != 0)
            ::_exit(1);
        std::string result;
        try {
            result = work();
        } catch (const std::exception& error) {
            result = std::string("threw: ") + error.what();
        }
        // A write may take only part of the text.
        for (std::size_t sent = 0; sent < result.size();) {
            const ssize_t n = ::write(pipe_ends[1], result.data() + sent, result.size() - sent);
            if (n <= 0) ::_exit(1);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    // The pipe is drained before the wait, since a child with a long result would block on a full
    // pipe and never exit.
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe_ends[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "child failed";
    return result;
}

}  // namespace test_support
