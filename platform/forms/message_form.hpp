#pragma once
// The message form: a failure the user can recover from (a file that cannot be written, a
// program that cannot be started), shown with its reason over the screen it happened on.
// Ui::show_message shows it (a layer internal); any key or click puts it away. The yes/no
// form asks before something that cannot be undone; Ui::ask_yes_no shows it.

#include <memory>
#include <string>

#include "platform/forms/form.hpp"

namespace forms {

// The form for `message`, centred within the 24 rows every terminal shows: the message,
// its lines wrapped at blanks to fit, and below it the line that says how to go on. A
// notice (shown while the program is busy, put away by the program) has no such line.
std::unique_ptr<Form> message_form(const std::string& message, bool awaits_key = true);

// The form for `question`, placed and wrapped as a message, over a Yes and a No button.
// Choosing one sets `answer` and unloads the form: its button (Enter or Space on the
// focused one, a click), Y or N, or Escape for No. It opens on No, so that a key pressed
// out of habit changes nothing; Left and Right move between the two as Tab does.
std::unique_ptr<Form> yes_no_form(const std::string& question, bool& answer);

// The answers to a question asked before something would be lost.
enum class Answer { Yes, No, Back };

// The yes/no form for such a question: Escape answers Back, and it opens on Yes, the
// answer that loses nothing.
std::unique_ptr<Form> yes_no_back_form(const std::string& question, Answer& answer);

}  // namespace forms
