#pragma once
// Child programs: what the forms run while they wait (the record-sheet printer). A child
// gets no terminal: its standard input is /dev/null, and what it writes on its standard
// output and error comes back as its report. Tests put a runner of their own in place of
// the real one.

#include <stdexcept>
#include <string>
#include <vector>

namespace files {

// A program that could not be started; what() is the reason, as the user is shown it.
struct ChildStartFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How a child ended.
struct ChildResult {
    int exit_status = 0;  // as it exited; meaningless when a signal ended it
    int signal = 0;       // the signal that ended it, 0 when it exited
    std::string report;   // what it wrote, its last part when it wrote much
};

class ChildProgramRunner {
  public:
    virtual ~ChildProgramRunner() = default;
    // Runs the program and waits for it to end; throws ChildStartFailure when it cannot
    // be started.
    virtual ChildResult run(const std::string& program) = 0;
};

// Starts the executable `program` found beside the running program, else on PATH,
// directly (posix_spawn, no shell), with the current directory and environment inherited.
class SpawnRunner : public ChildProgramRunner {
  public:
    ChildResult run(const std::string& program) override;
};

// Runs `program` as SpawnRunner does, with `arguments` after its name.
ChildResult run_child(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace files
