// foundry FILE in a real terminal under tmux: a design made by keys is kept, survives Exit,
// SIGHUP and kill -9, reopens to the same main screen, and --print prints the sheet that
// its Print printed. Undo and redo by keys. The lock, bad files and a read-only folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "foundry/design_file/replay.hpp"
#include "support/process_run.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TmuxSession;
using Keys = std::vector<std::string>;

std::string foundry() {
    return (test_support::binary_dir() / "foundry").string();
}

// The shell line of a pane: foundry with `args`, its pid noted in "pid" and its exit status
// shown when it ends, on a line of its own: a killed foundry leaves the cursor anywhere and
// the terminal raw, so a plain echo could wrap at the edge and never be found whole.
std::string foundry_pane(const std::string& args, const std::string& env = "") {
    return "sh -c 'echo $$ > pid; exec env " + env + " \"$0\" " + args + "' '" + foundry() +
           "'; printf '\\r\\nfoundry ended %s\\r\\n' $?; sleep 60";
}

// Each step waits for its screen, then sends its keys.
struct Step {
    std::string shown;
    Keys keys;
};

void play(const TmuxSession& tmux, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        ASSERT_TRUE(tmux.wait_for(step.shown)) << step.shown << "\n" << tmux.screen();
        tmux.keys(step.keys);
    }
}

// A 50-ton clan mech with the reset's choices, walking 4.
const std::vector<Step> set_up = {
    {"CONTINUE", {"Enter"}},
    {"SELECT MECH WEIGHT", {"Right", "Right", "Right", "Right", "Right", "Right", "Tab", "Enter"}},
    {"MAKE SELECTIONS", {"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Enter"}},
    {"WALK SPEED", {"Right", "Right", "Right", "Tab", "Enter"}},
};

// Two heat sinks, an ER small laser, one jump jet and a LAM conversion.
const std::vector<Step> changes = {
    {"CONSTRUCTION COST", {"M-b", "h"}},
    {"HEAT SINKS", {"Right", "Right", "Tab", "Enter"}},
    {"CONSTRUCTION COST", {"M-b", "w"}},
    {"WEAPONS SELECTION", {"Enter"}},
    {"WEAPON EQUIPMENT LIST", {"Tab", "Enter", "Tab", "Enter"}},  // the first entry
    {"ER SMALL LASER", {"M-b", "j"}},
    {"JUMP JETS", {"Right", "Tab", "Enter"}},
    {"CONSTRUCTION COST", {"M-b", "l"}},
};

const std::string kept_lines =
    "FOUNDRY DESIGN 1\n"
    "weight 50\n"
    "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\n"
    "walk 4\n"
    "heat-sinks 2\n"
    "add ER SMALL LASER\n"
    "jump-jets 1\n"
    "lam-conversion\n";

void exit_foundry(const TmuxSession& tmux) {
    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    EXPECT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
}

// The main screen once it shows `text` and has stopped changing.
std::string settled_screen(const TmuxSession& tmux, const std::string& text) {
    EXPECT_TRUE(tmux.wait_for(text)) << tmux.screen();
    std::string before;
    for (std::string now = tmux.screen(); now != before; now = tmux.screen()) {
        before = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return before;
}

// Waits until the program whose pid the pane noted has ended.
void wait_gone(const fs::path& pid_file) {
    const pid_t pid = std::atoi(read_file(pid_file).c_str());
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (::kill(pid, 0) == 0 || errno != ESRCH) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "foundry still runs";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The file names a design the replay accepts.
void expect_opens(const fs::path& file) {
    foundry::DesignState design;
    EXPECT_NO_THROW(foundry::replay_design_file(design, read_file(file))) << read_file(file);
}

struct DesignFileSession : ::testing::Test {
    DesignFileSession() { dir.copy_data_files(); }
    test_support::TempDir dir;
};

TEST_F(DesignFileSession, ExitReopensTheSameMainScreenAndPrintPrintsTheSameSheet) {
    std::string main_screen;
    {
        const TmuxSession tmux(dir.path(),
                               foundry_pane("mech.fdy", "RECSHEET_PRINTER=printed.prn"));
        play(tmux, set_up);
        play(tmux, changes);
        ASSERT_TRUE(tmux.wait_for("LAM CONV WT                   5")) << tmux.screen();
        EXPECT_NE(tmux.screen().find("DESIGN FILE: mech.fdy"), std::string::npos) << tmux.screen();
        tmux.keys({"F10", "Right", "Enter"});  // Print
        ASSERT_TRUE(test_support::wait_for_printed_sheet(dir.path() / "printed.prn"));
        // Where the sheet went, until the next key.
        ASSERT_TRUE(tmux.wait_for("Record sheet printed to printed.prn")) << tmux.screen();
        tmux.keys({"z"});
        ASSERT_TRUE(tmux.wait_until_gone("Record sheet printed")) << tmux.screen();
        main_screen = settled_screen(tmux, "CONSTRUCTION COST");
        exit_foundry(tmux);
    }
    EXPECT_EQ(read_file("mech.fdy"), kept_lines);

    {
        const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
        EXPECT_EQ(settled_screen(tmux, "CONSTRUCTION COST"), main_screen);
        exit_foundry(tmux);
    }

    ::setenv("RECSHEET_PRINTER", (dir.path() / "again.prn").c_str(), 1);
    const auto printed = test_support::run_process({foundry(), "--print", "mech.fdy"});
    ::unsetenv("RECSHEET_PRINTER");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.err, "");
    EXPECT_EQ(read_file("again.prn"), read_file("printed.prn"));
    EXPECT_FALSE(fs::exists("PRINT.FIL"));
}

TEST_F(DesignFileSession, AClosedTerminalOrKillLosesNothing) {
    // Ended by its terminal going away (SIGHUP), or by kill -9.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "kill -9" : "SIGHUP");
        fs::remove("mech.fdy");
        std::string main_screen;
        {
            const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
            play(tmux, set_up);
            play(tmux, changes);
            main_screen = settled_screen(tmux, "LAM CONV WT                   5");
            if (killed) {
                const pid_t pid = std::atoi(read_file("pid").c_str());
                ASSERT_GT(pid, 0);
                ::kill(pid, SIGKILL);
            }
        }
        wait_gone("pid");
        EXPECT_EQ(read_file("mech.fdy"), kept_lines);
        const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
        EXPECT_EQ(settled_screen(tmux, "CONSTRUCTION COST"), main_screen);
        exit_foundry(tmux);
    }
}

// Polls until `file` holds `text`; false when the timeout passes first.
bool file_comes_to_hold(const fs::path& file, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (read_file(file) != text) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Escape, undo and redo by keys on the real program: the file follows each step, and after
// Exit and a new start undo goes on back through the changes of the session before.
TEST_F(DesignFileSession, EscapeUndoAndRedoByKeysAndUndoAfterReopening) {
    const std::string without_lam = kept_lines.substr(0, kept_lines.rfind("lam-conversion"));
    const std::string without_jets = without_lam.substr(0, without_lam.rfind("jump-jets"));
    {
        const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
        play(tmux, set_up);
        play(tmux, changes);
        ASSERT_TRUE(tmux.wait_for("LAM CONV WT                   5")) << tmux.screen();
        tmux.keys({"M-b", "h"});
        // The dialog's caption in its frame.
        ASSERT_TRUE(tmux.wait_for("═ HEAT SINKS ═")) << tmux.screen();
        tmux.keys({"Right", "Right"});  // from the design's two
        ASSERT_TRUE(tmux.wait_for("│ 4  │")) << tmux.screen();
        tmux.keys({"Escape"});
        ASSERT_TRUE(tmux.wait_until_gone("═ HEAT SINKS ═")) << tmux.screen();
        EXPECT_EQ(read_file("mech.fdy"), kept_lines);
        tmux.keys({"u"});
        ASSERT_TRUE(tmux.wait_for("LAM CONV WT                   0")) << tmux.screen();
        EXPECT_TRUE(file_comes_to_hold("mech.fdy", without_lam)) << read_file("mech.fdy");
        tmux.keys({"M-BSpace"});
        ASSERT_TRUE(tmux.wait_for("JUMPING MP'S  00")) << tmux.screen();
        EXPECT_TRUE(file_comes_to_hold("mech.fdy", without_jets)) << read_file("mech.fdy");
        tmux.keys({"C-r"});
        ASSERT_TRUE(tmux.wait_for("JUMPING MP'S  01")) << tmux.screen();
        EXPECT_TRUE(file_comes_to_hold("mech.fdy", without_lam)) << read_file("mech.fdy");
        exit_foundry(tmux);
    }
    const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
    ASSERT_TRUE(tmux.wait_for("JUMPING MP'S  01")) << tmux.screen();
    tmux.keys({"u"});
    ASSERT_TRUE(tmux.wait_for("JUMPING MP'S  00")) << tmux.screen();
    EXPECT_TRUE(file_comes_to_hold("mech.fdy", without_jets)) << read_file("mech.fdy");
    exit_foundry(tmux);
}

TEST_F(DesignFileSession, KillDuringARunOfChangesLeavesADesignThatOpens) {
    {
        const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
        play(tmux, set_up);
        play(tmux, {{"CONSTRUCTION COST", {}}});
        exit_foundry(tmux);
    }
    // Each round reopens the file, sends a burst of heat-sink and jump-jet passes and
    // kills foundry at another moment of it (the first rounds land inside the burst).
    Keys burst;
    for (int pass = 0; pass < 12; ++pass)
        for (const char* key : {"M-b", pass % 2 ? "h" : "j", "Right", "Tab", "Enter"})
            burst.push_back(key);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
        ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
        tmux.keys(burst);
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + 5 * round));
        const pid_t pid = std::atoi(read_file("pid").c_str());
        ASSERT_GT(pid, 0);
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(tmux.wait_for("foundry ended 137")) << tmux.screen();
        expect_opens("mech.fdy");
    }
    // The next start clears what a save cut short left behind.
    const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.screen();
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename();
        EXPECT_TRUE(name == ".mech.fdy.lock" || name.rfind(".mech.fdy.", 0) != 0) << name;
    }
    exit_foundry(tmux);
}

TEST_F(DesignFileSession, ASecondFoundryOnTheSameFileSaysSoAndWritesNothing) {
    const TmuxSession first(dir.path(), foundry_pane("mech.fdy"));
    ASSERT_TRUE(first.wait_for("CONTINUE")) << first.screen();
    const TmuxSession second(dir.path(), "'" + foundry() + "' mech.fdy; echo ended $?; sleep 60");
    ASSERT_TRUE(second.wait_for("ended 1")) << second.screen();
    EXPECT_NE(second.screen().find("foundry: mech.fdy is open in another foundry"),
              std::string::npos)
        << second.screen();
    EXPECT_FALSE(fs::exists("mech.fdy"));
    // The first one goes on as if nothing happened.
    play(first, set_up);
    ASSERT_TRUE(first.wait_for("CONSTRUCTION COST")) << first.screen();
    EXPECT_TRUE(fs::exists("mech.fdy"));
}

TEST_F(DesignFileSession, ABadFileIsRefusedBeforeTheTerminalIsTouched) {
    const std::string bad = "FOUNDRY DESIGN 1\nweight 50\nfly 3\n";
    dir.write("bad.fdy", bad);
    const TmuxSession tmux(dir.path(), "'" + foundry() + "' bad.fdy; echo ended $?; sleep 60");
    ASSERT_TRUE(tmux.wait_for("ended 1")) << tmux.screen();
    const std::string screen = tmux.screen();
    EXPECT_EQ(screen.rfind("foundry: bad.fdy, line 3: unknown line \"fly 3\"\nended 1\n", 0), 0u)
        << screen;
    EXPECT_EQ(read_file("bad.fdy"), bad);
    EXPECT_FALSE(fs::exists(".bad.fdy.lock"));
}

TEST_F(DesignFileSession, PrintGoesOnPastFilesThatFail) {
    dir.write("one.fdy", kept_lines);
    dir.write("two.fdy",
              "FOUNDRY DESIGN 1\nweight 100\n"
              "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=STANDARD\nwalk 3\n");
    dir.write("sheet.txt", "\"CLAN\"\r\n50\r\n");
    dir.write("new.fdy", "FOUNDRY DESIGN 7\n");
    ::setenv("RECSHEET_PRINTER", (dir.path() / "sheets.prn").c_str(), 1);
    const auto printed = test_support::run_process(
        {foundry(), "--print", "one.fdy", "missing.fdy", "sheet.txt", "two.fdy", "new.fdy"});
    ::unsetenv("RECSHEET_PRINTER");
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.out, "");
    EXPECT_EQ(printed.err,
              "foundry: missing.fdy: No such file or directory\n"
              "foundry: sheet.txt, line 1: not a design file: its first line must be "
              "\"FOUNDRY DESIGN 1\"\n"
              "foundry: new.fdy, line 1: version 7 of the design file format is not known to "
              "this foundry (it reads version 1)\n"
              "foundry: 2 sheets printed to " +
                  (dir.path() / "sheets.prn").string() +
                  "\n"
                  "foundry: 3 designs not printed\n");
    const std::string sheets = read_file("sheets.prn");
    EXPECT_EQ(std::count(sheets.begin(), sheets.end(), '\f'), 2) << "one sheet for each good file";
    EXPECT_NE(sheets.find("TYPE:CLAN"), std::string::npos);
    EXPECT_NE(sheets.find("TYPE:SPHERE"), std::string::npos);
    EXPECT_EQ(read_file("sheet.txt"), "\"CLAN\"\r\n50\r\n");
}

// The printer cannot start for any design: said once, for the first, and the batch stops.
TEST_F(DesignFileSession, PrintWithoutThePrinterStopsAtTheFirstFile) {
    // foundry alone in a folder, with no recsheet beside it or on PATH.
    fs::create_directory("bin");
    fs::copy_file(foundry(), "bin/foundry");
    dir.write("one.fdy", kept_lines);
    dir.write("two.fdy", kept_lines);
    const char* path = std::getenv("PATH");
    const std::string saved_path = path ? path : "";
    ::setenv("PATH", (dir.path() / "bin").c_str(), 1);
    const auto printed = test_support::run_process(
        {(dir.path() / "bin" / "foundry").string(), "--print", "one.fdy", "two.fdy"});
    ::setenv("PATH", saved_path.c_str(), 1);
    EXPECT_EQ(printed.status, 1);
    const std::string reason = "Cannot start recsheet: not found beside this program or on PATH";
    EXPECT_EQ(printed.err, "foundry: one.fdy: " + reason +
                               "\nfoundry: 0 sheets printed to LPT1.PRN"
                               "\nfoundry: 2 designs not printed\n");
    EXPECT_FALSE(fs::exists("PRINT.FIL"));  // nobody would read it
}

// A PRINT.FIL that cannot be written would fail every design the same way: it is reported
// once, and no design is said to be printed.
TEST_F(DesignFileSession, PrintStopsAtAPrintFileThatCannotBeWritten) {
    dir.write("one.fdy", kept_lines);
    dir.write("two.fdy", kept_lines);
    fs::create_directory("PRINT.FIL");
    const auto printed = test_support::run_process({foundry(), "--print", "one.fdy", "two.fdy"});
    EXPECT_EQ(printed.status, 1);
    EXPECT_EQ(printed.err,
              "foundry: one.fdy: Path/File access error: PRINT.FIL (Is a directory)\n"
              "foundry: 0 sheets printed to LPT1.PRN\n"
              "foundry: 2 designs not printed\n");
}

// Permissions do not stop root: foundry then runs as nobody, who may not write here.
std::string as_other_user() {
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

TEST_F(DesignFileSession, AFolderMadeReadOnlyShowsTheFailureAndExitAsksFirst) {
    dir.write("mech.fdy", kept_lines);
    if (::geteuid() == 0) {
        for (const fs::path& path : {dir.path(), dir.path() / "mech.fdy"})
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    }
    const TmuxSession tmux(dir.path(), as_other_user() + "'" + foundry() +
                                           "' mech.fdy; echo foundry ended $?; sleep 60");
    // The file's two extra heat sinks (12 in all) become one.
    ASSERT_TRUE(tmux.wait_for("HEAT SINKS           12")) << tmux.screen();
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
    play(tmux, {{"CONSTRUCTION COST", {"M-b", "h"}}, {"HEAT SINKS", {"Left", "Tab", "Enter"}}});
    const std::string failed = "The design could not be saved in mech.fdy:";
    ASSERT_TRUE(tmux.wait_for(failed)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("Permission denied"), std::string::npos) << tmux.screen();
    tmux.keys({"x"});
    ASSERT_TRUE(tmux.wait_until_gone(failed)) << tmux.screen();
    EXPECT_NE(tmux.screen().find("HEAT SINKS           11"), std::string::npos) << tmux.screen();
    const std::string question = "The design could not be saved: leave anyway?";
    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    ASSERT_TRUE(tmux.wait_for(question)) << tmux.screen();
    tmux.keys({"n"});
    ASSERT_TRUE(tmux.wait_until_gone(question)) << tmux.screen();
    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    ASSERT_TRUE(tmux.wait_for(question)) << tmux.screen();
    tmux.keys({"y"});
    EXPECT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.screen();
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(read_file("mech.fdy"), kept_lines);
}

// Names and places where no design could ever be kept end the program before the
// terminal is touched, with nothing made there.
TEST_F(DesignFileSession, AFileThatCannotBeSavedIsRefusedBeforeTheTerminal) {
    fs::create_directory("shut");
    dir.write("shut/mech.fdy", kept_lines);
    fs::permissions("shut", fs::perms::owner_write | fs::perms::group_write,
                    fs::perm_options::remove);
    const std::string long_name(239, 'n');
    struct Case {
        std::string args;
        std::string user;
        std::string report;
        int status;
    };
    const std::vector<Case> cases = {
        {"''", "", "foundry: empty file name\nTry 'foundry --help'", 2},
        {long_name, "", "foundry: " + long_name + ": cannot be saved here (File name too long)", 1},
        {"shut/mech.fdy", as_other_user(),
         "foundry: shut/mech.fdy: cannot be saved here (Permission denied)", 1},
        {"shut/new.fdy", as_other_user(),
         "foundry: shut/new.fdy: cannot be saved here (Permission denied)", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.substr(0, 20));
        const TmuxSession tmux(
            dir.path(), c.user + "'" + foundry() + "' " + c.args + "; echo ended $?; sleep 60", 300,
            25);
        const std::string ended = "ended " + std::to_string(c.status);
        ASSERT_TRUE(tmux.wait_for(ended)) << tmux.screen();
        std::string screen = tmux.screen();
        screen.erase(std::remove(screen.begin(), screen.end(), '\n'), screen.end());
        std::string report = c.report;
        report.erase(std::remove(report.begin(), report.end(), '\n'), report.end());
        EXPECT_EQ(screen.rfind(report, 0), 0u) << tmux.screen();
    }
    fs::permissions("shut", fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(read_file("shut/mech.fdy"), kept_lines);
    EXPECT_EQ(std::distance(fs::directory_iterator("shut"), fs::directory_iterator()), 1);
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_EQ(entry.path().filename().string().find(long_name), std::string::npos);
}

// Ctrl+C, SIGTERM and SIGHUP end the program as Exit does: the terminal restored and no
// lock file left; one that comes while a long save runs waits until the file is whole.
TEST_F(DesignFileSession, AnEndingSignalDuringASaveWaitsForItAndLeavesNoLockFile) {
    std::string long_design = kept_lines;
    for (int i = 0; i < 400000; ++i) long_design += "heat-sinks 2\n";
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        dir.write("mech.fdy", long_design);
        const TmuxSession tmux(dir.path(), foundry_pane("mech.fdy"));
        ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST", std::chrono::seconds(60))) << tmux.screen();
        const pid_t pid = std::atoi(read_file("pid").c_str());
        ASSERT_GT(pid, 0);
        tmux.keys({"M-b", "h"});
        ASSERT_TRUE(tmux.wait_for("HEAT SINKS")) << tmux.screen();
        tmux.keys({"Left", "Tab", "Enter"});  // from the file's two
        // The signal as soon as the save's temporary file is there.
        bool saving = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!saving && std::chrono::steady_clock::now() < deadline)
            for (const auto& entry : fs::directory_iterator("."))
                saving =
                    saving || entry.path().filename().string().rfind(".mech.fdy.foundry-", 0) == 0;
        ASSERT_TRUE(saving);
        ::kill(pid, signal);
        wait_gone("pid");
        // Compared whole, not line by line: a diff of so many lines would not fit in memory.
        const std::string kept = read_file("mech.fdy");
        EXPECT_TRUE(kept == long_design + "heat-sinks 1\n")
            << kept.size() << " bytes, ending "
            << kept.substr(kept.size() - std::min<std::size_t>(kept.size(), 40));
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(".")) {
            const std::string name = entry.path().filename();
            if (name[0] == '.') left.push_back(name);
        }
        EXPECT_EQ(left, std::vector<std::string>{}) << "a temporary or the lock file stayed";
    }
}

// A design file that is there but may not be read is refused before the terminal is
// touched and left as it was: it is not taken for a new design and written over, even in a
// folder anyone may write. (Printing such a file is the readers' test.)
TEST_F(DesignFileSession, AFileThatCannotBeReadIsRefusedAndLeftAlone) {
    dir.write("mech.fdy", kept_lines);
    const bool root = ::geteuid() == 0;
    fs::permissions(dir.path(), fs::perms::all);
    // Writable, so that only the reading can fail.
    fs::permissions("mech.fdy",
                    root ? fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write
                         : fs::perms::owner_write);
    const TmuxSession tmux(
        dir.path(), as_other_user() + "'" + foundry() + "' mech.fdy; echo ended $?; sleep 60");
    ASSERT_TRUE(tmux.wait_for("ended 1")) << tmux.screen();
    EXPECT_EQ(tmux.screen().rfind("foundry: mech.fdy: Permission denied\nended 1\n", 0), 0u)
        << tmux.screen();
    fs::permissions("mech.fdy", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read_file("mech.fdy"), kept_lines);
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 6)
        << "the five data files and the design, nothing else";
}

}  // namespace

namespace {

// A design without a file, ended by a hang-up or SIGTERM after a change, is kept in the
// first free designN.fdy, and standard error says so; Ctrl+C and SIGQUIT end it at once as
// ever, and a design that is only its set-up leaves nothing.
TEST_F(DesignFileSession, AHangUpOrSigtermKeepsADesignWithoutAFile) {
    const struct {
        int signal;
        bool changed;
        const char* kept_in;  // nullptr: nothing kept
    } cases[] = {
        {SIGHUP, true, "design1.fdy"}, {SIGTERM, true, "design2.fdy"}, {SIGTERM, false, nullptr},
        {SIGINT, true, nullptr},       {SIGQUIT, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.signal) + (c.changed ? " after a change" : " set-up only"));
        const TmuxSession tmux(dir.path(), foundry_pane(""));
        play(tmux, set_up);
        if (c.changed) play(tmux, changes);
        ASSERT_TRUE(tmux.wait_for(c.changed ? "LAM CONV WT                   5" : "CONSTRUCTION"))
            << tmux.screen();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::kill(std::atoi(read_file("pid").c_str()), c.signal);
        ASSERT_TRUE(tmux.wait_for("foundry ended " + std::to_string(128 + c.signal)))
            << tmux.screen();
        const std::string said =
            std::string("foundry: the design is kept in ") + (c.kept_in ? c.kept_in : "");
        EXPECT_EQ(tmux.screen().find(said) != std::string::npos, c.kept_in != nullptr)
            << tmux.screen();
        if (c.kept_in) {
            EXPECT_EQ(read_file(c.kept_in), kept_lines);
        }
    }
    EXPECT_FALSE(fs::exists("design3.fdy"));
}

}  // namespace
