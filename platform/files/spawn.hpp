#pragma once
// Starting another program: the one way both programs do it (foundry the record-sheet
// printer, the printer a spooler command). Always directly (posix_spawn), never through a
// shell; the caller waits for it to end. Tests put a runner of their own in place of the
// real one.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A program that could not be started.
class ChildStartFailure : public std::runtime_error {
  public:
    ChildStartFailure(const std::string& program, const std::string& reason)
        : std::runtime_error("Cannot start " + program + ": " + reason), reason_(reason) {}
    // Why, without the program's name.
    const std::string& reason() const { return reason_; }

  private:
    std::string reason_;
};

// What to start, and how.
struct ChildProgram {
    // Where the program is looked for: this program's own folder first (then the absolute
    // folders of PATH), or PATH as a shell would look.
    enum class Found { BesideThisProgram, OnPath };
    // Where its standard output and error go: both back to the caller as its report; the
    // output where ours goes (the terminal) and only the errors reported; both where ours go.
    enum class Output { Reported, ErrorsReported, Inherited };

    std::string program;
    std::vector<std::string> arguments;  // after the name
    // Its standard input, which ends after these bytes; with none it reads nothing
    // (/dev/null), so it can never wait for a key.
    std::string_view input;
    Found found = Found::BesideThisProgram;
    Output output = Output::Reported;
};

// How a child ended.
struct ChildResult {
    int exit_status = 0;  // as it exited; meaningless when a signal ended it
    int signal = 0;       // the signal that ended it, 0 when it exited
    std::string report;   // what it wrote, its last part when it wrote much
    // Whether it read its whole input: a child that ended early did not.
    bool input_taken = true;
};

class ProgramRunner {
  public:
    virtual ~ProgramRunner() = default;
    // Starts the program and waits for it to end; throws ChildStartFailure when it cannot
    // be started. While it runs Ctrl+C and Ctrl+\ are the child's: the caller ignores them.
    virtual ChildResult run(const ChildProgram& child) = 0;
};

// The real programs.
class SpawnRunner : public ProgramRunner {
  public:
    ChildResult run(const ChildProgram& child) override;
};

}  // namespace files
