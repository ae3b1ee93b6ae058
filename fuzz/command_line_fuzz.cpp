// The command-line parser on arbitrary arguments (the bytes split at NUL): every command
// line is refused as a usage error or read into a command that keeps its own rules: one
// design file at most for the screens, at least one for --print, --list and --explain,
// never an empty name nor standard input, a PDF named .pdf and only with --print.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundry/flow/command_line.hpp"
#include "platform/command_line.hpp"
#include "platform/files/printer_device.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    foundry::CommandLine command;
    try {
        command = foundry::parse_command_line(args);
    } catch (const platform::UsageError&) {
        return 0;
    }
    using Mode = foundry::CommandLine::Mode;
    for (const std::string& file : command.files)
        if (file.empty() || file == "-") __builtin_trap();
    switch (command.mode) {
        case Mode::Design:
            if (command.files.size() > 1 || !command.pdf.empty()) __builtin_trap();
            break;
        case Mode::Print:
            if (command.files.empty()) __builtin_trap();
            if (!command.pdf.empty() && !files::names_pdf_file(command.pdf)) __builtin_trap();
            break;
        case Mode::List:
        case Mode::Explain:
            if (command.files.empty() || !command.pdf.empty()) __builtin_trap();
            break;
        case Mode::Help:
        case Mode::Version:
            if (!command.files.empty()) __builtin_trap();
            break;
    }
    return 0;
}
