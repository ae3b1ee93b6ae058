#pragma once
// Child programs: what the forms run while their display is suspended (the record-sheet
// printer). Tests put a runner of their own in place of the real one.

#include <stdexcept>
#include <string>
#include <vector>

namespace forms {

// A program that could not be started; what() is the reason, as the user is shown it.
struct ChildStartFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ChildProgramRunner {
  public:
    virtual ~ChildProgramRunner() = default;
    // Runs the program and waits for it to end; throws ChildStartFailure when it cannot
    // be started.
    virtual void run(const std::string& program) = 0;
};

// Starts the executable `program` found beside the running program, else on PATH,
// directly (posix_spawn, no shell), with the current directory and environment inherited.
class SpawnRunner : public ChildProgramRunner {
  public:
    void run(const std::string& program) override;
};

// Runs `program` as SpawnRunner does, with `arguments` after its name; returns its exit
// status, 128 + the signal when a signal ended it. ChildStartFailure when it cannot start.
int run_child(const std::string& program, const std::vector<std::string>& arguments);

}  // namespace forms
