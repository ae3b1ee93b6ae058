/*
 * Switches the terminal to single-key input for one read, then puts the saved settings back.
 */
#include "platform/terminal/console.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace terminal {

void wait_for_key() {
    termios saved{};
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios one_key = saved;
    one_key.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    one_key.c_cc[VMIN] = 1;
    one_key.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &one_key);
    char key = 0;
    // End of input gives 0 and ends the wait too; only an interrupted read repeats.
    while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
    }
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace terminal
