/*
 * Checks the export of a design to the exchange file PRINT.FIL and the run of recsheet that prints
 * it. The write_print_file tests compare the text line by line: 28 summary lines, then 13 lines
 * for each of 24 weapon slots, 340 in all. The export_record_sheet tests put a fake runner in
 * place of recsheet and a scripted screen in place of the terminal, then look at the message
 * shown, the programs run and the files left. File names are relative, so each test makes its
 * TempDir before it touches a file. Screen steps are queued before the export call, which then
 * plays them.
 */
#include "foundry/main_screen/export_record_sheet.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/number_text.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/file_lock.hpp"
#include "support/fake_printer.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace {

using test_support::read_file;

// The file's lines without their CR LF; fails when a line ends otherwise.
std::vector<std::string> lines_of(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each pass cuts at the next CR LF and moves past it. For "5\r\n8\r\n" the start goes 0, 3, 6,
    // and 6 is the file's size.
    for (std::size_t end; (end = file.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(file.substr(from, end - from));
        // A lone CR or LF does not end a line here, so it stays inside the cut text and is caught
        // by this check.
        EXPECT_EQ(lines.back().find_first_of("\r\n"), std::string::npos) << lines.back();
    }
    // Text after the last CR LF leaves the start short of the size. An empty file passes with no
    // lines, so callers check the count themselves.
    EXPECT_EQ(from, file.size()) << "the file does not end with CR LF";
    return lines;
}

// Also the base of full_design: the Clan technology, endo steel and double heat sinks in its
// expected lines are not set there but come from reset_design.
foundry::DesignState reset() {
    foundry::DesignState design;
    foundry::reset_design(design);
    return design;
}

// A 55-ton Clan design with every part chosen and all 24 slots mounted, far beyond its
// tons and slots.
foundry::DesignState full_design() {
    foundry::DesignState d = reset();
    foundry::Choices& c = d.chosen;
    c.tonnage = 55;
    c.technology_chosen = true;
    c.engine_type = foundry::EngineType::Standard;
    // Column 8 is the 55-ton class: 124 structure points, 251 armor points at most.
    d.tables.structure_table[8].row(1) = 55;
    // Rows 2 to 9 get 12 to 19, which add up to the 124 points. Each row has its own number, so a
    // figure read from the wrong row shows in the export.
    for (int row = 2; row <= 9; ++row)
        d.tables.structure_table[8].row(row) = static_cast<float>(10 + row);
    c.walk_mp = 5;  // rating 275, which the empty engine table does not list
    c.engine_table_tons = 15.5f;
    c.engine_fitted = true;
    c.jump_mp = 1;
    c.masc_fitted = true;
    c.lam_conversion = true;
    c.extra_heat_sinks = 4;
    c.armor_type = foundry::ArmorType::FerroFibrous;
    c.armor_half_tons = 22;
    for (int slot = 1; slot <= 24; ++slot) {
        // The slot's last digit keeps every name 18 characters long: slot 10 ends in 0 and slot 11
        // in 1 again. The four blanks at the end must survive the export.
        c.mounted_names[slot] = "MEDIUM LASER " + std::to_string(slot % 10) + "    ";
        // Quarters are exact in a float, so the exported text needs no tolerance. Column 1 holds
        // .25, column 4 holds 1 and column 12 holds 3.
        for (int a = 1; a <= 13; ++a) c.mounted_values[slot].column(a) = static_cast<float>(a) / 4;
    }
    return d;
}

// An empty slot still takes its full 13 lines, "END" and twelve zeros, so the block of any slot
// starts at index 28 + 13 * slot and the file has 340 lines whatever is mounted.
TEST(WritePrintFile, ResetDesignHasOnlyEndBlocks) {
    const test_support::TempDir dir;
    foundry::DesignState design = reset();
    foundry::write_print_file(design, "PRINT.FIL");
    const auto lines = lines_of(read_file("PRINT.FIL"));
    ASSERT_EQ(lines.size(), 340u);
    EXPECT_EQ(lines[0], "\"CLAN\"");
    EXPECT_EQ(lines[2], "\" ENDO STEEL\",0");
    EXPECT_EQ(lines[10], "\" DOUBLE\",10,0");
    EXPECT_EQ(lines[16], "\"\"");
    EXPECT_EQ(lines[17], "0,0");
    for (int slot = 0; slot < 24; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        EXPECT_EQ(lines[28 + 13 * slot], "\"END\"");
        for (int a = 1; a <= 12; ++a) EXPECT_EQ(lines[28 + 13 * slot + a], "0");
    }
}

TEST(WritePrintFile, WritesEveryFigureInItsExchangeForm) {
    const test_support::TempDir dir;
    foundry::DesignState design = full_design();
    foundry::write_print_file(design, "PRINT.FIL");
    const auto lines = lines_of(read_file("PRINT.FIL"));
    ASSERT_EQ(lines.size(), 340u);
    // The first 25 lines, which follow from the choices in full_design: rating 275 is 55 tons
    // times walk 5, 14 heat sinks are the 10 of a reset design plus 4 extra, and they dissipate
    // 28. A fraction below one has no zero before its point, as in .5.
    const std::vector<std::string> summary = {
        "\"CLAN\"",
        "55",
        "\" ENDO STEEL\",2.75",
        "\" STANDARD\",275,15.5",
        "5",
        "8",
        "1",
        ".5",
        "1",
        "5.5",
        "\" DOUBLE\",14,4",
        "28",
        "3",
        "3",
        "5.5",
        "211,11",
        "\"FERRO-FIBROUS\"",
        "19,9",
        "12,34,10",
        "13,21,7",
        "15,23",
        "17,28",
        "-32.25",
        "7,0",
        "7,-18",
    };
    for (std::size_t i = 0; i < summary.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_EQ(lines[i], summary[i]);
    }
    // The weapon totals, the cost and the value come from the same figures pass.
    const foundry::DesignFigures figures = foundry::design_figures(design);
    // The damage and heat sums are rounded after each item, not once at the end: 0 + 0.5 goes to
    // 0, so the next item starts from 0 again. Rounding only the final sum would give 12 damage
    // for the 24 items.
    EXPECT_EQ(lines[25], foundry::exchange_text(figures.weapon_damage) + "," +
                             foundry::exchange_text(figures.weapon_heat));
    // Each item's 0.5 damage and 0.25 heat round the running sums back to 0 (halves to even).
    EXPECT_EQ(lines[25], "0,0");
    EXPECT_EQ(lines[26], foundry::exchange_text(figures.combat_value));
    EXPECT_EQ(lines[27], foundry::exchange_text(figures.construction_cost));
    for (int slot = 0; slot < 24; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot + 1));
        // The loop counts slots from 0 but the names were made from 1, hence slot + 1.
        EXPECT_EQ(lines[28 + 13 * slot],
                  "\"MEDIUM LASER " + std::to_string((slot + 1) % 10) + "    \"");
        EXPECT_EQ(lines[28 + 13 * slot + 1], ".25");
        EXPECT_EQ(lines[28 + 13 * slot + 4], "1");
        // The twelfth value is the last one written; column 13, set to 3.25 in full_design, has no
        // line in the block.
        EXPECT_EQ(lines[28 + 13 * slot + 12], "3");
    }
}

TEST(WritePrintFile, AnExportReplacesTheWholeFile) {
    const test_support::TempDir dir;
    foundry::DesignState fresh = full_design();
    foundry::write_print_file(fresh, "FRESH.FIL");
    // Longer than any export here, so leftovers would show if the file were overwritten without
    // being cut. The short reset design and then the longer full one must likewise leave nothing
    // behind.
    dir.write("PRINT.FIL", std::string(20000, 'x'));
    foundry::DesignState first = reset();
    foundry::write_print_file(first, "PRINT.FIL");
    foundry::DesignState second = full_design();
    foundry::write_print_file(second, "PRINT.FIL");
    EXPECT_TRUE(read_file("PRINT.FIL") == read_file("FRESH.FIL"));
}

TEST(WritePrintFile, AFileThatCannotBeWrittenIsFatal) {
    const test_support::TempDir dir;
    foundry::DesignState design = reset();
    // The two paths fail at different points: the missing folder stops the file from being opened,
    // while /dev/full opens and refuses the data with "no space left".
    for (const char* path : {"no-such-dir/PRINT.FIL", "/dev/full"}) {
        SCOPED_TRACE(path);
        try {
            foundry::write_print_file(design, path);
            ADD_FAILURE() << "no error";
        } catch (const platform::FileAccessError& error) {
            // This holds for /dev/full too, so the message names the exchange file even when the
            // path given does not contain that name.
            EXPECT_NE(std::string(error.what()).find("PRINT.FIL"), std::string::npos)
                << error.what();
        }
    }
    // A device that refused the file is not removed as a cut file would be.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(WritePrintFile, AFileCutShortIsNotLeftBehind) {
    const test_support::TempDir dir;
    // A file size limit makes the write fail part way, as a full disk would.
    struct sigaction ignore {
    }, previous{};
    // By default SIGXFSZ ends the process. With it ignored, the write fails with EFBIG instead,
    // which is the "File too large" in the expected message.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Only the soft limit is lowered. A process without privileges cannot raise its hard limit
    // again, so the saved limits could not be put back.
    rlimit small = saved;
    // Less than the export needs: the 24 name lines take 22 bytes each, 528 in all, and the 288
    // value lines at least 3 each, another 864.
    small.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    foundry::DesignState design = full_design();
    // Stays empty when nothing is thrown, so the comparison after the limit is restored also
    // catches a write that wrongly succeeds.
    std::string message;
    try {
        foundry::write_print_file(design, "PRINT.FIL");
    } catch (const platform::FileAccessError& error) {
        message = error.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_EQ(message, "Path/File access error: PRINT.FIL (File too large)");
    EXPECT_FALSE(std::filesystem::exists("PRINT.FIL"));
}

TEST(ExportRecordSheet, WritesPrintFileThenRunsThePrinter) {
    const test_support::TempDir dir;
    forms::ScriptedBackend backend;
    test_support::FakePrinter runner;
    forms::Ui ui(backend);
    foundry::DesignState design = full_design();
    foundry::export_record_sheet(ui, design, runner.printer());
    ASSERT_EQ(runner.programs, std::vector<std::string>{"recsheet"});
    // The text is checked in the fake's copy, since PRINT.FIL is gone from the folder after a
    // print that went well.
    EXPECT_EQ(lines_of(runner.print_file).size(), 340u);
    EXPECT_EQ(runner.print_file.substr(0, 8), "\"CLAN\"\r\n");
}

}  // namespace

// recsheet's exit status decides what the user is told, and whether PRINT.FIL goes.
TEST(ExportRecordSheet, TheMessageAndPrintFileFollowRecsheetsStatus) {
    struct Case {
        std::string what;
        files::ChildResult result;
        std::string message;  // empty: none
        bool print_file_stays;
    };
    // Each result is exit status, signal and output. PRINT.FIL goes after status 0 and after 1,
    // where recsheet could not read it. It stays after 3, where the printer failed and the file is
    // still good, after 4, where the sheet was printed, and after a signal or an unknown status.
    const Case cases[] = {
        {"printed", {0, 0, "request id is office-7 (1 file(s))\n"}, "", false},
        {"printed, PRINT.FIL kept",
         {4, 0, "recsheet: Path/File access error: PRINT.FIL (Permission denied)\n"},
         "The record sheet was printed.",
         true},
        {"unread",
         {1, 0, "recsheet: Input past end of file: PRINT.FIL\n"},
         "The record sheet was not printed.",
         false},
        {"printer failed",
         {3, 0, "lp: no printer\nrecsheet: Device fault: |lp (lp exited)\n"},
         "The record sheet was not printed.",
         true},
        {"interrupted", {0, SIGINT, ""}, "recsheet was ended by a signal (Interrupt)", true},
        {"silent failure", {9, 0, ""}, "recsheet ended with status 9", true},
        // A reason too long for the form keeps its end, where the exit status stands.
        {"long reason",
         {3, 0,
          "recsheet: Device fault: |" + std::string(300, 'c') + " (c exited with status 7)\n"},
         "cccc (c exited with status 7)",
         true},
        // A printer that says much: its last lines, within one screen.
        {"long report",
         {3, 0, std::string(40, '\n') + std::string(5000, 'w') + "\nlast words\n"},
         "last words",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const test_support::TempDir dir;
        forms::ScriptedBackend backend;
        test_support::FakePrinter runner;
        runner.result = c.result;
        // The signal has to be tested as well: the interrupted case has exit status 0 together
        // with SIGINT, and its file must stay.
        runner.takes_print_file = c.result.exit_status == 0 && c.result.signal == 0;
        forms::Ui ui(backend);
        foundry::DesignState design = full_design();
        std::string shown;
        // The snapshot is queued before the key because the key closes the message. With no
        // message expected, nothing is queued.
        if (!c.message.empty()) backend.then([&] { shown = backend.snapshot(); }).character(U'x');
        foundry::export_record_sheet(ui, design, runner.printer());
        // Every queued step was used, so the message really was shown and waited for its key.
        EXPECT_TRUE(backend.idle());
        if (!c.message.empty()) {
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
            // recsheet's own words, without its name.
            EXPECT_EQ(shown.find("recsheet: "), std::string::npos) << shown;
        }
        if (c.what == "printer failed") {
            EXPECT_NE(shown.find("lp: no printer"), std::string::npos) << shown;
            EXPECT_NE(shown.find("Device fault: |lp (lp exited)"), std::string::npos) << shown;
        }
        if (c.what == "long report") {
            // The 5000 letters must fill a row with at least 72 of them, yet leave room for the
            // prompt; the 40 empty lines before them must not push either off the screen.
            EXPECT_NE(shown.find(std::string(72, 'w')), std::string::npos) << shown;
            EXPECT_NE(shown.find("Press any key to continue"), std::string::npos) << shown;
        }
        EXPECT_EQ(std::filesystem::exists("PRINT.FIL"), c.print_file_stays);
    }
}

// A lock file that is a symbolic link is not followed: the sheet is not printed, and why.
TEST(ExportRecordSheet, ALockFileThatIsALinkIsRefused) {
    const test_support::TempDir dir;
    // The link's target does not exist. Opening the lock through the link would create it, which
    // the check on "elsewhere" would reveal.
    std::filesystem::create_symlink("elsewhere", ".PRINT.FIL.lock");
    forms::ScriptedBackend backend;
    test_support::FakePrinter runner;
    forms::Ui ui(backend);
    foundry::DesignState design = full_design();
    std::string shown;
    backend.then([&] { shown = backend.snapshot(); }).character(U'x');
    foundry::export_record_sheet(ui, design, runner.printer());
    EXPECT_NE(shown.find("PRINT.FIL: the lock file .PRINT.FIL.lock cannot be opened"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("a symbolic link"), std::string::npos) << shown;
    EXPECT_TRUE(runner.programs.empty());
    EXPECT_FALSE(std::filesystem::exists("elsewhere"));
    EXPECT_FALSE(std::filesystem::exists("PRINT.FIL"));
}

// A printer that cannot start will never read PRINT.FIL: it goes. A PRINT.FIL that is no
// longer the one written here stays, whatever recsheet said.
TEST(ExportRecordSheet, OnlyThePrintFileWrittenHereIsRemoved) {
    const test_support::TempDir dir;
    forms::ScriptedBackend backend;
    // Throws from run instead of returning a result, which is how a program that never started
    // differs from one that ended badly.
    struct NotStarting : files::ProgramRunner {
        files::ChildResult run(const files::ChildProgram& child) override {
            throw files::ChildStartFailure(child.program, "Permission denied");
        }
    } not_starting;
    forms::Ui ui(backend);
    foundry::DesignState design = full_design();
    std::string shown;
    backend.then([&] { shown = backend.snapshot(); }).character(U'x');
    foundry::export_record_sheet(ui, design, {"", "", "", &not_starting});
    EXPECT_NE(shown.find("Cannot start recsheet: Permission denied"), std::string::npos) << shown;
    EXPECT_FALSE(std::filesystem::exists("PRINT.FIL"));

    test_support::FakePrinter replacing;
    // Status 1 normally removes PRINT.FIL, as in the "unread" case above, so only a check that the
    // file is still the same one can save the replacement.
    replacing.result = {1, 0, "recsheet: File not found: PRINT.FIL\n"};
    // The rename puts a different file under the same name while recsheet is supposed to be
    // running.
    replacing.while_running = [&] {
        dir.write("OTHER.FIL", "someone else's");
        std::filesystem::rename("OTHER.FIL", "PRINT.FIL");
    };
    forms::Ui replaced_ui(backend);
    backend.character(U'x');
    foundry::export_record_sheet(replaced_ui, design, replacing.printer());
    EXPECT_EQ(read_file("PRINT.FIL"), "someone else's");
}

// A second print in the folder waits for the first, with a notice saying so.
TEST(ExportRecordSheet, WaitsForAnotherPrintInTheFolderAndSaysSo) {
    const test_support::TempDir dir;
    // Each screen sent at once, as it stands while the program waits.
    struct WaitingScreens : forms::ScriptedBackend {
        std::vector<std::string> shown;
        // No keys are scripted in this test, so the screens are recorded as they are sent out
        // rather than by a queued step.
        void flush() override { shown.push_back(snapshot()); }
    } backend;
    test_support::FakePrinter runner;
    forms::Ui ui(backend);
    foundry::DesignState design = full_design();
    // Taken before the export starts, so the export has to wait. Both locks belong to this
    // process, so a FileLock must also shut out a second one in the same process. The pointer lets
    // the thread release it early.
    auto other = std::make_unique<files::FileLock>("PRINT.FIL", files::FileLock::Taking::Wait);
    std::thread first([&] {
        // Must outlast the export's way to the lock; otherwise no waiting notice is shown and the
        // count of two screens fails.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other.reset();
    });
    foundry::export_record_sheet(ui, design, runner.printer());
    first.join();
    // Stops the test here on a wrong count, because both entries are indexed below.
    ASSERT_EQ(backend.shown.size(), 2u);
    EXPECT_NE(backend.shown[0].find("Waiting for another print in this folder to end"),
              std::string::npos)
        << backend.shown[0];
    EXPECT_NE(backend.shown[1].find("Printing the record sheet"), std::string::npos)
        << backend.shown[1];
    EXPECT_TRUE(runner.programs.size() == 1);
    EXPECT_EQ(lines_of(runner.print_file).size(), 340u);
    EXPECT_FALSE(std::filesystem::exists(".PRINT.FIL.lock"));
}

// Print of a design kept in a file the print would write over: the reason in the message
// form, no printer run, and the folder as it was.
TEST(ExportRecordSheet, APrintOverItsOwnDesignFileIsRefused) {
    struct Case {
        std::string design_file, destination, reason;
    };
    // Three clashes: the design file is the exchange file, the destination is the design file, or
    // the destination is the exchange file. "./v.fdy" must be recognised as v.fdy, so comparing
    // the names as text is not enough.
    const Case cases[] = {
        {"PRINT.FIL", "sheet.prn",
         "the exchange file PRINT.FIL would replace the design file PRINT.FIL"},
        {"LPT1.PRN", "LPT1.PRN", "the printer would append the sheet to the design file LPT1.PRN"},
        {"v.fdy", "./v.fdy", "the printer would append the sheet to the design file v.fdy"},
        {"v.fdy", "PRINT.FIL",
         "Device fault: PRINT.FIL (the printer would write into the exchange file PRINT.FIL)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design_file + " to " + c.destination);
        const test_support::TempDir dir;
        dir.write(c.design_file, "FOUNDRY DESIGN 1\n");
        // Taken after the design file is written, so the comparison at the end covers that file as
        // well as any lock or exchange file left behind.
        const auto before = test_support::folder_contents(".");
        forms::ScriptedBackend backend;
        test_support::FakePrinter runner;
        forms::Ui ui(backend);
        std::string shown;
        backend.then([&] { shown = backend.snapshot(); }).character(U'x');
        foundry::SheetPrinter printer = runner.printer(c.destination, c.design_file);
        printer.design_file = c.design_file;
        const foundry::SheetOutcome outcome =
            foundry::export_record_sheet(ui, full_design(), printer);
        EXPECT_FALSE(outcome.printed);
        // The report holds the bare reason, while the screen also carries the general line that
        // nothing was printed.
        EXPECT_EQ(outcome.report, c.reason);
        EXPECT_NE(shown.find("The record sheet was not printed."), std::string::npos) << shown;
        EXPECT_TRUE(runner.programs.empty());
        EXPECT_EQ(test_support::folder_contents("."), before);
    }
}
