#pragma once
// Stands in for the record-sheet printer that Print starts: records each program started,
// with its arguments, and PRINT.FIL as the printer finds it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "foundry/flow/print_sheet.hpp"
#include "platform/files/spawn.hpp"
#include "support/test_support.hpp"

namespace test_support {

class FakePrinter : public files::ProgramRunner {
  public:
    files::ChildResult run(const files::ChildProgram& child) override {
        programs.push_back(child.program);
        arguments = child.arguments;
        input = child.input;
        terminal = child.output != files::ChildProgram::Output::Reported;
        print_file = std::filesystem::exists("PRINT.FIL") ? read_file("PRINT.FIL") : "";
        if (while_running) while_running();
        // As the printer does once the sheet is out.
        if (takes_print_file) std::filesystem::remove("PRINT.FIL");
        return result;
    }
    // Prints through this printer, to `destination` (empty: as RECSHEET_PRINTER says).
    foundry::SheetPrinter printer(std::string destination = {}, std::string title = {}) {
        return {std::move(destination), std::move(title), "", this};
    }

    std::vector<std::string> programs;
    std::vector<std::string> arguments;  // of the last run
    std::string input;                   // what the last run was given on standard input
    bool terminal = false;               // whether the last run had this program's output
    std::string print_file;              // as the last run found it
    std::function<void()> while_running;
    bool takes_print_file = false;
    files::ChildResult result;  // how each run ends
};

}  // namespace test_support
