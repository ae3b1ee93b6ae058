/*
 * Runs the built recsheet program as a child process on a PRINT.FIL that foundry's own
 * write_print_file made, and checks the sheet, the exit status, the error text and what becomes of
 * the file. The tests first put PRINT.FIL in a temporary folder, then run_recsheet starts the
 * program there and returns its status and standard error. A good run must match the sheet that
 * the library functions build in process from a saved copy. The failure cases start from the same
 * exported bytes, whole or damaged.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundry/flow/print_sheet.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"
#include "support/design_fixture.hpp"
#include "support/test_support.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

struct RecsheetRun {
    // Stays -1 when the program could not be started or did not exit by itself, so it matches none
    // of the statuses the tests expect.
    int exit_status = -1;
    std::string errors;
};

// Runs the real recsheet in the current directory, stdin from /dev/null so that it does
// not wait for a key, with RECSHEET_PRINTER set to `printer`.
RecsheetRun run_recsheet(const std::string& printer) {
    std::vector<std::string> env_text;
    // Drops an inherited RECSHEET_PRINTER, 17 characters with its equals sign, so that the child
    // sees only the setting added below.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "RECSHEET_PRINTER=", 17) != 0) env_text.emplace_back(*e);
    env_text.push_back("RECSHEET_PRINTER=" + printer);
    // These pointers lead into env_text, so they are taken only once it is complete: a later
    // push_back could move the strings and leave them dangling.
    std::vector<char*> env;
    for (auto& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);

    const std::string program = (test_support::binary_dir() / "recsheet").string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Opened in the child, relative to the current folder, so standard error lands beside
    // PRINT.FIL until it is read and removed below.
    posix_spawn_file_actions_addopen(&actions, 2, "recsheet.err", O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    RecsheetRun run;
    // posix_spawn returns the error number itself and does not report through errno. Without a
    // child there is nothing to wait for, so this returns before waitpid.
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(spawned);
        return run;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = read_file("recsheet.err");
    fs::remove("recsheet.err");
    return run;
}

// Both numbers pick catalog entries; the weapon lines and the pod space expected below depend on
// them.
constexpr int er_large_laser = 3;  // in the clan catalog
constexpr int streak_srm_6 = 28;

// A 55-ton clan design with jump jets, ferro-fibrous armor, added heat sinks and two
// weapons, refreshed as the main screen leaves it. The data files must be in the current
// directory.
foundry::DesignState exported_design() {
    foundry::DesignState d;
    test_support::SampleDesign(d, 55, test_support::clan_xl_endo)
        .speed(5)
        .jump_jets(5)
        .armor(test_support::ArmorType::FerroFibrous, 16)
        .heat_sinks(2)
        .add(er_large_laser)
        .add(streak_srm_6);
    return d;
}

TEST(RecsheetRoundTrip, PrintsTheExportedDesignAndDeletesTheFile) {
    const test_support::TempDir dir;
    dir.copy_data_files();
    foundry::DesignState design = exported_design();
    foundry::write_print_file(design, "PRINT.FIL");
    // A successful run deletes PRINT.FIL, so the comparison below needs this copy.
    fs::copy_file("PRINT.FIL", "EXPORTED.FIL");

    const RecsheetRun run = run_recsheet((dir.path() / "sheet.prn").string());
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_FALSE(fs::exists("PRINT.FIL"));

    const std::string sheet = read_file("sheet.prn");
    EXPECT_TRUE(sheet == recsheet::print_sheet(recsheet::read_print_file("EXPORTED.FIL")));
    EXPECT_NE(sheet.find("INTERNAL STRUCTURE:  ENDO STEEL  2.75\r\n"), std::string::npos);
    EXPECT_NE(sheet.find("       JUMPING MP'S:   5            3\r\n"), std::string::npos);
    // 55 - 2.75 structure - 7.75 engine - 3 gyro - 3 cockpit - 2.5 jets - 8 armor - 2 heat
    // sinks - 4 - 3.
    EXPECT_NE(sheet.find("OMNIMECH POD SPACE =              19.00\r\n"), std::string::npos)
        << sheet;
    // The name column holds 13 characters, so the laser's name loses its last letter. The form
    // feed follows the last weapon line directly.
    EXPECT_NE(sheet.find("\r\nER LARGE LASE   4.00   1    0    12  10     8   15   25\r\n"
                         "STREAK SRM 6    3.00   2    0     4  12     4    8   12\r\n\f\r\n"),
              std::string::npos)
        << sheet;
    EXPECT_EQ(sheet.substr(sheet.size() - 3), "\f\r\n");
}

TEST(RecsheetRoundTrip, EveryFailureKeepsThePrintFileAndTellsWhy) {
    struct Case {
        std::string what;
        std::string print_file;  // empty: none
        std::string printer;
        std::string error;
        int exit_status;
        bool sheet_printed = false;
    };
    // Exported once in a scratch folder that is gone before the cases make their own; only the
    // bytes are carried over.
    std::string whole;
    {
        const test_support::TempDir scratch;
        scratch.copy_data_files();
        foundry::DesignState design = exported_design();
        foundry::write_print_file(design, "PRINT.FIL");
        whole = read_file("PRINT.FIL");
    }
    std::string bad_number = whole;
    bad_number.replace(bad_number.find("\r\n55\r\n"), 6, "\r\n5S\r\n");
    const std::string swap = "./swap.sh";  // takes the sheet, then puts a directory in the way
    const Case cases[] = {
        // The exit status says how far the sheet got: 1 unread, 3 printer, 4 printed.
        {"missing", "", "sheet.prn", "recsheet: File not found: PRINT.FIL\n", 1},
        {"short", whole.substr(0, whole.size() - 3), "sheet.prn",
         "recsheet: Input past end of file: PRINT.FIL, line 339\n", 1},
        {"bad number", bad_number, "sheet.prn",
         "recsheet: Bad number \"5S\" in PRINT.FIL, line 2\n", 1},
        {"printer unusable", whole, "no-such-dir/sheet.prn",
         "recsheet: Device fault: no-such-dir/sheet.prn (No such file or directory)\n", 3},
        {"not deletable", whole, "|" + swap,
         "recsheet: Path/File access error: PRINT.FIL (Directory not empty)\n", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::TempDir dir;
        if (!c.print_file.empty()) dir.write("PRINT.FIL", c.print_file);
        // The script reads the whole sheet before it swaps PRINT.FIL for a directory that is not
        // empty, so printing succeeds and only the deletion fails.
        dir.write("swap.sh", "#!/bin/sh\ncat > sheet.prn\nrm PRINT.FIL\nmkdir -p PRINT.FIL/held\n");
        ::chmod("swap.sh", 0755);

        const RecsheetRun run = run_recsheet(c.printer);
        EXPECT_EQ(run.exit_status, c.exit_status);
        // Without a terminal to hit a key on, none is asked for.
        EXPECT_EQ(run.errors, c.error);
        if (c.sheet_printed) {
            const std::string sheet = read_file("sheet.prn");
            EXPECT_EQ(sheet.substr(0, 5), "TYPE:");
            // Here the sheet stops at the form feed, while a run that succeeds adds a line end
            // after it.
            EXPECT_EQ(sheet.substr(sheet.size() - 3), "\r\n\f");
        } else {
            EXPECT_FALSE(fs::exists("sheet.prn"));
            if (!c.print_file.empty()) {
                // Compared byte for byte: a run that printed nothing must leave the file fit for
                // another try.
                EXPECT_TRUE(read_file("PRINT.FIL") == c.print_file);
            }
        }
    }
}

}  // namespace
