#include "foundry/flow/command_line.hpp"

#include <algorithm>

#include "platform/command_line.hpp"
#include "platform/files/pdf_sheets.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

const char* const usage_text =
    "Usage: foundry [FILE]\n"
    "       foundry --print [--pdf PDF] FILE...\n"
    "       foundry --help | --version\n"
    "Designs a mech on an 80 by 25 terminal and prints its record sheet.\n"
    "\n"
    "  FILE                 keep the design in FILE: an existing one is reopened on the\n"
    "                       main screen; a new one is written from the speed dialog on,\n"
    "                       and every change after rewrites it\n"
    "      --print FILE...  print the record sheet of each design file, without any screen\n"
    "      --pdf PDF        with --print: write the sheets to the PDF file PDF, one page\n"
    "                       for each design, in place of the printer\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "On the main screen u or Alt+Backspace undoes the last change, Ctrl+R redoes it.\n"
    "The sheet goes where RECSHEET_PRINTER says (unset: appended to LPT1.PRN here).\n";

namespace {

constexpr platform::Option print_option{"print"};
constexpr platform::Option pdf_option{"pdf", '\0', true};
constexpr platform::Option options[] = {platform::help_option, platform::version_option,
                                        print_option, pdf_option};

std::size_t times_given(const platform::Arguments& split, std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(split.options.begin(), split.options.end(),
                      [name](const platform::GivenOption& o) { return o.name == name; }));
}

// The PDF named by --pdf, or empty when it is not given.
std::string pdf_named(const platform::Arguments& split) {
    if (times_given(split, pdf_option.name) > 1) throw platform::UsageError("--pdf given twice");
    for (const platform::GivenOption& option : split.options) {
        if (option.name != pdf_option.name) continue;
        if (option.value.empty()) throw platform::UsageError("--pdf needs a file name");
        // The printer writes PDF to a name that says so, and only to such a name.
        if (!files::names_pdf_file(option.value))
            throw platform::UsageError("--pdf needs a name ending in .pdf, not '" +
                                       platform::shown_text(option.value) + "'");
        return option.value;
    }
    return {};
}

// A design file is read and rewritten in place, so it cannot be standard input.
void refuse_standard_input(const std::vector<std::string>& files) {
    if (std::find(files.begin(), files.end(), "-") != files.end())
        throw platform::UsageError(
            "a design file cannot be standard input ('-'); write ./- for a file named -");
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    const platform::Arguments split = platform::split_arguments(args, options);
    switch (platform::help_or_version(split)) {
        case platform::HelpOrVersion::Help:
            return {CommandLine::Mode::Help, {}};
        case platform::HelpOrVersion::Version:
            return {CommandLine::Mode::Version, {}};
        case platform::HelpOrVersion::Neither:
            break;
    }
    refuse_standard_input(split.operands);
    const std::string pdf = pdf_named(split);
    if (split.has(print_option.name)) {
        if (times_given(split, print_option.name) > 1)
            throw platform::UsageError("--print given twice");
        if (split.operands.empty()) throw platform::UsageError("--print needs a design file");
        return {CommandLine::Mode::Print, split.operands, pdf};
    }
    if (!pdf.empty()) throw platform::UsageError("--pdf works with --print only");
    if (split.operands.size() > 1)
        throw platform::UsageError("one design file at most, not " +
                                   std::to_string(split.operands.size()));
    return {CommandLine::Mode::Design, split.operands};
}

}  // namespace foundry
