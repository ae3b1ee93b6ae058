#pragma once
// Stands in for the record-sheet printer that Print starts: records each program started
// and PRINT.FIL as the printer finds it.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/forms.hpp"
#include "support/test_support.hpp"

namespace test_support {

class FakePrinter : public files::ChildProgramRunner {
  public:
    files::ChildResult run(const std::string& program) override {
        programs.push_back(program);
        print_file = read_file("PRINT.FIL");
        if (while_running) while_running();
        // As the printer does once the sheet is out.
        if (takes_print_file) std::filesystem::remove("PRINT.FIL");
        return result;
    }

    std::vector<std::string> programs;
    std::string print_file;  // as the last run found it
    std::function<void()> while_running;
    bool takes_print_file = false;
    files::ChildResult result;  // how each run ends
};

}  // namespace test_support
