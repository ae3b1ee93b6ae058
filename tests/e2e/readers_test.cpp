// The readers of the real programs, each against everything that can stand where its file
// should be: a regular file is read, the rest refused with the cause, and nothing waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundry/flow/print_sheet.hpp"
#include "support/design_fixture.hpp"
#include "support/file_kinds.hpp"
#include "support/other_user.hpp"
#include "support/process_run.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::FileKind;

const std::string design_lines =
    "FOUNDRY DESIGN 1\n"
    "weight 50\n"
    "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\n"
    "walk 4\n"
    "add ER SMALL LASER\n";

struct Expected {
    FileKind kind;
    std::string error;  // empty: read and printed
};

const char* what(FileKind kind) {
    return test_support::every_file_kind()[static_cast<std::size_t>(kind)].what;
}

// Runs `argv` in the current directory with the sheet going to sheet.prn; a program that
// waits is stopped after 10 seconds, which fails the case.
test_support::ProcessResult run_reader(std::vector<std::string> argv) {
    argv.insert(argv.begin(), {"/usr/bin/timeout", "10"});
    ::setenv("RECSHEET_PRINTER", (fs::current_path() / "sheet.prn").c_str(), 1);
    test_support::ProcessResult result = test_support::run_process(argv);
    ::unsetenv("RECSHEET_PRINTER");
    return result;
}

// Every kind in turn stands at `name` (made from `content`, or `large` bytes when too
// large); the program either prints the sheet or fails with "<program>: <error>" and
// leaves the folder as it was.
void check_every_kind(const std::vector<Expected>& table, const std::string& name,
                      const std::string& content, std::size_t large,
                      const std::vector<std::string>& argv, const std::string& program,
                      const std::function<void()>& set_up = {}) {
    ASSERT_EQ(table.size(), test_support::every_file_kind().size());
    std::string not_run_as_nobody;
    for (const Expected& c : table) {
        SCOPED_TRACE(what(c.kind));
        std::vector<std::string> command = argv;
        // Root reads anything: a mode 000 file is read by nobody, running the program from
        // a folder nobody can reach.
        if (c.kind == FileKind::Unreadable && ::geteuid() == 0) {
            const fs::path programs = test_support::programs_for_nobody(&not_run_as_nobody);
            if (programs.empty()) continue;
            command[0] = (programs / fs::path(command[0]).filename()).string();
            command.insert(command.begin(), {"/usr/sbin/runuser", "-u", "nobody", "--"});
        }
        const test_support::TempDir dir;
        if (set_up) set_up();
        test_support::make_file_kind(name, c.kind, content, large);
        const std::string before = test_support::folder_snapshot(dir.path());
        const test_support::ProcessResult run = run_reader(command);
        ASSERT_NE(run.status, 124) << "the reader waited";
        if (c.error.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(test_support::read_file("sheet.prn").substr(0, 5), "TYPE:");
            continue;
        }
        EXPECT_EQ(run.status, 1);
        const std::string report = program + ": " + c.error + "\n";
        EXPECT_EQ(run.err.substr(0, report.size()), report) << run.err;
        EXPECT_EQ(test_support::folder_snapshot(dir.path()), before);
    }
    if (!not_run_as_nobody.empty())
        GTEST_SKIP() << "the unreadable file not tried: " << not_run_as_nobody;
}

std::string recsheet() {
    return (test_support::binary_dir() / "recsheet").string();
}
std::string foundry() {
    return (test_support::binary_dir() / "foundry").string();
}

std::string print_file_content() {
    const test_support::TempDir scratch;
    scratch.copy_data_files();
    foundry::DesignState design;
    test_support::SampleDesign(design, 55, test_support::clan_xl_endo).speed(5);
    foundry::write_print_file(design, "PRINT.FIL");
    return test_support::read_file("PRINT.FIL");
}

TEST(Readers, RecsheetReadsOnlyARegularPrintFile) {
    const std::string access = "Path/File access error: PRINT.FIL ";
    check_every_kind({{FileKind::Regular, ""},
                      {FileKind::LinkToRegular, ""},
                      {FileKind::DanglingLink, "File not found: PRINT.FIL"},
                      {FileKind::Fifo, access + "(not a regular file: a FIFO)"},
                      {FileKind::Directory, access + "(Is a directory)"},
                      {FileKind::Unreadable, access + "(Permission denied)"},
                      {FileKind::DevZeroLink, access + "(not a regular file: a character device)"},
                      {FileKind::TooLarge, access + "(too large: more than 1 MiB)"}},
                     "PRINT.FIL", print_file_content(), (std::size_t{1} << 20) + 1, {recsheet()},
                     "recsheet");
}

TEST(Readers, PrintReadsOnlyARegularDesignFile) {
    check_every_kind({{FileKind::Regular, ""},
                      {FileKind::LinkToRegular, ""},
                      {FileKind::DanglingLink, "mech.fdy: No such file or directory"},
                      {FileKind::Fifo, "mech.fdy: not a regular file: a FIFO"},
                      {FileKind::Directory, "mech.fdy: Is a directory"},
                      {FileKind::Unreadable, "mech.fdy: Permission denied"},
                      {FileKind::DevZeroLink, "mech.fdy: not a regular file: a character device"},
                      {FileKind::TooLarge, "mech.fdy: too large: more than 64 MiB"}},
                     "mech.fdy", design_lines, (std::size_t{64} << 20) + 1,
                     {foundry(), "--print", "mech.fdy"}, "foundry");
}

TEST(Readers, ADataFileInTheWorkingFolderIsReadOnlyWhenRegular) {
    // A link to nothing is no file: the catalog beside the program is read instead.
    const std::string access = "mech.fdy: Path/File access error: CLAN.DAT ";
    check_every_kind(
        {{FileKind::Regular, ""},
         {FileKind::LinkToRegular, ""},
         {FileKind::DanglingLink, ""},
         {FileKind::Fifo, access + "(not a regular file: a FIFO)"},
         {FileKind::Directory, access + "(Is a directory)"},
         {FileKind::Unreadable, access + "(Permission denied)"},
         {FileKind::DevZeroLink, access + "(not a regular file: a character device)"},
         {FileKind::TooLarge, access + "(too large: more than 16 MiB)"}},
        "CLAN.DAT", test_support::read_file(test_support::data_dir() / "CLAN.DAT"),
        (std::size_t{16} << 20) + 1, {foundry(), "--print", "mech.fdy"}, "foundry",
        [] { test_support::make_file_kind("mech.fdy", FileKind::Regular, design_lines); });
}

TEST(Readers, FileNamesReachTheTerminalEscaped) {
    const test_support::TempDir dir;
    const std::string odd = "x\x1b]0;T\a.fdy";
    dir.write(odd, "x\n");
    const test_support::ProcessResult run = run_reader({foundry(), "--print", odd, "y\x1b[2J.fdy"});
    EXPECT_EQ(run.status, 1);
    // The summary that follows names the printer, not these files.
    EXPECT_EQ(
        run.err.rfind("foundry: x\\x1b]0;T\\x07.fdy, line 1: not a design file: its first line "
                      "must be \"FOUNDRY DESIGN 1\"\n"
                      "foundry: y\\x1b[2J.fdy: No such file or directory\n",
                      0),
        0u)
        << run.err;
}

}  // namespace
