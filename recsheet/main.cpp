// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "recsheet/print_record_sheet.hpp"

namespace {

// One key, unechoed, so the user can read the report before the design program returns.
void wait_for_key() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios single_key = saved;
    single_key.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    single_key.c_cc[VMIN] = 1;
    single_key.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &single_key);
    char key = 0;
    [[maybe_unused]] const ssize_t n = ::read(STDIN_FILENO, &key, 1);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace

int main() {
    try {
        recsheet::print_record_sheet();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\nHit any key to return to system\n", error.what());
    }
    if (::isatty(STDIN_FILENO)) wait_for_key();
    return 1;
}
