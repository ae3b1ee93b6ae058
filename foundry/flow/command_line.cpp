#include "foundry/flow/command_line.hpp"

#include "platform/command_line.hpp"
#include "platform/pdf_sheets.hpp"

namespace foundry {

const char* const usage_text =
    "Usage: foundry [FILE]\n"
    "       foundry --print [--pdf PDF] FILE...\n"
    "       foundry --help | --version\n"
    "Designs a mech on an 80 by 25 terminal and prints its record sheet.\n"
    "\n"
    "  FILE             keep the design in FILE: an existing one is reopened on the main\n"
    "                   screen; a new one is written from the speed dialog on, and every\n"
    "                   change after rewrites it\n"
    "  --print FILE...  print the record sheet of each design file, without any screen\n"
    "  --pdf PDF        with --print: write the sheets to the PDF file PDF, one page\n"
    "                   for each design, in place of the printer\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The sheet goes where RECSHEET_PRINTER says (unset: appended to LPT1.PRN here).\n";

namespace {

// Takes "--pdf PDF" or "--pdf=PDF" out of the arguments before "--", the one option with a
// value; the value, or empty when there is none.
std::string take_pdf_option(std::vector<std::string>& args) {
    std::string pdf;
    bool given = false;
    for (auto arg = args.begin(); arg != args.end() && *arg != "--";) {
        if (*arg != "--pdf" && !arg->starts_with("--pdf=")) {
            ++arg;
            continue;
        }
        if (given) throw platform::UsageError("--pdf given twice");
        given = true;
        if (*arg == "--pdf") {
            if (arg + 1 == args.end()) throw platform::UsageError("--pdf needs a file name");
            pdf = *(arg + 1);
            arg = args.erase(arg, arg + 2);
        } else {
            pdf = arg->substr(6);
            arg = args.erase(arg);
        }
        if (pdf.empty()) throw platform::UsageError("--pdf needs a file name");
        // The printer writes PDF to a name that says so, and only to such a name.
        if (!platform::names_pdf_file(pdf))
            throw platform::UsageError("--pdf needs a name ending in .pdf, not '" + pdf + "'");
    }
    return pdf;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& given) {
    std::vector<std::string> args = given;
    const std::string pdf = take_pdf_option(args);
    const platform::Arguments split =
        platform::split_arguments(args, {"--help", "--version", "--print"});
    // The first of --help and --version answers, whatever else is on the line.
    for (const std::string& option : split.options) {
        if (option == "--help") return {CommandLine::Mode::Help, {}};
        if (option == "--version") return {CommandLine::Mode::Version, {}};
    }
    if (!split.options.empty()) {  // --print
        if (split.options.size() > 1) throw platform::UsageError("--print given twice");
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
