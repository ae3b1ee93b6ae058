// Failures of the real programs: each gives its report and its exit status, keeps what it
// must keep, and leaves the terminal as it found it. The programs are copied alone into a
// bin/ folder, so a data file is found only where a test puts it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "foundry/flow/print_sheet.hpp"
#include "foundry/state/data_file_names.hpp"
#include "foundry/state/design_state.hpp"
#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::TmuxSession;

void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// The first `count` lines of `text`, line ends included.
std::string first_lines(const std::string& text, int count) {
    std::size_t end = 0;
    for (int i = 0; i < count && end != std::string::npos; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

template <class Done>
bool poll(Done done, std::chrono::milliseconds timeout = std::chrono::seconds(15)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// root/bin holds the programs, root/work is their current directory, root/notes what the
// pane's shell records: nothing of the test lands in the work directory.
class FaultDir {
  public:
    FaultDir() {
        for (const char* sub : {"bin", "work", "notes", "empty"})
            fs::create_directory(root() / sub);
    }
    const fs::path& root() const { return temp_.path(); }
    fs::path bin() const { return root() / "bin"; }
    fs::path work() const { return root() / "work"; }
    fs::path notes() const { return root() / "notes"; }
    fs::path empty() const { return root() / "empty"; }  // a PATH that holds no program

    fs::path install(const std::string& program) const {
        fs::copy_file(test_support::binary_dir() / program, bin() / program);
        return bin() / program;
    }
    void copy_data_files() const {
        for (const char* name : foundry::data_file::all)
            fs::copy_file(test_support::data_dir() / name, work() / name);
    }

  private:
    test_support::TempDir temp_;
};

// A program started from a shell in a tmux pane of 80 by 25. The shell notes the pane's
// terminal settings (stty -g) before the program starts and after it ends, the program's
// pid and its exit status (128 + the signal when a signal ended it).
class PaneRun {
  public:
    // `command`: the program and its environment as words for env(1); the pane is 80
    // columns by `rows`.
    PaneRun(const FaultDir& dir, const std::string& command, bool capture_errors = true,
            int rows = 25)
        : notes_(dir.notes()),
          tmux_(dir.work(), "sh " + write_script(dir, command, capture_errors), 80, rows) {}

    const TmuxSession& tmux() const { return tmux_; }
    void keys(const std::vector<std::string>& keys) const { tmux_.keys(keys); }
    bool shows(const std::string& text) const { return tmux_.wait_for(text); }

    pid_t pid() const {
        pid_t pid = 0;
        poll([&] { return (pid = std::atoi(note("pid").c_str())) > 0; });
        return pid;
    }
    // The pane's terminal settings while the program runs.
    std::string settings_now() const {
        poll([&] { return !note("tty").empty(); });
        std::string tty = note("tty");
        tty.erase(tty.find_last_not_of('\n') + 1);
        return test_support::run_program_output({"stty", "-F", tty, "-g"});
    }
    // Waits for the program to end; its exit status, or nothing after the timeout.
    std::optional<int> ended(std::chrono::milliseconds timeout = std::chrono::seconds(15)) const {
        if (!poll([&] { return fs::exists(notes_ / "status"); }, timeout)) return std::nullopt;
        return std::atoi(note("status").c_str());
    }
    std::string settings_before() const { return note("before"); }
    std::string settings_after() const { return note("after"); }
    std::string error_output() const { return note("stderr"); }

  private:
    std::string note(const std::string& name) const {
        return fs::exists(notes_ / name) ? read_file(notes_ / name) : std::string();
    }
    static std::string write_script(const FaultDir& dir, const std::string& command,
                                    bool capture_errors) {
        const std::string n = dir.notes().string();
        const fs::path script = dir.notes() / "run.sh";
        write_file(script, "stty -g > " + n + "/before\n" + "tty > " + n +
                               "/tty\n"
                               "sh -c 'echo $$ > " +
                               n + "/pid; exec \"$@\"' sh env " + command +
                               (capture_errors ? " 2> " + n + "/stderr" : "") + "\n" +
                               "status=$?\n"
                               "stty -g > " +
                               n + "/after\n" + "echo $status > " + n + "/status.part && mv " + n +
                               "/status.part " + n +
                               "/status\n"
                               "echo program ended $status\n"
                               "exec sleep 600\n");
        return script.string();
    }

    fs::path notes_;
    TmuxSession tmux_;
};

// Credits, then the weight and technology dialogs as they open: the data files are read
// when the technology dialog closes.
void answer_set_up(const PaneRun& run) {
    ASSERT_TRUE(run.shows("CONTINUE")) << run.tmux().screen();
    run.keys({"Enter"});
    ASSERT_TRUE(run.shows("SELECT MECH WEIGHT")) << run.tmux().screen();
    run.keys({"Right", "Right", "Right", "Right", "Right", "Right", "Tab", "Enter"});
    ASSERT_TRUE(run.shows("MAKE SELECTIONS")) << run.tmux().screen();
    run.keys({"Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Enter"});
}

// On to the main screen of a 50-ton Clan design walking 4.
void reach_main_screen(const PaneRun& run) {
    answer_set_up(run);
    ASSERT_TRUE(run.shows("WALK SPEED")) << run.tmux().screen();
    run.keys({"Right", "Right", "Right", "Tab", "Enter"});
    ASSERT_TRUE(run.shows("CONSTRUCTION COST")) << run.tmux().screen();
}

// The menu by Escape and then a letter, after a human's pause: it works whatever keys the
// terminal type knows.
void escape_then(const PaneRun& run, const std::string& letter) {
    run.keys({"Escape"});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    run.keys({letter});
}

// The common end of every run in a pane: it ended with `status`, and the terminal is back
// as it was.
void expect_ended(const PaneRun& run, int status) {
    const std::optional<int> ended = run.ended();
    ASSERT_TRUE(ended.has_value()) << "still running\n" << run.tmux().screen();
    EXPECT_EQ(*ended, status) << run.error_output();
    EXPECT_FALSE(run.settings_before().empty());
    EXPECT_EQ(run.settings_after(), run.settings_before()) << "the terminal was not restored";
}

// ---------------------------------------------------------------------------------------
// foundry: data files.

struct DataFileCase {
    const char* file;
    std::optional<int> keep_lines;  // none: the file is missing
    const char* report;
};

// Named in words in the test list, not by the bytes of the case.
void PrintTo(const DataFileCase& c, std::ostream* out) {
    *out << c.file << (c.keep_lines ? " cut short" : " missing");
}

class FoundryDataFile : public testing::TestWithParam<DataFileCase> {};

TEST_P(FoundryDataFile, StopsWithTheFileErrorAndRestoresTheTerminal) {
    const DataFileCase& c = GetParam();
    FaultDir dir;
    const fs::path foundry = dir.install("foundry");
    dir.copy_data_files();
    const fs::path file = dir.work() / c.file;
    if (c.keep_lines)
        write_file(file, first_lines(read_file(file), *c.keep_lines));
    else
        fs::remove(file);

    PaneRun run(dir, foundry.string());
    // CREDIT.CLP is read as the program starts; the others once the set-up is answered.
    if (std::string(c.file) != "CREDIT.CLP") answer_set_up(run);
    expect_ended(run, 1);
    std::string report = std::string("foundry: ") + c.report + "\n";
    // A missing file's report names every folder it was looked for in, in that order.
    if (!c.keep_lines)
        report += "foundry: Looked in " + fs::canonical(dir.work()).string() + ", " +
                  fs::canonical(dir.bin()).string() + ", " +
                  (fs::canonical(dir.root()) / "share" / "foundry").string() + "\n";
    EXPECT_EQ(run.error_output(), report);
    // Nothing of a design survives: neither the exchange file nor ERROR.DAT was written.
    EXPECT_FALSE(fs::exists(dir.work() / "PRINT.FIL"));
    EXPECT_FALSE(fs::exists(dir.work() / "ERROR.DAT"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FoundryDataFile,
    testing::Values(DataFileCase{"IS.DAT", std::nullopt, "File not found: IS.DAT"},
                    DataFileCase{"ENGINE.DAT", std::nullopt, "File not found: ENGINE.DAT"},
                    DataFileCase{"CLAN.DAT", std::nullopt, "File not found: CLAN.DAT"},
                    DataFileCase{"CREDIT.CLP", std::nullopt, "File not found: CREDIT.CLP"},
                    DataFileCase{"IS.DAT", 10, "Input past end of file: IS.DAT, line 10"},
                    DataFileCase{"ENGINE.DAT", 30, "Input past end of file: ENGINE.DAT, line 30"},
                    DataFileCase{"CLAN.DAT", 12, "Input past end of file: CLAN.DAT, line 12"}),
    [](const testing::TestParamInfo<DataFileCase>& instance) {
        std::string name =
            std::string(instance.param.file) + (instance.param.keep_lines ? "_short" : "_missing");
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// ---------------------------------------------------------------------------------------
// foundry: files it cannot write.

struct UnwritableCase {
    const char* file;
    const char* term;
    int rows;
};

void PrintTo(const UnwritableCase& c, std::ostream* out) {
    *out << c.file << " under " << c.term << " 80 x " << c.rows;
}

// A directory stands in the file's place (permissions do not stop root); it and what it
// holds must survive. The reason shows in a message over the screen, a key returns to the
// design, whole, and the program goes on to its Exit.
class FoundryUnwritable : public testing::TestWithParam<UnwritableCase> {};

TEST_P(FoundryUnwritable, ShowsTheReasonAndTheDesignGoesOn) {
    const UnwritableCase& c = GetParam();
    const std::string file = c.file;
    FaultDir dir;
    const fs::path foundry = dir.install("foundry");
    fs::copy_file(test_support::binary_dir() / "recsheet", dir.bin() / "recsheet");
    dir.copy_data_files();
    fs::create_directory(dir.work() / file);
    write_file(dir.work() / file / "kept", "kept");
    const fs::path sheet = dir.root() / "sheet.prn";
    const std::vector<std::string> before = names_in(dir.work());

    PaneRun run(dir,
                std::string("TERM=") + c.term + " RECSHEET_PRINTER=" + sheet.string() + " " +
                    foundry.string(),
                true, c.rows);
    std::string design_screen;
    if (file == "ERROR.DAT") {
        answer_set_up(run);  // the speed dialog's OK writes ERROR.DAT
        ASSERT_TRUE(run.shows("WALK SPEED")) << run.tmux().screen();
        run.keys({"Right", "Tab", "Enter"});
    } else {
        reach_main_screen(run);
        design_screen = run.tmux().screen();
        escape_then(run, "p");  // Print
    }
    ASSERT_TRUE(run.shows("Press any key to continue")) << run.tmux().screen();
    EXPECT_NE(run.tmux().screen().find("Path/File access error: " + file + " (Is a directory)"),
              std::string::npos)
        << run.tmux().screen();
    run.keys({"x"});
    ASSERT_TRUE(run.tmux().wait_until_gone("Press any key")) << run.tmux().screen();
    if (file == "ERROR.DAT") {
        // The speed the dialog committed holds: 50 tons walking 2.
        ASSERT_TRUE(run.shows("CONSTRUCTION COST")) << run.tmux().screen();
        EXPECT_NE(run.tmux().screen().find("WALKING MP'S  02"), std::string::npos)
            << run.tmux().screen();
    } else {
        ASSERT_TRUE(poll([&] { return run.tmux().screen() == design_screen; }))
            << "the design did not come back as it was:\n"
            << run.tmux().screen() << "\nexpected:\n"
            << design_screen;
        EXPECT_FALSE(fs::exists(sheet)) << "a sheet was printed without its PRINT.FIL";
    }
    escape_then(run, "e");  // Exit
    expect_ended(run, 0);
    EXPECT_EQ(run.error_output(), "");
    EXPECT_EQ(read_file(dir.work() / file / "kept"), "kept");
    std::vector<std::string> after = names_in(dir.work());
    if (file == "PRINT.FIL") std::erase(after, "ERROR.DAT");  // written on the way, whole
    EXPECT_EQ(after, before) << "a half-written file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Faults, FoundryUnwritable,
                         testing::Values(UnwritableCase{"PRINT.FIL", "xterm-256color", 25},
                                         UnwritableCase{"PRINT.FIL", "screen-256color", 24},
                                         UnwritableCase{"PRINT.FIL", "vt100", 25},
                                         UnwritableCase{"ERROR.DAT", "xterm-256color", 24},
                                         UnwritableCase{"ERROR.DAT", "screen-256color", 25},
                                         UnwritableCase{"ERROR.DAT", "vt100", 24}),
                         [](const testing::TestParamInfo<UnwritableCase>& instance) {
                             std::string name = std::string(instance.param.file) + "_" +
                                                instance.param.term + "_" +
                                                std::to_string(instance.param.rows);
                             for (char& ch : name)
                                 if (ch == '.' || ch == '-') ch = '_';
                             return name;
                         });

// ---------------------------------------------------------------------------------------
// foundry: the printer program is missing.

TEST(FoundryWithoutRecsheet, ShowsTheReasonAndTheDesignGoesOn) {
    FaultDir dir;
    const fs::path foundry = dir.install("foundry");  // no recsheet beside it
    dir.copy_data_files();
    PaneRun run(dir, "PATH=" + dir.empty().string() + " " + foundry.string());
    reach_main_screen(run);
    const std::string design_screen = run.tmux().screen();

    run.keys({"F10", "Right", "Enter"});  // Print
    ASSERT_TRUE(run.shows("Press any key to continue")) << run.tmux().screen();
    // The reason stands in the message form over the main screen.
    const std::string report = run.tmux().screen();
    EXPECT_NE(report.find("Cannot start recsheet: not found beside this program or on PATH"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("MECH STAT'S"), std::string::npos) << report;
    run.keys({"x"});  // any key
    ASSERT_TRUE(run.shows("MECH STAT'S")) << run.tmux().screen();
    ASSERT_TRUE(poll([&] { return run.tmux().screen() == design_screen; }))
        << "the design did not come back as it was:\n"
        << run.tmux().screen() << "\nexpected:\n"
        << design_screen;
    // Nobody will read the exchange file: it is gone; the design goes on to Exit.
    EXPECT_FALSE(fs::exists(dir.work() / "PRINT.FIL"));
    run.keys({"F10", "Right", "Right", "Right", "Enter"});  // Exit
    expect_ended(run, 0);
    EXPECT_EQ(run.error_output(), "");
}

// A printer that takes its time (a device nobody reads): a notice says so while keys typed
// meanwhile neither show nor act; Ctrl+C stops the printer, and the sheet is said not to
// be printed.
TEST(FoundrySlowPrinter, ShowsThePrintingAndCtrlCSaysTheSheetWasNotPrinted) {
    FaultDir dir;
    const fs::path foundry = dir.install("foundry");
    dir.install("recsheet");
    dir.copy_data_files();
    ASSERT_EQ(::mkfifo((dir.work() / "unread.prn").c_str(), 0600), 0);
    PaneRun run(dir, "RECSHEET_PRINTER=unread.prn " + foundry.string());
    reach_main_screen(run);
    const std::string design_screen = run.tmux().screen();

    run.keys({"F10", "Right", "Enter"});  // Print
    ASSERT_TRUE(run.shows("Printing the record sheet")) << run.tmux().screen();
    run.keys({"x", "y", "z", "Escape", "x"});
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(run.tmux().screen().find("xyz"), std::string::npos) << run.tmux().screen();
    EXPECT_NE(run.tmux().screen().find("MECH STAT'S"), std::string::npos) << run.tmux().screen();
    const pid_t pid = run.pid();
    run.keys({"C-c"});
    ASSERT_TRUE(run.shows("The record sheet was not printed.")) << run.tmux().screen();
    EXPECT_NE(run.tmux().screen().find("recsheet was ended by a signal (Interrupt)"),
              std::string::npos)
        << run.tmux().screen();
    run.keys({"k"});  // any key
    ASSERT_TRUE(poll([&] { return run.tmux().screen() == design_screen; }))
        << "the design did not come back as it was:\n"
        << run.tmux().screen();
    // Ctrl+C reached the pane's shell too, which then ends with foundry: foundry itself
    // goes on to Exit.
    EXPECT_EQ(::kill(pid, 0), 0);
    run.keys({"F10", "Right", "Right", "Right", "Enter"});  // Exit
    EXPECT_TRUE(poll([&] { return ::kill(pid, 0) != 0; }));
    EXPECT_EQ(run.error_output(), "");
}

// ---------------------------------------------------------------------------------------
// foundry: the terminal after Exit and after each signal that ends it.

TEST(FoundryTerminal, RestoredAfterExit) {
    FaultDir dir;
    const fs::path foundry = dir.install("foundry");
    dir.copy_data_files();
    PaneRun run(dir, foundry.string());
    reach_main_screen(run);
    EXPECT_NE(run.settings_now(), run.settings_before()) << "the forms left the terminal as it was";
    run.keys({"F10", "Right", "Right", "Right", "Enter"});  // Exit
    expect_ended(run, 0);
    EXPECT_EQ(run.error_output(), "");
}

class FoundrySignal : public testing::TestWithParam<int> {};

TEST_P(FoundrySignal, EndsTheProgramWithTheTerminalRestored) {
    const int sig = GetParam();
    FaultDir dir;
    const fs::path foundry = dir.install("foundry");
    dir.copy_data_files();
    PaneRun run(dir, foundry.string());
    ASSERT_TRUE(run.shows("CONTINUE")) << run.tmux().screen();
    run.keys({"Enter"});
    ASSERT_TRUE(run.shows("SELECT MECH WEIGHT")) << run.tmux().screen();
    ASSERT_NE(run.settings_now(), run.settings_before());
    ASSERT_EQ(::kill(run.pid(), sig), 0) << std::strerror(errno);
    expect_ended(run, 128 + sig);
}

INSTANTIATE_TEST_SUITE_P(Faults, FoundrySignal,
                         testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT),
                         [](const testing::TestParamInfo<int>& instance) {
                             return std::string(sigabbrev_np(instance.param));
                         });

// ---------------------------------------------------------------------------------------
// recsheet.

struct Ended {
    int status = -1;
    std::string error_output;
};

// Runs `argv` (found on PATH) in `dir` with standard input from /dev/null, so the printer
// does not wait for a key; RECSHEET_PRINTER is `printer` when given, else unset.
Ended run_alone(const FaultDir& dir, const std::vector<std::string>& argv,
                const std::optional<std::string>& printer) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "RECSHEET_PRINTER=", 17) != 0) environment.emplace_back(*e);
    if (printer) environment.push_back("RECSHEET_PRINTER=" + *printer);
    std::vector<char*> envp, args;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = argv;
    for (std::string& a : words) args.push_back(a.data());
    args.push_back(nullptr);

    const fs::path errors = dir.notes() / "stderr";
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addchdir_np(&actions, dir.work().c_str());
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int failed = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    Ended ended;
    int status = 0;
    if (failed != 0 || ::waitpid(pid, &status, 0) != pid) return ended;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    ended.error_output = read_file(errors);
    return ended;
}

// A whole exchange file as foundry writes it, from a freshly reset design.
std::string exchange_file() {
    foundry::DesignState design;
    foundry::reset_design(design);
    const fs::path path = fs::temp_directory_path() / ("fault-test-" + std::to_string(::getpid()));
    foundry::write_print_file(design, path);
    std::string content = read_file(path);
    fs::remove(path);
    return content;
}

// The missing, short and malformed PRINT.FIL and the unusable printer are covered by the
// round-trip test; here the file that stays because it cannot be deleted.
TEST(RecsheetFault, PrintFilThatCannotBeDeletedIsReportedAfterTheWholeSheet) {
    FaultDir dir;
    const fs::path recsheet = dir.install("recsheet");
    const std::string content = exchange_file();
    write_file(dir.work() / "PRINT.FIL", content);
    const fs::path sheet = dir.root() / "sheet.prn";

    Ended ended;
    if (::geteuid() != 0) {
        // A read-only directory keeps its files.
        fs::permissions(dir.work(), fs::perms::owner_write | fs::perms::group_write,
                        fs::perm_options::remove);
        ended = run_alone(dir, {recsheet.string()}, sheet.string());
        fs::permissions(dir.work(), fs::perms::owner_write, fs::perm_options::add);
    } else {
        // Root unlinks anything it may write, but not a mount point: PRINT.FIL bound onto
        // itself in a mount namespace of the printer's own.
        if (run_alone(dir, {"unshare", "-m", "true"}, std::nullopt).status != 0)
            GTEST_SKIP() << "running as root without mount namespaces (unshare -m)";
        ended = run_alone(dir,
                          {"unshare", "-m", "sh", "-c",
                           "mount --bind PRINT.FIL PRINT.FIL && exec \"$0\"", recsheet.string()},
                          sheet.string());
    }
    EXPECT_EQ(ended.status, 4);  // printed, but PRINT.FIL stays
    EXPECT_EQ(ended.error_output.rfind("recsheet: Path/File access error: PRINT.FIL", 0), 0u)
        << ended.error_output;
    // Run without a terminal, it waits for no key.
    EXPECT_EQ(ended.error_output.find("Hit any key"), std::string::npos) << ended.error_output;
    EXPECT_EQ(read_file(dir.work() / "PRINT.FIL"), content);
    const std::string printed = read_file(sheet);
    EXPECT_TRUE(printed.starts_with("TYPE:")) << printed;
    EXPECT_TRUE(printed.ends_with("\r\n\f\r\n")) << "the sheet is not complete";
}

// The printer's report waits for a key on a terminal, and hands the terminal back as it was.
TEST(RecsheetTerminal, ReportWaitsForAKeyAndRestoresTheTerminal) {
    FaultDir dir;
    const fs::path recsheet = dir.install("recsheet");
    PaneRun run(dir, recsheet.string(), false);
    ASSERT_TRUE(run.shows("Hit any key to return to system")) << run.tmux().screen();
    EXPECT_NE(run.tmux().screen().find("recsheet: File not found: PRINT.FIL"), std::string::npos)
        << run.tmux().screen();
    EXPECT_FALSE(run.ended(std::chrono::milliseconds(300)).has_value()) << "it did not wait";
    EXPECT_NE(run.settings_now(), run.settings_before()) << "no single-key mode for the wait";
    run.keys({"x"});
    expect_ended(run, 1);
}

}  // namespace
