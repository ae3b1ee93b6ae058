#pragma once
#include <string>

#include "platform/forms.hpp"

namespace foundry {

// The design file could not be written: the reason on the screen until the user goes on;
// the design stays as it is and the next change saves it again.
void show_save_failure(forms::Ui& ui, const std::string& file, const std::string& reason);

}  // namespace foundry
