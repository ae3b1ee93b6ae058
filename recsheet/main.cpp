// recsheet: prints the record sheet of the design handed over in PRINT.FIL.
#include <cstdio>
#include <exception>

#include "platform/console.hpp"
#include "recsheet/print_record_sheet.hpp"

int main() {
    try {
        recsheet::print_record_sheet();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "recsheet: %s\nHit any key to return to system\n", error.what());
    }
    platform::wait_for_key();
    return 1;
}
