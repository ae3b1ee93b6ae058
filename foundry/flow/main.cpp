// foundry: the mech design program.
#include <cstdio>
#include <exception>

#include "foundry/flow/run_program.hpp"
#include "platform/fatal_error.hpp"
#include "platform/terminal_backend.hpp"

int main() {
    // The one place where the program ends: Exit from the menu, or a fatal error after
    // the terminal backend has restored the terminal on its way out.
    try {
        static foundry::DesignState design;
        forms::TerminalBackend terminal;
        forms::Ui ui(terminal);
        try {
            foundry::run_program(ui, design);
        } catch (const forms::ProgramExit&) {
            return 0;
        }
    } catch (const platform::FatalError& error) {
        std::fprintf(stderr, "foundry: %s\n", error.what());
        if (!error.detail().empty()) std::fprintf(stderr, "foundry: %s\n", error.detail().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "foundry: %s\n", error.what());
        return 1;
    }
    return 0;
}
