/*
 * Runs work with nobody's permissions in a forked child and brings its text back through a pipe.
 * The same call probes whether nobody can start the programs and read the data files in a folder.
 * That answer decides between the build folder and a temporary copy, which is probed in the same
 * way. Both are kept in function statics, so the choice is made once and the copy is removed as
 * the test program ends.
 */
#include "support/other_user.hpp"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <random>
#include <system_error>
#include <vector>

#include "foundry/state/data_file_names.hpp"
#include "support/test_support.hpp"

namespace test_support {

std::string as_nobody(const std::function<std::string()>& work) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return "child failed";
    const pid_t child = ::fork();
    // The child leaves by _exit, which skips the static destructors it inherited; one of them
    // would delete the copied programs while the parent still uses them.
    if (child == 0) {
        ::close(pipe_ends[0]);
        // setuid comes last, since without root the other two calls would be refused. The group
        // list is emptied because root's supplementary groups could still open files to the child.
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody_id) != 0 || ::setuid(nobody_id) != 0)
            ::_exit(1);
        std::string result;
        try {
            result = work();
        } catch (const std::exception& error) {
            result = std::string("threw: ") + error.what();
        }
        for (std::size_t sent = 0; sent < result.size();) {
            const ssize_t n = ::write(pipe_ends[1], result.data() + sent, result.size() - sent);
            if (n <= 0) ::_exit(1);
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    // Read to the end before waiting: a child with more text than the pipe holds blocks in write,
    // and waitpid would then never return. The end is seen only because the parent has closed its
    // own write end.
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

namespace {

namespace fs = std::filesystem;

std::vector<std::string> program_files() {
    std::vector<std::string> names = {"foundry", "recsheet"};
    for (const char* name : foundry::data_file::all) names.emplace_back(name);
    return names;
}

// Whether nobody may run the programs in `folder` and read the data files there.
bool nobody_can_run_from(const fs::path& folder) {
    // access() judges by the real user id, which setuid changes for root along with the effective
    // one. A "child failed" answer counts as no.
    return as_nobody([&folder] {
               for (const std::string& name : program_files()) {
                   const bool program = name == "foundry" || name == "recsheet";
                   if (::access((folder / name).c_str(), program ? X_OK : R_OK) != 0)
                       return std::string("no");
               }
               return std::string("yes");
           }) == "yes";
}

// The copies, removed when the test program ends.
struct CopiedPrograms {
    fs::path folder;
    std::string why;

    CopiedPrograms() {
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        if (error) {
            why = "no temporary folder: " + error.message();
            return;
        }
        std::random_device random;
        folder = base / ("foundry-programs-" + std::to_string(::getpid()) + "-" +
                         std::to_string(random()));
        // Also false when the folder exists already; clearing the name then keeps the destructor
        // from removing a folder not made here.
        if (!fs::create_directory(folder, error)) {
            why = "cannot make " + folder.string() + ": " + error.message();
            folder.clear();
            return;
        }
        fs::permissions(folder,
                        fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec,
                        error);
        // The first error ends the copying, since a later successful copy_file would clear `error`
        // and hide it.
        for (const std::string& name : program_files())
            if (!error) fs::copy_file(binary_dir() / name, folder / name, error);
        if (error) {
            why = "cannot copy the programs to " + folder.string() + ": " + error.message();
        } else if (!nobody_can_run_from(folder)) {
            why = "nobody cannot reach " + folder.string() + " either";
        } else {
            return;
        }
        // This overwrites `error`, so `why` has to be composed before it.
        fs::remove_all(folder, error);
        folder.clear();
    }
    ~CopiedPrograms() {
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
    }
    CopiedPrograms(const CopiedPrograms&) = delete;
    CopiedPrograms& operator=(const CopiedPrograms&) = delete;
};

}  // namespace

fs::path programs_for_nobody(std::string* why) {
    static const bool build_folder_reachable = nobody_can_run_from(binary_dir());
    if (build_folder_reachable) return binary_dir();
    static const CopiedPrograms copies;
    if (copies.folder.empty() && why != nullptr)
        *why = "nobody cannot reach the build folder, and " + copies.why;
    return copies.folder;
}

}  // namespace test_support
