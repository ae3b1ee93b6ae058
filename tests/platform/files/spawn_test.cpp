#include "platform/files/spawn.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/process.hpp"
#include "support/test_support.hpp"

namespace {

// PATH with the test's folder first, for the time of a test.
class PathFirst {
  public:
    explicit PathFirst(const std::filesystem::path& dir) {
        if (const char* path = std::getenv("PATH")) saved_ = path;
        ::setenv("PATH", (dir.string() + ":/usr/bin:/bin").c_str(), 1);
    }
    ~PathFirst() { ::setenv("PATH", saved_.c_str(), 1); }

  private:
    std::string saved_;
};

files::ChildProgram script_in(const test_support::TempDir& dir, const std::string& name,
                              const std::string& script) {
    dir.write(name, "#!/bin/sh\n" + script + "\n");
    ::chmod((dir.path() / name).c_str(), 0755);
    files::ChildProgram child;
    child.program = name;
    return child;
}

TEST(SpawnRunner, ReturnsHowTheChildEndedWhatItWroteAndWhatItRead) {
    const test_support::TempDir dir;
    const PathFirst path(dir.path());
    using Output = files::ChildProgram::Output;
    struct Case {
        std::string script;
        std::string input;
        Output output;
        int exit_status, signal;
        std::string report;
        bool input_taken;
    };
    const std::string big(1 << 20, 'x');  // more than any pipe holds at once
    const Case cases[] = {
        {"exit 0", "", Output::Reported, 0, 0, "", true},
        // Both output streams make the report; standard input reads nothing.
        {"echo out; echo err >&2; cat; [ -t 0 ] || echo no terminal; exit 3", "", Output::Reported,
         3, 0, "out\nerr\nno terminal\n", true},
        // Its input is what it is given, then its end.
        {"wc -c; exit 4", big, Output::Reported, 4, 0, "1048576\n", true},
        // Only the errors come back: the output goes where this program's goes.
        {"echo out; echo err >&2", "", Output::ErrorsReported, 0, 0, "err\n", true},
        {"echo out; echo err >&2", "", Output::Inherited, 0, 0, "", true},
        // A child that stops reading is no failure of this program's.
        {"head -c 10 >/dev/null; exit 0", big, Output::Reported, 0, 0, "", false},
        {"echo going; kill -TERM $$", "", Output::Reported, 0, SIGTERM, "going\n", true},
        // Ctrl+C, which the waiting program ignores, is the child's to act on.
        {"kill -INT $$; exit 5", "", Output::Reported, 0, SIGINT, "", true},
        // A program it leaves running with the report still open is not waited for.
        {"sleep 5 & echo left; exit 2", "", Output::Reported, 2, 0, "left\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        files::ChildProgram child = script_in(dir, "child", c.script);
        child.input = c.input;
        child.output = c.output;
        testing::internal::CaptureStdout();
        const auto started = std::chrono::steady_clock::now();
        const files::ChildResult result = files::SpawnRunner().run(child);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        const std::string our_output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result.signal, c.signal);
        if (c.signal == 0) {
            EXPECT_EQ(result.exit_status, c.exit_status);
        }
        EXPECT_EQ(result.report, c.report);
        EXPECT_EQ(result.input_taken, c.input_taken);
        if (c.output != Output::Reported) {
            EXPECT_EQ(our_output, "out\n");
        }
    }
}

TEST(SpawnRunner, KeepsOnlyTheEndOfALongReport) {
    const test_support::TempDir dir;
    const PathFirst path(dir.path());
    const files::ChildResult result =
        files::SpawnRunner().run(script_in(dir, "child", "seq 100000; echo last >&2; exit 1"));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_LE(result.report.size(), 8192u);
    EXPECT_EQ(result.report.substr(result.report.size() - 13), "\n100000\nlast\n");
}

TEST(SpawnRunner, RunsTheProgramFromPathDirectlyAndWaits) {
    const test_support::TempDir dir;
    const PathFirst path(dir.path());
    // A name a shell would take apart; started directly it is just a file name.
    for (const auto found :
         {files::ChildProgram::Found::BesideThisProgram, files::ChildProgram::Found::OnPath}) {
        std::filesystem::remove(dir.path() / "ran");
        files::ChildProgram child =
            script_in(dir, "child; touch injected", "sleep 0.2\necho done > \"$PWD/ran\"");
        child.found = found;
        files::SpawnRunner().run(child);
        EXPECT_EQ(test_support::read_file(dir.path() / "ran"), "done\n");  // ended before
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "injected"));
    }
}

TEST(SpawnRunner, AProgramFoundNowhereIsAStartFailure) {
    const test_support::TempDir dir;
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", dir.path().c_str(), 1);
    const struct {
        files::ChildProgram::Found found;
        const char* reason;
    } cases[] = {
        {files::ChildProgram::Found::BesideThisProgram, "not found beside this program or on PATH"},
        {files::ChildProgram::Found::OnPath, "No such file or directory"}};
    for (const auto& c : cases) {
        // Under the emulator a start on PATH that fails shows only as a child exiting 127.
        if (c.found == files::ChildProgram::Found::OnPath && test_support::under_emulator())
            continue;
        files::ChildProgram child;
        child.program = "no_such_program_here";
        child.found = c.found;
        try {
            files::SpawnRunner().run(child);
            ADD_FAILURE() << "no failure";
        } catch (const files::ChildStartFailure& failure) {
            EXPECT_EQ(failure.reason(), c.reason);
            EXPECT_EQ(std::string(failure.what()),
                      std::string("Cannot start no_such_program_here: ") + c.reason);
        }
    }
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
