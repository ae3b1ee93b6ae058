/*
 * Turns an argument list into options and operands in one left-to-right pass, looking up each
 * option in the caller's table and throwing UsageError at the first one that doesn't fit. Long and
 * one-letter spellings both end up under the table's long name, so later checks compare names
 * alone. Those names are views into the table's text, which must outlive the result. The help and
 * version check works on the finished split, so it sees operands from anywhere on the line.
 */
#include "platform/command_line.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/shown_text.hpp"

#ifndef FOUNDRY_VERSION
#error "FOUNDRY_VERSION is set by the build from the project's version"
#endif

namespace platform {

namespace {

// The option `written` names (without its dashes and any "=value"): the exact name, else
// the one option it is the start of.
const Option& long_option(std::string_view written, std::span<const Option> known) {
    const Option* found = nullptr;
    int starts = 0;
    std::string candidates;
    for (const Option& option : known) {
        // An exact name wins at once, even when it is also the start of a longer option or earlier
        // entries already matched as starts.
        if (option.name == written) return option;
        // An empty name, as in "--=x", would be the start of every option, so it is left to end as
        // unrecognized.
        if (written.empty() || !option.name.starts_with(written)) continue;
        found = &option;
        // The old value of starts picks the separator: none before the first candidate, a comma
        // before later ones.
        candidates += std::string(starts++ == 0 ? "" : ", ") + "--" + std::string(option.name);
    }
    const std::string shown = "--" + shown_text(written);
    if (starts == 0) throw UsageError("unrecognized option '" + shown + "'");
    if (starts > 1) throw UsageError("option '" + shown + "' is ambiguous (" + candidates + ")");
    return *found;
}

const Option& letter_option(char letter, std::span<const Option> known) {
    const auto found = std::find_if(known.begin(), known.end(), [letter](const Option& o) {
        // An option without a letter holds '\0' and must never match, not even a NUL character in
        // the argument.
        return o.letter != '\0' && o.letter == letter;
    });
    if (found == known.end())
        throw UsageError("invalid option -- '" + shown_text(std::string_view(&letter, 1)) + "'");
    return *found;
}

}  // namespace

UsageError extra_operand(const std::string& operand) {
    return UsageError("extra operand '" + shown_text(operand) + "'");
}

bool Arguments::has(std::string_view name) const {
    return std::any_of(options.begin(), options.end(),
                       [name](const GivenOption& o) { return o.name == name; });
}

std::vector<std::string> program_arguments(int argc, const char* const* argv) {
    // With argc 0 the range below would start past its end.
    if (argc < 1) return {};
    return {argv + 1, argv + argc};
}

Arguments split_arguments(const std::vector<std::string>& args, std::span<const Option> known) {
    Arguments split;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        const bool has_next = at + 1 < args.size();
        if (arg == "--") {
            split.operands.insert(split.operands.end(), args.begin() + at + 1, args.end());
            break;
        }
        // An empty argument and a lone "-" are too short to be options, so both count as operands.
        if (arg.size() < 2 || arg[0] != '-') {
            split.operands.emplace_back(arg);
        } else if (arg[1] == '-') {
            const std::string_view body = arg.substr(2);
            const std::size_t equals = body.find('=');
            const Option& option = long_option(body.substr(0, equals), known);
            const std::string shown = "--" + std::string(option.name);
            if (!option.takes_value) {
                // Even an empty value is refused here: "--help=" fails just as "--help=x" does.
                if (equals != std::string_view::npos)
                    throw UsageError("option '" + shown + "' doesn't allow an argument");
                split.options.push_back({option.name, {}});
            } else if (equals != std::string_view::npos) {
                split.options.push_back({option.name, std::string(body.substr(equals + 1))});
            } else if (has_next) {
                // The next argument is taken whatever it looks like, even "--" or "-h"; advancing
                // at keeps the loop from reading it again as an option.
                split.options.push_back({option.name, args[++at]});
            } else {
                throw UsageError("option '" + shown + "' requires an argument");
            }
        } else {
            // A cluster of letters; one that takes a value takes the rest of the cluster.
            for (std::size_t i = 1; i < arg.size(); ++i) {
                const Option& option = letter_option(arg[i], known);
                if (!option.takes_value) {
                    split.options.push_back({option.name, {}});
                } else if (i + 1 < arg.size()) {
                    // With f taking a value and h not, "-hfX" gives h, then f with "X"; an equals
                    // sign is kept, so "-f=X" gives "=X".
                    split.options.push_back({option.name, std::string(arg.substr(i + 1))});
                    break;
                } else if (has_next) {
                    // No break is needed, as this letter is the last of its cluster.
                    split.options.push_back({option.name, args[++at]});
                } else {
                    throw UsageError(std::string("option requires an argument -- '") + arg[i] +
                                     "'");
                }
            }
        }
    }
    return split;
}

HelpOrVersion help_or_version(const Arguments& arguments) {
    for (const GivenOption& option : arguments.options) {
        const bool help = option.name == help_option.name;
        if (!help && option.name != version_option.name) continue;
        // The operand is refused before the answer is given, wherever it stood on the line.
        if (!arguments.operands.empty()) throw extra_operand(arguments.operands.front());
        return help ? HelpOrVersion::Help : HelpOrVersion::Version;
    }
    return HelpOrVersion::Neither;
}

void report_usage_error(std::string_view program, const UsageError& error) {
    // A string_view need not end in NUL, so the length is passed as the precision, which printf
    // takes as an int.
    const int length = static_cast<int>(program.size());
    std::fprintf(stderr, "%.*s: %s\nTry '%.*s --help' for more information.\n", length,
                 program.data(), error.what(), length, program.data());
}

std::string version_text(std::string_view program) {
    return std::string(program) + " " + FOUNDRY_VERSION +
           "\n"
           "Copyright (C) 2026 The FOUNDRY developers\n"
           "License MIT: <https://opensource.org/licenses/MIT>\n";
}

}  // namespace platform
