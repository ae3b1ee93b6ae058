// foundry --print run as a user runs it: two at once in one folder, a printer that fails,
// a bad design among good ones, and what is said at the end.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/other_user.hpp"
#include "support/process_run.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

const std::string clan_design =
    "FOUNDRY DESIGN 1\nweight 50\n"
    "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\nwalk 4\n";
const std::string sphere_design =
    "FOUNDRY DESIGN 1\nweight 100\n"
    "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 3\n";

std::string foundry() {
    return (test_support::binary_dir() / "foundry").string();
}

// foundry --print with its own printer setting.
test_support::ProcessResult print_to(const std::string& printer, const std::string& file) {
    return test_support::run_process(
        {"/usr/bin/env", "RECSHEET_PRINTER=" + printer, foundry(), "--print", file});
}

// The sheets in a printer file, each ended by its form feed.
std::vector<std::string> sheets_in(const std::string& printed) {
    std::vector<std::string> sheets;
    std::size_t from = 0;
    for (std::size_t end; (end = printed.find('\f', from)) != std::string::npos; from = end + 1)
        sheets.push_back(printed.substr(from, end + 1 - from));
    return sheets;
}

// Both print in the same folder at the same time, round after round: each sheet is its own
// design's, and each report is true.
TEST(PrintDesigns, TwoPrintsInOneFolderEachPrintTheirOwnSheet) {
    const test_support::TempDir dir;
    dir.write("a.fdy", clan_design);
    dir.write("b.fdy", sphere_design);
    ASSERT_EQ(print_to("a.ref", "a.fdy").status, 0);
    ASSERT_EQ(print_to("b.ref", "b.fdy").status, 0);
    const std::string a_sheet = read_file("a.ref");
    const std::string b_sheet = read_file("b.ref");
    ASSERT_NE(a_sheet, b_sheet);

    constexpr int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        test_support::ProcessResult a, b;
        std::thread other([&] { b = print_to("b.prn", "b.fdy"); });
        a = print_to("a.prn", "a.fdy");
        other.join();
        ASSERT_EQ(a.status, 0) << "round " << round << ": " << a.err;
        ASSERT_EQ(b.status, 0) << "round " << round << ": " << b.err;
        ASSERT_EQ(a.err + b.err, "") << "round " << round;
    }
    const std::vector<std::string> a_sheets = sheets_in(read_file("a.prn"));
    const std::vector<std::string> b_sheets = sheets_in(read_file("b.prn"));
    EXPECT_EQ(a_sheets.size(), static_cast<std::size_t>(rounds));
    EXPECT_EQ(b_sheets.size(), static_cast<std::size_t>(rounds));
    // The reference files end with the line end after the form feed: compare without it.
    const std::string a_page = sheets_in(a_sheet).at(0);
    const std::string b_page = sheets_in(b_sheet).at(0);
    for (const std::string& sheet : a_sheets)
        EXPECT_TRUE(sheet == a_page || sheet == "\r\n" + a_page) << sheet.substr(0, 40);
    for (const std::string& sheet : b_sheets)
        EXPECT_TRUE(sheet == b_page || sheet == "\r\n" + b_page) << sheet.substr(0, 40);
    EXPECT_FALSE(fs::exists("PRINT.FIL"));
    EXPECT_FALSE(fs::exists(".PRINT.FIL.lock"));
}

// Two forces printed to one printer at once: each run holds the folder's print lock for
// all its sheets, so a force comes out whole, never mixed with the other's.
TEST(PrintDesigns, TwoForcesToOnePrinterComeOutEachInOnePiece) {
    const test_support::TempDir dir;
    for (const char* name : {"a1.fdy", "a2.fdy", "a3.fdy"}) dir.write(name, clan_design);
    for (const char* name : {"b1.fdy", "b2.fdy", "b3.fdy"}) dir.write(name, sphere_design);
    const auto force = [&](const char* first, const char* second, const char* third) {
        return test_support::run_process({"/usr/bin/env", "RECSHEET_PRINTER=shared.prn", foundry(),
                                          "--print", first, second, third});
    };
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        test_support::ProcessResult a, b;
        std::thread other([&] { b = force("b1.fdy", "b2.fdy", "b3.fdy"); });
        a = force("a1.fdy", "a2.fdy", "a3.fdy");
        other.join();
        ASSERT_EQ(a.status, 0) << "round " << round << ": " << a.err;
        ASSERT_EQ(b.status, 0) << "round " << round << ": " << b.err;
    }
    // Each sheet begins with its technology base: a run of three of one kind, then the other.
    std::string order;
    for (const std::string& sheet : sheets_in(read_file("shared.prn")))
        order += sheet.find("TYPE:CLAN") != std::string::npos ? 'a' : 'b';
    ASSERT_EQ(order.size(), static_cast<std::size_t>(6 * rounds));
    for (std::size_t at = 0; at < order.size(); at += 3)
        EXPECT_EQ(order.substr(at, 3), std::string(3, order[at])) << order;
}

// A sheet that was printed is reported printed, even where PRINT.FIL cannot be removed
// afterwards: the printer command makes the folder read-only as it takes the sheet.
TEST(PrintDesigns, APrintedSheetIsReportedPrintedWhenPrintFilCannotBeRemoved) {
    const test_support::TempDir dir;
    dir.write("good.fdy", clan_design);
    dir.write("printer.sh", "#!/bin/sh\ncat > sheet.prn\nchmod a-w .\n");
    ::chmod("printer.sh", 0755);
    // Permissions do not stop root: foundry then runs as nobody, who owns the folder, from a
    // folder nobody can reach.
    const bool root = ::geteuid() == 0;
    std::string program = foundry();
    if (root) {
        std::string why;
        const fs::path programs = test_support::programs_for_nobody(&why);
        if (programs.empty()) GTEST_SKIP() << why;
        program = (programs / "foundry").string();
        ASSERT_EQ(::chown(dir.path().c_str(), 65534, 65534), 0);
        ::chmod(dir.path().c_str(), 0755);
    }
    std::vector<std::string> argv = {"/usr/bin/env", "RECSHEET_PRINTER=|./printer.sh", program,
                                     "--print", "good.fdy"};
    if (root)
        argv.insert(argv.begin(),
                    {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    const auto printed = test_support::run_process(argv);
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err.rfind("foundry: good.fdy: printed; Path/File access error: PRINT.FIL", 0),
              0u)
        << printed.err;
    EXPECT_EQ(read_file("sheet.prn").substr(0, 9), "TYPE:CLAN");
}

// A printer that fails would fail for every design: said once, then how many were left.
TEST(PrintDesigns, AFailingPrinterStopsTheBatchAfterItsFirstReport) {
    const test_support::TempDir dir;
    for (const char* name : {"one.fdy", "two.fdy", "three.fdy"}) dir.write(name, clan_design);
    const auto batch =
        test_support::run_process({"/usr/bin/env", "RECSHEET_PRINTER=|false", foundry(), "--print",
                                   "one.fdy", "two.fdy", "three.fdy"});
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.err,
              "foundry: one.fdy: Device fault: |false (false exited with status 1)\n"
              "foundry: 0 sheets printed to |false\n"
              "foundry: 3 designs not printed\n");
    // recsheet read it: it stays, as recsheet leaves it when the printer fails.
    EXPECT_TRUE(fs::exists("PRINT.FIL"));
}

// With a terminal on every side: no key is asked for, the failure is said once, and a batch
// that went well ends with where the sheets went.
TEST(PrintDesigns, AtATerminalNoKeyIsAwaitedAndTheSummarySaysWhereTheSheetsWent) {
    const test_support::TempDir dir;
    for (const char* name : {"one.fdy", "two.fdy", "three.fdy"}) dir.write(name, clan_design);
    const std::string batch = "'" + foundry() + "' --print one.fdy two.fdy three.fdy";
    {
        const test_support::TmuxSession tmux(
            dir.path(), "RECSHEET_PRINTER='|false' " + batch + "; echo ended $?; sleep 60");
        ASSERT_TRUE(tmux.wait_for("ended 1")) << tmux.screen();
        const std::string screen = tmux.screen();
        EXPECT_EQ(screen.rfind("foundry: one.fdy: Device fault: |false (false exited with "
                               "status 1)\n"
                               "foundry: 0 sheets printed to |false\n"
                               "foundry: 3 designs not printed\n"
                               "ended 1\n",
                               0),
                  0u)
            << screen;
        EXPECT_EQ(screen.find("Hit any key"), std::string::npos) << screen;
    }
    {
        const test_support::TmuxSession tmux(dir.path(), batch + "; echo ended $?; sleep 60");
        ASSERT_TRUE(tmux.wait_for("ended 0")) << tmux.screen();
        EXPECT_EQ(tmux.screen().rfind("foundry: 3 sheets printed to LPT1.PRN\nended 0\n", 0), 0u)
            << tmux.screen();
    }
    EXPECT_EQ(sheets_in(read_file("LPT1.PRN")).size(), 3u);
    // Not at a terminal, a batch that went well says nothing.
    const auto quiet = test_support::run_process({foundry(), "--print", "one.fdy"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.err, "");
}

}  // namespace

// A run whose input is also one of its outputs writes nothing at all: the folder is as it
// was, and the report names both roles.
TEST(PrintDesigns, AnInputThatIsAlsoAnOutputIsRefusedAndNothingIsWritten) {
    struct Case {
        std::string what;
        std::vector<std::string> env;   // besides the printer file of the folder
        std::vector<std::string> args;  // after --print
        std::string reason;             // a line of the report
    };
    const Case cases[] = {
        {"the design is PRINT.FIL",
         {},
         {"PRINT.FIL"},
         "foundry: PRINT.FIL: the exchange file PRINT.FIL would replace the design file "
         "PRINT.FIL"},
        {"the design is the default printer file",
         {},
         {"LPT1.PRN"},
         "foundry: LPT1.PRN: the printer would append the sheet to the design file LPT1.PRN"},
        {"the printer is the design",
         {"RECSHEET_PRINTER=v.fdy"},
         {"v.fdy"},
         "foundry: v.fdy: the printer would append the sheet to the design file v.fdy"},
        {"the printer is a link to the design",
         {"RECSHEET_PRINTER=link.prn"},
         {"v.fdy"},
         "foundry: v.fdy: the printer would append the sheet to the design file v.fdy"},
        {"a later design is the printer",
         {"RECSHEET_PRINTER=sub/../v.fdy"},
         {"a.fdy", "v.fdy"},
         "foundry: v.fdy: the printer would append the sheet to the design file v.fdy"},
        {"the PDF is the design",
         {},
         {"--pdf", "m.pdf", "m.pdf"},
         "foundry: m.pdf: the PDF would replace the design file m.pdf"},
        {"the PDF by another name",
         {},
         {"--pdf", "./sub/../m.pdf", "a.fdy", "m.pdf"},
         "foundry: m.pdf: the PDF would replace the design file m.pdf"},
        {"the printer is PRINT.FIL",
         {"RECSHEET_PRINTER=./PRINT.FIL"},
         {"a.fdy"},
         "foundry: a.fdy: Device fault: ./PRINT.FIL (the printer would write into the "
         "exchange file PRINT.FIL)"},
        {"the printer is ERROR.DAT",
         {"RECSHEET_PRINTER=ERROR.DAT"},
         {"a.fdy"},
         "foundry: a.fdy: Device fault: ERROR.DAT (the printer would write into the "
         "heat-sink report ERROR.DAT)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::TempDir dir;
        for (const char* name : {"a.fdy", "v.fdy", "m.pdf", "PRINT.FIL", "LPT1.PRN"})
            dir.write(name, sphere_design);
        fs::create_directory("sub");
        fs::create_symlink("v.fdy", "link.prn");
        const auto before = test_support::folder_contents(".");
        std::vector<std::string> line = {"/usr/bin/env", "-u", "RECSHEET_PRINTER"};
        line.insert(line.end(), c.env.begin(), c.env.end());
        line.push_back(foundry());
        line.push_back("--print");
        line.insert(line.end(), c.args.begin(), c.args.end());
        const auto run = test_support::run_process(line);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.reason + "\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("foundry: 0 sheets printed to"), std::string::npos) << run.err;
        EXPECT_EQ(test_support::folder_contents("."), before);
    }
}

// What a printer command says on its standard error reaches ours as every message does:
// what could drive the terminal shown as \xNN, and its exit status kept.
TEST(PrintDesigns, APrinterCommandsWordsAreShownSafely) {
    const test_support::TempDir dir;
    dir.write("one.fdy", clan_design);
    const auto run = test_support::run_process(
        {"/usr/bin/env",
         "RECSHEET_PRINTER=|sh -c 'cat >/dev/null; printf \"\\033]0;owned\\007no paper\\n\" >&2; "
         "exit 7'",
         foundry(), "--print", "one.fdy"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\a'), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("foundry: one.fdy: \\x1b]0;owned\\x07no paper\n"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("(sh exited with status 7)"), std::string::npos) << run.err;
}
