#pragma once
// Child programs: what the forms run while their display is suspended (the record-sheet
// printer). Tests put a runner of their own in place of the real one.

#include <string>

namespace forms {

class ChildProgramRunner {
  public:
    virtual ~ChildProgramRunner() = default;
    // Runs the program and waits for it to end. A program that cannot be started is
    // reported to the user (who presses a key on a terminal); nothing is thrown.
    virtual void run(const std::string& program) = 0;
};

// Starts the executable `program` found beside the running program, else on PATH,
// directly (posix_spawn, no shell), with the current directory and environment inherited.
class SpawnRunner : public ChildProgramRunner {
  public:
    void run(const std::string& program) override;
};

}  // namespace forms
