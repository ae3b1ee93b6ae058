#pragma once
// Arguments in the GNU manner: long options a program knows, operands, and "--" ending the
// options. Both programs answer --help and --version alike.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A bad option or argument: the program says why, shows its usage and exits 2.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& reason) : std::runtime_error(reason) {}
};

struct Arguments {
    std::vector<std::string> options;   // as given, in order ("--print")
    std::vector<std::string> operands;  // everything else, in order
};

// argv[1..argc-1], the arguments after the program's name.
std::vector<std::string> program_arguments(int argc, const char* const* argv);

// Splits the arguments into the known options and the operands. An argument that begins with
// "-" (other than a lone "-") is an option unless it comes after "--"; one not among
// `known` is a UsageError.
Arguments split_arguments(const std::vector<std::string>& args,
                          const std::vector<std::string_view>& known);

// What exit status a usage error ends with.
inline constexpr int usage_exit_status = 2;

// "<program>: <reason>" and the usage on standard error.
void report_usage_error(std::string_view program, const UsageError& error, std::string_view usage);

// The line --version prints: "<program> <version>".
std::string version_line(std::string_view program);

}  // namespace platform
