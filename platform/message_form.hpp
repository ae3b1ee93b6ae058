#pragma once
// The message form: a failure the user can recover from (a file that cannot be written, a
// program that cannot be started), shown with its reason over the screen it happened on.
// Ui::show_message shows it (a layer internal); any key or click puts it away.

#include <memory>
#include <string>

#include "platform/form.hpp"

namespace forms {

// The form for `message`, centred within the 24 rows every terminal shows: the message,
// its lines wrapped at blanks to fit, and below it the line that says how to go on. A
// notice (shown while the program is busy, put away by the program) has no such line.
std::unique_ptr<Form> message_form(const std::string& message, bool awaits_key = true);

}  // namespace forms
