// The real programs' command lines: help and version on standard output, a bad option or
// argument refused with the usage on standard error, and the full-screen program refusing
// to start without a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process_run.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::run_process;

std::string program(const std::string& name) {
    return (test_support::binary_dir() / name).string();
}

bool starts_with(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    for (const std::string name : {"foundry", "recsheet"}) {
        SCOPED_TRACE(name);
        const auto help = run_process({program(name), "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(starts_with(help.out, "Usage: " + name)) << help.out;
        EXPECT_EQ(help.err, "");

        const auto version = run_process({program(name), "--version"});
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.out, name + " " + FOUNDRY_VERSION + "\n");
        EXPECT_EQ(version.err, "");
    }
}

struct Refused {
    std::vector<std::string> args;  // after the program
    std::string first_line;         // of standard error, after "<program>: "
};

TEST(CommandLine, BadOptionsExitTwoWithTheUsageOnStandardError) {
    const std::vector<std::pair<std::string, Refused>> cases = {
        {"foundry", {{"--colour"}, "unrecognized option '--colour'"}},
        {"foundry", {{"-x"}, "invalid option '-x'"}},
        {"foundry", {{"a.fdy", "b.fdy"}, "one design file at most, not 2"}},
        {"foundry", {{"--print"}, "--print needs a design file"}},
        {"recsheet", {{"--colour"}, "unrecognized option '--colour'"}},
        {"recsheet", {{"LPT1.PRN", "PRINT.FIL"}, "unexpected argument 'PRINT.FIL'"}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name + " " + testing::PrintToString(c.args));
        std::vector<std::string> argv{program(name)};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto run = run_process(argv);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(starts_with(run.err, name + ": " + c.first_line + "\nUsage: " + name))
            << run.err;
    }
}

TEST(CommandLine, RecsheetWithASheetsFileLeavesPrintFilAlone) {
    test_support::TempDir dir;
    dir.write("PRINT.FIL", "\"CLAN\"\r\n");
    const auto run = run_process({program("recsheet"), "extra"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "recsheet: File not found: extra\nHit any key to return to system\n");
    EXPECT_EQ(test_support::read_file(dir.path() / "PRINT.FIL"), "\"CLAN\"\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "LPT1.PRN"));
}

TEST(CommandLine, FoundryWithoutATerminalOnStandardInputEndsAtOnce) {
    test_support::TempDir dir;
    dir.copy_data_files();
    const auto started = std::chrono::steady_clock::now();
    const auto run = run_process({program("foundry")});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "foundry: standard input is not a terminal\n");
}

TEST(CommandLine, FoundryWithoutATerminalOnStandardOutputDrawsNothing) {
    test_support::TempDir dir;
    dir.copy_data_files();
    const test_support::TmuxSession tmux(
        dir.path(), "'" + program("foundry") + "' > out.txt; echo foundry ended $?; sleep 60");
    ASSERT_TRUE(tmux.wait_for("foundry ended 1")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("foundry: standard output is not a terminal"), std::string::npos)
        << tmux.screen();
    EXPECT_EQ(test_support::read_file(dir.path() / "out.txt"), "");
}

}  // namespace
