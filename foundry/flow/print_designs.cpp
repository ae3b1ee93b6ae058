#include "foundry/flow/print_designs.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "foundry/design_file/replay.hpp"
#include "foundry/main_screen/export_record_sheet.hpp"
#include "foundry/rules/cost_and_value.hpp"
#include "platform/fatal_error.hpp"
#include "platform/forms.hpp"
#include "platform/kept_file.hpp"
#include "platform/print_file_layout.hpp"

namespace foundry {

namespace {

void print_design(const std::string& file) {
    const std::optional<std::string> text = platform::read_kept_file(file);
    if (!text) throw platform::FatalError("No such file or directory");
    const auto design = std::make_unique<DesignState>();
    replay_design_file(*design, *text);
    // The figures the main screen shows before its Print is chosen.
    update_derived_figures(*design);
    write_print_file(*design, platform::print_file::name);
    try {
        forms::SpawnRunner().run("recsheet");
    } catch (const forms::ChildStartFailure& failure) {
        throw platform::FatalError(failure.what());
    }
    // The printer deletes PRINT.FIL once the sheet is printed and keeps it when it fails.
    std::error_code error;
    if (std::filesystem::exists(platform::print_file::name, error))
        throw platform::FatalError("the record sheet was not printed");
}

}  // namespace

int print_designs(const std::vector<std::string>& files) {
    int status = 0;
    for (const std::string& file : files) {
        try {
            print_design(file);
            continue;
        } catch (const DesignFileError& error) {
            std::fprintf(stderr, "foundry: %s\n", error.located(file).c_str());
        } catch (const platform::ReportedError& error) {
            std::fprintf(stderr, "foundry: %s: %s\n", file.c_str(), error.what());
            if (!error.detail().empty())
                std::fprintf(stderr, "foundry: %s\n", error.detail().c_str());
        }
        status = 1;
    }
    return status;
}

}  // namespace foundry
