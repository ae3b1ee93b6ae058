#include "platform/command_line.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A table like a program's: flags with and without a letter, and options that take a value.
constexpr Option options[] = {help_option, version_option,        {"print"},
                              {"pdf"},     {"format", 'f', true}, {"sort", '\0', true}};

// The options as "name" or "name=value", in order, then "|" and the operands.
std::string shown(const Arguments& split) {
    std::string text;
    for (const GivenOption& option : split.options)
        text += std::string(option.name) + (option.value.empty() ? "" : "=" + option.value) + " ";
    text += "|";
    for (const std::string& operand : split.operands) text += " " + operand;
    return text;
}

// The usage error `args` give, or "accepted".
std::string refusal(const std::vector<std::string>& args) {
    try {
        help_or_version(split_arguments(args, options));
    } catch (const UsageError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(SplitArguments, OptionsValuesAndOperands) {
    struct Case {
        std::vector<std::string> args;
        std::string split;
    };
    const Case cases[] = {
        {{}, "|"},
        {{"a", "--print", "b"}, "print | a b"},
        {{"-h"}, "help |"},
        {{"-hV"}, "help version |"},
        // Any start of a long name that names one option only.
        {{"--vers", "--pri"}, "version print |"},
        {{"--pd"}, "pdf |"},
        // A value after "=", in the next argument, or joined to the letter.
        {{"--format=csv", "--sort", "name", "x"}, "format=csv sort=name | x"},
        {{"--format", "--print"}, "format=--print |"},
        {{"-fcsv", "-f", "text"}, "format=csv format=text |"},
        {{"-hfcsv"}, "help format=csv |"},
        {{"--format="}, "format |"},
        // A lone dash is an operand; "--" ends the options, later ones are operands.
        {{"-"}, "| -"},
        {{"--", "--print", "-h", "--"}, "| --print -h --"},
        {{"--", "-odd.fdy"}, "| -odd.fdy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(shown(split_arguments(c.args, options)), c.split);
    }
}

TEST(SplitArguments, RefusesWhatTheTableDoesNotAllow) {
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"--colour"}, "unrecognized option '--colour'"},
        {{"--=x"}, "unrecognized option '--'"},
        {{"--p"}, "option '--p' is ambiguous (--print, --pdf)"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"-hx"}, "invalid option -- 'x'"},
        {{"--print=a.fdy"}, "option '--print' doesn't allow an argument"},
        {{"--pri=a.fdy"}, "option '--print' doesn't allow an argument"},
        {{"--format"}, "option '--format' requires an argument"},
        {{"-f"}, "option requires an argument -- 'f'"},
        // An unknown option is refused even where --help would answer.
        {{"--help", "--bogus"}, "unrecognized option '--bogus'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(refusal(c.args), c.reason);
    }
}

TEST(HelpOrVersion, TheFirstAnswersAndTakesNoOperand) {
    const auto answer = [](const std::vector<std::string>& args) {
        return help_or_version(split_arguments(args, options));
    };
    EXPECT_EQ(answer({"--print"}), HelpOrVersion::Neither);
    EXPECT_EQ(answer({"-V", "--help"}), HelpOrVersion::Version);
    EXPECT_EQ(answer({"--print", "--help"}), HelpOrVersion::Help);
    const std::pair<std::vector<std::string>, std::string> refused[] = {
        {{"--version", "x"}, "x"}, {{"x", "-h"}, "x"}, {{"-V", "--", "-"}, "-"}};
    for (const auto& [args, operand] : refused) {
        SCOPED_TRACE(testing::PrintToString(args));
        EXPECT_EQ(refusal(args), "extra operand '" + operand + "'");
    }
}

}  // namespace
}  // namespace platform
