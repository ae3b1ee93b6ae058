#include "foundry/flow/command_line.hpp"

#include <gtest/gtest.h>

#include "platform/command_line.hpp"

namespace foundry {
namespace {

using Mode = CommandLine::Mode;

struct Accepted {
    std::vector<std::string> args;
    Mode mode;
    std::vector<std::string> files;
};

TEST(CommandLine, AcceptedForms) {
    const Accepted cases[] = {
        {{}, Mode::Design, {}},
        {{"mech.fdy"}, Mode::Design, {"mech.fdy"}},
        {{"--print", "a.fdy", "b.fdy"}, Mode::Print, {"a.fdy", "b.fdy"}},
        {{"a.fdy", "--print", "b.fdy"}, Mode::Print, {"a.fdy", "b.fdy"}},
        // After "--" a name that begins with a dash is a file; a lone "-" always is.
        {{"--", "--print"}, Mode::Design, {"--print"}},
        {{"--print", "--", "-odd.fdy", "-"}, Mode::Print, {"-odd.fdy", "-"}},
        {{"--help"}, Mode::Help, {}},
        {{"--version"}, Mode::Version, {}},
        // The first of the two answers, whatever else is on the line.
        {{"--version", "--help"}, Mode::Version, {}},
        {{"--print", "a.fdy", "--help"}, Mode::Help, {}},
        {{"a.fdy", "b.fdy", "--version"}, Mode::Version, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const CommandLine command = parse_command_line(c.args);
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.files, c.files);
    }
}

struct Refused {
    std::vector<std::string> args;
    std::string reason;
};

TEST(CommandLine, BadOptionsAndArgumentsAreUsageErrors) {
    const Refused cases[] = {
        {{"--helq"}, "unrecognized option '--helq'"},
        {{"-h"}, "invalid option '-h'"},
        // An unknown option before --help is still an error.
        {{"--bogus", "--help"}, "unrecognized option '--bogus'"},
        {{"a.fdy", "b.fdy"}, "one design file at most, not 2"},
        {{"--print"}, "--print needs a design file"},
        {{"--print", "--print", "a.fdy"}, "--print given twice"},
        {{"--print=a.fdy"}, "unrecognized option '--print=a.fdy'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        try {
            parse_command_line(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const platform::UsageError& error) {
            EXPECT_EQ(error.what(), c.reason);
        }
    }
}

}  // namespace
}  // namespace foundry
