// The real programs' command lines: help and version on standard output, a bad option or
// argument refused with the usage on standard error, and the full-screen program refusing
// to start without a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/process_run.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::run_process;

// The name is resolved against the binary directory rather than left to a search through PATH.
std::string program(const std::string& name) {
    return (test_support::binary_dir() / name).string();
}

bool starts_with(const std::string& text, const std::string& start) {
    // A text shorter than `start` compares unequal and gives false; compare clips the range and
    // does not throw at position 0.
    return text.compare(0, start.size(), start) == 0;
}

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    for (const std::string name : {"foundry", "recsheet"}) {
        for (const std::string help : {"--help", "-h"}) {
            SCOPED_TRACE(name + " " + help);
            const auto run = run_process({program(name), help});
            EXPECT_EQ(run.status, 0);
            EXPECT_TRUE(starts_with(run.out, "Usage: " + name)) << run.out;
            EXPECT_EQ(run.err, "");
        }
        for (const std::string version : {"--version", "-V"}) {
            SCOPED_TRACE(name + " " + version);
            const auto run = run_process({program(name), version});
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.out, name + " " + FOUNDRY_VERSION +
                                   "\nCopyright (C) 2026 The FOUNDRY developers\n"
                                   "License MIT: <https://opensource.org/licenses/MIT>\n");
            EXPECT_EQ(run.err, "");
        }
    }
}

struct Refused {
    std::vector<std::string> args;  // after the program
    std::string reason;             // the first line of standard error, after "<program>: "
};

TEST(CommandLine, BadOptionsExitTwoWithOneLineAndAPointerToTheHelp) {
    // Each row gives the program, its arguments and the reason it must print. An option that is
    // valid by itself is still refused with an operand after it, as in --version x. In the last
    // two rows the escape and bell bytes have to come back as the visible text \x1b and \x07, so
    // that a terminal showing the message does not act on them.
    const std::vector<std::pair<std::string, Refused>> cases = {
        {"foundry", {{"--colour"}, "unrecognized option '--colour'"}},
        {"foundry", {{"-x"}, "invalid option -- 'x'"}},
        {"foundry", {{"--version", "x"}, "extra operand 'x'"}},
        {"foundry", {{"a.fdy", "b.fdy"}, "one design file at most, not 2"}},
        {"foundry", {{"--print"}, "--print needs a design file"}},
        {"foundry", {{"--print", ""}, "empty file name"}},
        {"foundry", {{"--list", ""}, "empty file name"}},
        {"foundry",
         {{"-"}, "a design file cannot be standard input ('-'); write ./- for a file named -"}},
        {"recsheet", {{"--colour"}, "unrecognized option '--colour'"}},
        {"recsheet", {{"-V", "x"}, "extra operand 'x'"}},
        {"recsheet", {{"LPT1.PRN", "PRINT.FIL"}, "extra operand 'PRINT.FIL'"}},
        // A file name that a glob made an argument is shown safely.
        {"foundry", {{"--x\x1b]0;T\a.fdy"}, "unrecognized option '--x\\x1b]0;T\\x07.fdy'"}},
        {"recsheet", {{"a", "x\x1b[2J"}, "extra operand 'x\\x1b[2J'"}},
    };
    for (const auto& [name, c] : cases) {
        SCOPED_TRACE(name + " " + testing::PrintToString(c.args));
        std::vector<std::string> argv{program(name)};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto run = run_process(argv);
        // Status 2 marks a wrong command line; the failures tested further down, such as a file
        // not found, end with 1.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  name + ": " + c.reason + "\nTry '" + name + " --help' for more information.\n");
    }
}

TEST(CommandLine, AFileAfterTheEndOfTheOptionsIsKept) {
    test_support::TempDir dir;
    dir.copy_data_files();
    // The name begins with a dash, so without -- before it the program would take it for options.
    dir.write("-odd-name.fdy",
              "FOUNDRY DESIGN 1\nweight 55\n"
              "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 5\n");
    ::setenv("RECSHEET_PRINTER", "sheet.prn", 1);
    // The child inherits the printer setting from the environment, and its relative name is
    // expected in the temporary directory. The variable is removed right after the run so that
    // later tests do not see it.
    const auto run = run_process({program("foundry"), "--print", "--", "-odd-name.fdy"});
    ::unsetenv("RECSHEET_PRINTER");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(dir.path() / "sheet.prn"));
}

TEST(CommandLine, RecsheetWithASheetsFileLeavesPrintFilAlone) {
    test_support::TempDir dir;
    dir.write("PRINT.FIL", "\"CLAN\"\r\n");
    // No file named extra exists here, so the run ends with the error and must neither touch
    // PRINT.FIL nor create LPT1.PRN.
    const auto run = run_process({program("recsheet"), "extra"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "recsheet: File not found: extra\n");
    EXPECT_EQ(test_support::read_file(dir.path() / "PRINT.FIL"), "\"CLAN\"\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / "LPT1.PRN"));
}

TEST(CommandLine, FoundryWithoutATerminalOnStandardInputEndsAtOnce) {
    test_support::TempDir dir;
    // With the data files present, the missing terminal is what stops the program.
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
    // Only standard output goes to the file; input and standard error stay on the tmux terminal,
    // so the message can be read from the screen. The echo makes the exit status visible there,
    // and the sleep keeps the session open long enough to be read.
    const test_support::TmuxSession tmux(
        dir.path(), "'" + program("foundry") + "' > out.txt; echo foundry ended $?; sleep 60");
    ASSERT_TRUE(tmux.wait_for("foundry ended 1")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("foundry: standard output is not a terminal"), std::string::npos)
        << tmux.screen();
    // An empty file proves that no drawing codes were written before the refusal.
    EXPECT_EQ(test_support::read_file(dir.path() / "out.txt"), "");
}

}  // namespace
