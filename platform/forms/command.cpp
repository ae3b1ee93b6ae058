/*
 * Matches an event against a command's keys: key and Alt must agree, and the character counts only
 * for Key::Character.
 */
#include "platform/forms/command.hpp"

#include <algorithm>

namespace forms {

bool Command::answers(const Event& event) const {
    if (event.kind != Event::Kind::Key) return false;
    return std::any_of(keys.begin(), keys.end(), [&event](const Event& key) {
        return key.key == event.key && key.alt == event.alt &&
               (key.key != Key::Character || key.ch == event.ch);
    });
}

}  // namespace forms
