// foundry: the mech design program.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

#include "foundry/flow/command_line.hpp"
#include "foundry/flow/explain_designs.hpp"
#include "foundry/flow/kept_design.hpp"
#include "foundry/flow/list_designs.hpp"
#include "foundry/flow/print_designs.hpp"
#include "foundry/flow/run_program.hpp"
#include "platform/command_line.hpp"
#include "platform/fatal_error.hpp"
#include "platform/forms/forms.hpp"
#include "platform/terminal/terminal_backend.hpp"

namespace {

// The screens need a terminal on both sides: without one nothing is drawn.
void require_terminal() {
    if (!::isatty(STDIN_FILENO)) throw platform::FatalError("standard input is not a terminal");
    if (!::isatty(STDOUT_FILENO)) throw platform::FatalError("standard output is not a terminal");
}

int run_design(const std::vector<std::string>& files) {
    require_terminal();
    // The one design record of the run (some 10 KB with its tables): an ordinary local,
    // since nothing outside this call reaches it.
    foundry::DesignState design;
    // The design file is locked and read, and a bad one refused, before the terminal is
    // touched.
    std::optional<foundry::KeptDesign> kept;
    foundry::SheetPrinter printer;
    if (!files.empty()) {
        kept.emplace(files.front());
        kept->open(design);
        // The sheet is named after the design file (a PDF's title and its page).
        printer.title = std::filesystem::path(files.front()).filename().string();
        printer.design_file = files.front();
    }
    std::string farewell;
    {
        terminal::TerminalBackend terminal;
        forms::Ui ui(terminal);
        try {
            foundry::run_program(ui, design, kept ? &*kept : nullptr, printer);
        } catch (const forms::ProgramExit& exit) {
            farewell = exit.farewell;
        }
    }
    // Said once the terminal is as it was, where the shell shows it.
    if (!farewell.empty()) std::fprintf(stderr, "foundry: %s\n", farewell.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The one place where the program ends: Exit from the menu, or a fatal error after
    // the terminal backend has restored the terminal on its way out.
    try {
        const foundry::CommandLine command =
            foundry::parse_command_line(platform::program_arguments(argc, argv));
        switch (command.mode) {
            case foundry::CommandLine::Mode::Help:
                std::fputs(foundry::usage_text, stdout);
                return 0;
            case foundry::CommandLine::Mode::Version:
                std::fputs(platform::version_text("foundry").c_str(), stdout);
                return 0;
            case foundry::CommandLine::Mode::Print:
                if (!command.pdf.empty())
                    return foundry::print_designs_to_pdf(command.files, command.pdf);
                return foundry::print_designs(command.files);
            case foundry::CommandLine::Mode::List:
                return foundry::list_designs(command.files, command.format, command.order);
            case foundry::CommandLine::Mode::Explain:
                return foundry::explain_designs(command.files, command.explain_format);
            case foundry::CommandLine::Mode::Design:
                return run_design(command.files);
        }
    } catch (const platform::UsageError& error) {
        platform::report_usage_error("foundry", error);
        return platform::usage_exit_status;
    } catch (const platform::ReportedError& error) {
        std::fprintf(stderr, "foundry: %s\n", error.what());
        if (!error.detail().empty()) std::fprintf(stderr, "foundry: %s\n", error.detail().c_str());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "foundry: %s\n", error.what());
        return 1;
    }
    return 0;
}
