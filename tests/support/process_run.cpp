/*
 * Runs a program with its standard streams tied to files: the child opens the input itself, while
 * output and error go to two fresh temporary files. These are read back after the child has ended,
 * then deleted.
 */
#include "support/process_run.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "support/test_support.hpp"

extern char** environ;

namespace test_support {

ProcessResult run_process(const std::vector<std::string>& argv,
                          const std::filesystem::path& input) {
    // Files, not pipes: nothing to drain while the program runs.
    char out_name[] = "/tmp/foundry-test-out-XXXXXX";
    char err_name[] = "/tmp/foundry-test-err-XXXXXX";
    const int out = ::mkstemp(out_name);
    const int err = ::mkstemp(err_name);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ProcessResult result;
    pid_t pid = 0;
    if (::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // An exit keeps its own code; a death by signal lands above 128, so SIGKILL (9) gives 137.
        // If the start fails, the status stays -1.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out);
    ::close(err);
    // Read by name, as `out` shares its file offset with the child and would stand at the end of
    // the text.
    result.out = read_file(out_name);
    result.err = read_file(err_name);
    ::unlink(out_name);
    ::unlink(err_name);
    return result;
}

}  // namespace test_support
