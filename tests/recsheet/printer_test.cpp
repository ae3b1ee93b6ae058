/*
 * Checks how the bytes of a sheet reach a file or a command, and what becomes of PRINT.FIL once a
 * sheet is printed. The device tests call files::send_to_printer directly and read back what
 * arrived, or take the error text through fault_of. The PrintRecordSheet tests run the whole print
 * instead, from a PRINT.FIL in a temporary directory to the destination named by RECSHEET_PRINTER.
 * Relative names such as LPT1.PRN and job.out are looked up in the TempDir, so it has to exist
 * before anything is sent.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/fatal_error.hpp"
#include "platform/files/printer_device.hpp"
#include "recsheet/print_record_sheet.hpp"
#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// An empty result means the send succeeded; an exception other than platform::FatalError passes
// through and fails the test.
std::string fault_of(const char* setting, const std::string& bytes) {
    try {
        files::send_to_printer(setting, bytes);
    } catch (const platform::FatalError& error) {
        return error.what();
    }
    return "";
}

TEST(PrinterDevice, AppendsToTheNamedFileOrToLpt1Prn) {
    const test_support::TempDir dir;
    const std::string path = (dir.path() / "printer.out").string();
    files::send_to_printer(path.c_str(), "PAGE 1\r\n\f\r\n");
    // The second send must add to the first: an open that truncates would leave only PAGE 2.
    files::send_to_printer(path.c_str(), "PAGE 2\r\n\f\r\n");
    EXPECT_EQ(read_file(path), "PAGE 1\r\n\f\r\nPAGE 2\r\n\f\r\n");

    // Empty or only blanks is as good as unset: no file named " " appears.
    files::send_to_printer(nullptr, "A\r\n");
    files::send_to_printer("", "B\r\n");
    files::send_to_printer(" \t ", "C\r\n");
    EXPECT_EQ(read_file(dir.path() / "LPT1.PRN"), "A\r\nB\r\nC\r\n");
    EXPECT_FALSE(fs::exists(dir.path() / " "));
}

TEST(PrinterDevice, GivesTheSheetToACommandWithoutAShell) {
    const test_support::TempDir dir;
    // Words are split on blanks and handed over as they are: nothing runs "$(...)".
    files::send_to_printer("|dd  of=sheet$(touch${IFS}x).out status=none", "SHEET\r\n");
    EXPECT_EQ(read_file(dir.path() / "sheet$(touch${IFS}x).out"), "SHEET\r\n");
    // A shell would make a blank of ${IFS}, run "touch x" and leave a file x behind.
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
}

TEST(PrinterDevice, SplitsACommandsWordsAsTheShellQuotesThem) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // Single quotes keep a backslash as it is, so '\"' gives two characters, while outside quotes
    // \' gives a bare quote. A backslash at the very end has nothing to escape and stays.
    const Case cases[] = {
        {"lp", {"lp"}},
        {"  lp \t-d  office ", {"lp", "-d", "office"}},
        {"", {}},
        {"lp -t \"Atlas 2\"", {"lp", "-t", "Atlas 2"}},
        {"lp -t 'Atlas \"2\"'", {"lp", "-t", "Atlas \"2\""}},
        {"lp -t Atlas\\ 2", {"lp", "-t", "Atlas 2"}},
        // Quotes join with what is next to them; an empty pair is an empty word.
        {"a'b c'\"d\"e ''", {"ab cde", ""}},
        // In double quotes a backslash stands for the next of " \ $ `, else for itself.
        {R"(x "\" \\ \$ \a")", {"x", R"(" \ $ \a)"}},
        {R"('\"' \')", {R"(\")", "'"}},
        // Nothing is expanded.
        {"echo $HOME * ~ $(id) `id`", {"echo", "$HOME", "*", "~", "$(id)", "`id`"}},
        {"lp\\", {"lp\\"}},
        // A backslash before a line end continues the line, in double quotes too.
        {"l\\\np \\\n -d\t\"off\\\nice\"", {"lp", "-d", "office"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(files::command_words(c.text), c.words);
    }
    const test_support::TempDir dir;
    // The quotes open before "of=", so dd must get "of=sheet 2.out" as one argument; split at the
    // blank, it would write to "sheet".
    files::send_to_printer("|dd \"of=sheet 2.out\" status=none", "SHEET\r\n");
    EXPECT_EQ(read_file(dir.path() / "sheet 2.out"), "SHEET\r\n");
}

TEST(PrinterDevice, ACommandsJobEndsWithTheClosingFormFeed) {
    const test_support::TempDir dir;
    struct Case {
        std::string sheet, job;
    };
    // Only a job ending in exactly \f\r\n loses its last two bytes. With one more \r\n after that,
    // the form feed no longer closes the job and all of it is passed on.
    const Case cases[] = {
        {"SHEET\r\n\f\r\n", "SHEET\r\n\f"},
        // Only the job's end: a form feed within it keeps its line end.
        {"PAGE 1\r\n\f\r\nPAGE 2\r\n\f\r\n", "PAGE 1\r\n\f\r\nPAGE 2\r\n\f"},
        {"SHEET\r\n\f", "SHEET\r\n\f"},
        {"SHEET\r\n\f\r\n\r\n", "SHEET\r\n\f\r\n\r\n"},
        {"\r\n", "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        files::send_to_printer("|dd of=job.out status=none", c.sheet);
        // dd truncates job.out each time it opens it, so each case reads its own job alone.
        EXPECT_EQ(read_file("job.out"), c.job);
    }
}

TEST(PrinterDevice, ReportsADestinationThatCannotTakeTheSheet) {
    const test_support::TempDir dir;
    const std::string big(1 << 20, 'x');  // more than a pipe holds, so the write must fail
    struct Case {
        const char* setting;
        std::string bytes, message_start;
        bool start_fails = false;
    };
    // The message quotes the setting as given but names the command after splitting: ''x is the
    // word x. Where a command cannot start, the expected text stops before the system's reason.
    // "true" exits with 0 without reading, so there the failed write is what gets reported.
    const Case cases[] = {
        {"no-such-dir/printer", "S", "Device fault: no-such-dir/printer ("},
        {"/dev/full", "S", "Device fault: /dev/full (No space left on device)"},
        {"|", "S", "Device fault: | (no command given)"},
        {"| ''x", "S", "Device fault: | ''x (cannot start x: ", true},
        {"|lp -t \"Atlas 2", "S", "Device fault: |lp -t \"Atlas 2 (unterminated \" quote)"},
        {"|lp -t 'Atlas", "S", "Device fault: |lp -t 'Atlas (unterminated ' quote)"},
        {"|no-such-printer-command", "S",
         "Device fault: |no-such-printer-command (cannot start no-such-printer-command: ", true},
        {"|false", "S", "Device fault: |false (false exited with status 1)"},
        {"|true", big, "Device fault: |true (Broken pipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        if (c.start_fails && test_support::under_emulator()) continue;
        const std::string message = fault_of(c.setting, c.bytes);
        EXPECT_EQ(message.substr(0, c.message_start.size()), c.message_start) << message;
    }
}

// A print file the reader accepts: 28 summary lines and 24 END blocks.
std::string minimal_print_file() {
    std::string file =
        "\"CLAN\"\r\n55\r\n\" STANDARD\",5.5\r\n\"XL\",275,7.5\r\n5\r\n7.5\r\n0\r\n0\r\n0\r\n0\r\n"
        "\" DOUBLE\",10,0\r\n20\r\n3\r\n3\r\n0\r\n0,0\r\n\"\"\r\n3,0\r\n18,0,0\r\n13,0,0\r\n"
        "9,0\r\n13,0\r\n20\r\n0,12\r\n0,39\r\n0,0\r\n0\r\n0\r\n";
    // Each slot is an END line and twelve zeros, 13 lines, so the 24 slots add 312 lines to the 28
    // above.
    for (int slot = 0; slot < 24; ++slot) {
        file += "\"END\"\r\n";
        for (int a = 0; a < 12; ++a) file += "0\r\n";
    }
    return file;
}

class PrintRecordSheet : public ::testing::Test {
  protected:
    void SetUp() override { dir_.write("PRINT.FIL", minimal_print_file()); }
    // The variable belongs to the process, so a setting left in place would reach the tests that
    // run later.
    void TearDown() override { ::unsetenv("RECSHEET_PRINTER"); }
    void use_printer(const std::string& setting) {
        ::setenv("RECSHEET_PRINTER", setting.c_str(), 1);
    }
    std::string failure() {
        try {
            // RECSHEET_PRINTER is read here, at the call, so use_printer or printer_script must
            // come first.
            recsheet::print_record_sheet(
                {files::printer_destination(std::getenv("RECSHEET_PRINTER")), {}, nullptr});
        } catch (const platform::ReportedError& error) {
            return error.what();
        }
        return "";
    }
    // A printer command that reads the sheet and does something to PRINT.FIL meanwhile.
    void printer_script(const std::string& body) {
        // cat returns only at the end of its input, so the body touches PRINT.FIL after the whole
        // sheet has arrived and before the command exits.
        dir_.write("printer.sh", "#!/bin/sh\ncat > sheet.out\n" + body + "\n");
        ::chmod((dir_.path() / "printer.sh").c_str(), 0755);
        use_printer("|./printer.sh");
    }
    test_support::TempDir dir_;
};

TEST_F(PrintRecordSheet, DeletesThePrintFileAfterACompletePrint) {
    use_printer("sheet.out");
    EXPECT_EQ(failure(), "");
    EXPECT_FALSE(fs::exists("PRINT.FIL"));
    const std::string sheet = read_file("sheet.out");
    EXPECT_EQ(sheet.substr(0, 6), "TYPE:C");
    // A file keeps the line end after the closing form feed, which a command's job loses.
    EXPECT_EQ(sheet.substr(sheet.size() - 3), "\f\r\n");
}

TEST_F(PrintRecordSheet, KeepsThePrintFileWhenThePrinterFails) {
    use_printer("no-such-dir/printer");
    EXPECT_EQ(failure().substr(0, 13), "Device fault:");
    EXPECT_EQ(read_file("PRINT.FIL"), minimal_print_file());
}

TEST_F(PrintRecordSheet, ReportsAPrintFileThatCannotBeDeleted) {
    // A directory with something in it takes the file's place, so the delete after printing fails.
    printer_script("rm PRINT.FIL && mkdir -p PRINT.FIL/held");
    EXPECT_EQ(failure().substr(0, 34), "Path/File access error: PRINT.FIL ");
    // The sheet is already out by then: the error concerns the delete, not the print.
    EXPECT_EQ(read_file("sheet.out").substr(0, 6), "TYPE:C");

    // The directory from the first half still holds the name and must go before the file can be
    // written again.
    fs::remove_all("PRINT.FIL");
    dir_.write("PRINT.FIL", minimal_print_file());
    printer_script("rm PRINT.FIL");
    // A print file that has vanished by the time of the delete is reported too, not taken as
    // already deleted.
    EXPECT_EQ(failure(), "File not found: PRINT.FIL");
}

}  // namespace
