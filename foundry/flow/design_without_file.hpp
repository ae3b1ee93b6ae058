#pragma once
// A design made without a design file: kept, when the user asks at Exit or Restart, or when
// a hang-up or SIGTERM ends the program, in the first free design1.fdy, design2.fdy, ... of
// the working folder, never over a file that is there.

#include <optional>
#include <string>
#include <vector>

#include "foundry/design_file/design_file.hpp"
#include "platform/files/process.hpp"

namespace foundry {

// What a keep came to: the file's name, or why there is none.
struct KeptInNewFile {
    std::string name;
    std::optional<std::string> failure;
};

// Writes the design of `choices` (as the design file holds it) to the first free designN.fdy
// of the working folder.
KeptInNewFile keep_in_new_file(const std::vector<DesignChoice>& choices);

// While it lives, a hang-up (SIGHUP) or SIGTERM that ends the program first keeps the design
// it was last given, as keep_in_new_file does, and says where on standard error. Only one
// lives at a time.
class KeptOnHangUp {
  public:
    KeptOnHangUp();
    ~KeptOnHangUp();
    KeptOnHangUp(const KeptOnHangUp&) = delete;
    KeptOnHangUp& operator=(const KeptOnHangUp&) = delete;

    // The design to keep from now on: its choices, or none when there is nothing the user
    // would miss.
    void follow(const std::vector<DesignChoice>* choices);

  private:
    files::SignalExitStep step_;
};

}  // namespace foundry
