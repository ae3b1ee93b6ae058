/*
 * Turns the program's arguments into a CommandLine holding one mode with its files and settings,
 * or throws platform::UsageError. parse_command_line has the arguments split against the options
 * table, then questions the result through small helpers: given refuses a repeated option,
 * value_of builds on given, and pdf_named and word_of build on value_of. The checks run in a fixed
 * order, which decides the message a command line with several mistakes gets. Past help and
 * version, each mode refuses the options that belong to another before it returns.
 */
#include "foundry/flow/command_line.hpp"

#include <algorithm>
#include <optional>

#include "platform/command_line.hpp"
#include "platform/files/printer_device.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

// The option words and defaults told here appear again in parse_command_line, in its messages and
// its value_or calls, so the two must change together. The header's extern declaration gives this
// constant external linkage, which a const at namespace scope would otherwise lack.
const char* const usage_text =
    "Usage: foundry [FILE]\n"
    "       foundry --print [--pdf PDF] FILE...\n"
    "       foundry --list [--format=FORMAT] [--sort=COLUMN] FILE...\n"
    "       foundry --explain [--format=FORMAT] FILE...\n"
    "       foundry --help | --version\n"
    "Designs a mech on an 80 by 25 terminal, prints record sheets, lists designs and\n"
    "explains their figures.\n"
    "\n"
    "  FILE                 keep the design in FILE: an existing one is reopened on the\n"
    "                       main screen; a new one is written from the speed dialog on,\n"
    "                       and every change after rewrites it\n"
    "      --print FILE...  print the record sheet of each design file, without any screen\n"
    "      --pdf PDF        with --print: write the sheets to the PDF file PDF, one page\n"
    "                       for each design, in place of the printer\n"
    "      --list FILE...   list the designs, a row each, then their total tons, combat\n"
    "                       value and cost; the figures as the main screen shows them\n"
    "      --explain FILE...  where each design's tons, critical slots, cost, combat\n"
    "                       value, armor and heat come from, part by part and term by term\n"
    "      --format=FORMAT  with --list: table (aligned, the default), csv or json;\n"
    "                       with --explain: text (the default) or json\n"
    "      --sort=COLUMN    with --list: order by design, tons, value or cost, the\n"
    "                       smallest first (default: the files' order)\n"
    "  -h, --help           show this help and exit\n"
    "  -V, --version        show the version and exit\n"
    "\n"
    "On the main screen u or Alt+Backspace undoes the last change, Ctrl+R redoes it.\n"
    "The sheet goes where RECSHEET_PRINTER says (unset: appended to LPT1.PRN here).\n"
    "Example: foundry --list --sort=value *.fdy\n";

namespace {

constexpr platform::Option print_option{"print"};
constexpr platform::Option pdf_option{"pdf", '\0', true};
constexpr platform::Option list_option{"list"};
constexpr platform::Option explain_option{"explain"};
constexpr platform::Option format_option{"format", '\0', true};
constexpr platform::Option sort_option{"sort", '\0', true};
// All that split_arguments is told of the program's options: one declared above but left out here
// would be unknown to it.
constexpr platform::Option options[] = {
    platform::help_option, platform::version_option, print_option,  pdf_option,
    list_option,           explain_option,           format_option, sort_option};

std::size_t times_given(const platform::Arguments& split, std::string_view name) {
    return static_cast<std::size_t>(
        std::count_if(split.options.begin(), split.options.end(),
                      [name](const platform::GivenOption& o) { return o.name == name; }));
}

// Whether an option is given; given twice is a usage error.
bool given(const platform::Arguments& split, const platform::Option& option) {
    const std::size_t times = times_given(split, option.name);
    if (times > 1) throw platform::UsageError("--" + std::string(option.name) + " given twice");
    return times == 1;
}

// The value of an option given at most once; none when it is not given.
std::optional<std::string> value_of(const platform::Arguments& split,
                                    const platform::Option& option) {
    if (!given(split, option)) return std::nullopt;
    // given has thrown on a repeat, so the first match is the only one.
    for (const platform::GivenOption& o : split.options)
        if (o.name == option.name) return o.value;
    return std::nullopt;
}

// The PDF named by --pdf, or empty when it is not given.
std::string pdf_named(const platform::Arguments& split) {
    const std::optional<std::string> pdf = value_of(split, pdf_option);
    if (!pdf) return {};
    // An empty result means that --pdf is absent, so an empty value has to stop here: passed on,
    // it would send the sheets to the printer.
    if (pdf->empty()) throw platform::UsageError("--pdf needs a file name");
    // The printer writes PDF to a name that says so, and only to such a name.
    if (!files::names_pdf_file(*pdf))
        throw platform::UsageError("--pdf needs a name ending in .pdf, not '" +
                                   platform::shown_text(*pdf) + "'");
    return *pdf;
}

// The meaning of the word an option names; `words` lists those it takes for the message.
template <typename Meaning>
std::optional<Meaning> word_of(const platform::Arguments& split, const platform::Option& option,
                               std::optional<Meaning> (*meaning_of)(std::string_view),
                               const char* words) {
    const std::optional<std::string> word = value_of(split, option);
    if (!word) return std::nullopt;
    // No meaning is an error here, while no word at all returned none above, so callers can tell
    // an absent option from a wrong one. With --sort=weight the message reads: --sort takes
    // design, tons, value or cost, not 'weight'.
    if (const std::optional<Meaning> meaning = meaning_of(*word)) return meaning;
    throw platform::UsageError("--" + std::string(option.name) + " takes " + words + ", not '" +
                               platform::shown_text(*word) + "'");
}

// A design file is read and rewritten in place, so it cannot be standard input; and no
// file can have an empty name.
void refuse_unnamed_files(const std::vector<std::string>& files) {
    if (std::find(files.begin(), files.end(), "") != files.end())
        throw platform::UsageError("empty file name");
    // Only the exact name - is refused, which is why ./- gets through.
    if (std::find(files.begin(), files.end(), "-") != files.end())
        throw platform::UsageError(
            "a design file cannot be standard input ('-'); write ./- for a file named -");
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& args) {
    const platform::Arguments split = platform::split_arguments(args, options);
    // Help and version return before the checks below, so file names, repeated options and
    // clashing jobs are not looked at for them, and their file list stays empty.
    switch (platform::help_or_version(split)) {
        case platform::HelpOrVersion::Help:
            return {CommandLine::Mode::Help, {}};
        case platform::HelpOrVersion::Version:
            return {CommandLine::Mode::Version, {}};
        case platform::HelpOrVersion::Neither:
            break;
    }
    refuse_unnamed_files(split.operands);
    // Read before the mode is known: a --pdf value with a bad name is reported as such even beside
    // --list, ahead of the message that --pdf works with --print only.
    const std::string pdf = pdf_named(split);
    const bool print = given(split, print_option);
    const bool list = given(split, list_option);
    const bool explain = given(split, explain_option);
    // The commands without a screen each do a whole job of their own.
    std::vector<std::string> jobs;
    if (list) jobs.emplace_back("--list");
    if (print) jobs.emplace_back("--print");
    if (explain) jobs.emplace_back("--explain");
    // The message names the first two in the order pushed above, not the order typed: --explain
    // --list is told that --list and --explain cannot be given together.
    if (jobs.size() > 1)
        throw platform::UsageError(jobs[0] + " and " + jobs[1] + " cannot be given together");
    // Handled ahead of the other modes because --format takes different words here: text would be
    // refused by the list's reading of it further down, and csv is refused by this one.
    if (explain) {
        if (!pdf.empty()) throw platform::UsageError("--pdf works with --print only");
        // Counted rather than read through word_of, so that --sort is turned away as misplaced
        // whatever its word and however often it is given.
        if (times_given(split, sort_option.name) > 0)
            throw platform::UsageError("--sort works with --list only");
        const auto format = word_of(split, format_option, explain_format_named, "text or json");
        if (split.operands.empty()) throw platform::UsageError("--explain needs a design file");
        CommandLine command{CommandLine::Mode::Explain, split.operands};
        command.explain_format = format.value_or(ExplainFormat::Text);
        return command;
    }
    // Both stay optional until the mode is settled, since a default filled in here would hide
    // whether the option was given. With --print, --format=csv passes this line and is refused
    // below, while --format=xml already fails here on its word.
    const auto format = word_of(split, format_option, list_format_named, "table, csv or json");
    const auto order = word_of(split, sort_option, list_order_named, "design, tons, value or cost");
    if (list) {
        if (!pdf.empty()) throw platform::UsageError("--pdf works with --print only");
        if (split.operands.empty()) throw platform::UsageError("--list needs a design file");
        // The values follow the member order of CommandLine, the empty braces standing for pdf; a
        // member inserted there shifts them.
        return {CommandLine::Mode::List,
                split.operands,
                {},
                format.value_or(ListFormat::Table),
                order.value_or(ListOrder::Given)};
    }
    // Only --print or no job at all gets this far, and neither takes a format or an order.
    if (format) throw platform::UsageError("--format works with --list and --explain only");
    if (order) throw platform::UsageError("--sort works with --list only");
    if (print) {
        if (split.operands.empty()) throw platform::UsageError("--print needs a design file");
        return {CommandLine::Mode::Print, split.operands, pdf};
    }
    if (!pdf.empty()) throw platform::UsageError("--pdf works with --print only");
    // No operand is fine here: the file list is then empty and the design is kept in no file.
    if (split.operands.size() > 1)
        throw platform::UsageError("one design file at most, not " +
                                   std::to_string(split.operands.size()));
    return {CommandLine::Mode::Design, split.operands};
}

}  // namespace foundry
