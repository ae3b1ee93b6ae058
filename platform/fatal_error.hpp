#pragma once
// A fatal error ends the program: it unwinds to main, which restores the terminal,
// prints "<program>: <message>" on standard error and exits non-zero.

#include <stdexcept>
#include <string>

namespace platform {

class FatalError : public std::runtime_error {
  public:
    explicit FatalError(const std::string& message) : std::runtime_error(message) {}
};

// The error texts the programs report, each naming where it happened.
FatalError file_not_found(const std::string& file);
FatalError input_past_end(const std::string& file);
FatalError bad_number(const std::string& text, const std::string& file, int line);
FatalError file_access_error(const std::string& file, const std::string& reason);

}  // namespace platform
