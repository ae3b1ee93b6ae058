#include "foundry/flow/command_line.hpp"

#include <gtest/gtest.h>

#include "platform/command_line.hpp"

namespace foundry {
namespace {

using Mode = CommandLine::Mode;

struct Accepted {
    std::vector<std::string> args;
    Mode mode;
};

TEST(CommandLine, AcceptedForms) {
    const Accepted cases[] = {
        {{}, Mode::Design},
        {{"--help"}, Mode::Help},
        {{"--version"}, Mode::Version},
        // The first of the two answers, whatever follows.
        {{"--version", "--help"}, Mode::Version},
        {{"--help", "extra"}, Mode::Help},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(parse_command_line(c.args).mode, c.mode);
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
        {{"design.mech"}, "unexpected argument 'design.mech'"},
        {{"--", "--help"}, "unexpected argument '--help'"},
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
