#pragma once
// Arguments in the GNU manner: long options (--print, or any unambiguous start of one, a
// value as --name=VALUE or in the next argument), one-letter options (-h, clustered as -hV,
// a value as -fVALUE or in the next argument), operands anywhere, and "--" ending the
// options. Each program lists the options it takes in a table; both answer --help and
// --version alike.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A bad option or argument: the program names it in one line and exits 2.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& reason) : std::runtime_error(reason) {}
};

// An operand where the program takes none (or no more).
UsageError extra_operand(const std::string& operand);

// One entry of a program's table of options.
struct Option {
    std::string_view name;     // the long name without its dashes: "print"
    char letter = '\0';        // the one-letter form ('h' for -h), or none
    bool takes_value = false;  // whether it needs a value
};

// The options both programs take.
inline constexpr Option help_option{"help", 'h'};
inline constexpr Option version_option{"version", 'V'};

struct GivenOption {
    std::string_view name;  // the long name from the table, however it was written
    std::string value;      // for an option that takes one
};

struct Arguments {
    std::vector<GivenOption> options;   // in the order given
    std::vector<std::string> operands;  // everything else, in order; a lone "-" is one

    bool has(std::string_view name) const;
};

// argv[1..argc-1], the arguments after the program's name.
std::vector<std::string> program_arguments(int argc, const char* const* argv);

// Splits the arguments into the options of `known` and the operands; an option not in
// the table, ambiguous, or with a missing or unwanted value is a UsageError.
Arguments split_arguments(const std::vector<std::string>& args, std::span<const Option> known);

enum class HelpOrVersion { Neither, Help, Version };

// The first of --help and --version on the line answers; it takes no operand, so one given
// with it is a UsageError.
HelpOrVersion help_or_version(const Arguments& arguments);

// What exit status a usage error ends with.
inline constexpr int usage_exit_status = 2;

// "<program>: <reason>" and "Try '<program> --help' for more information." on standard error.
void report_usage_error(std::string_view program, const UsageError& error);

// What --version prints: the name and version, the copyright, the licence, a line each.
std::string version_text(std::string_view program);

}  // namespace platform
