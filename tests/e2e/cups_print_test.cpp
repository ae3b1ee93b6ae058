// The real recsheet printing through a real CUPS: a scheduler of the test's own (its
// configuration, spool and logs in a temporary folder, listening only on a socket there) with
// a printer that writes PDF files. The machine's own spooler is never asked anything.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundry/flow/print_sheet.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"
#include "support/test_support.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::read_file;

// The environment of every program the test starts: CUPS_SERVER names the private
// scheduler, so no tool falls back on the machine's; the administration tools' folders are
// on the path for a user whose path lacks them.
std::vector<std::string> environment_for(const std::string& server) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "CUPS_", 5) != 0 && std::strncmp(*e, "PATH=", 5) != 0 &&
            std::strncmp(*e, "RECSHEET_PRINTER=", 17) != 0)
            environment.emplace_back(*e);
    const char* path = std::getenv("PATH");
    environment.push_back(std::string("PATH=") + (path != nullptr ? path : "/usr/bin:/bin") +
                          ":/usr/sbin:/sbin");
    environment.push_back("CUPS_SERVER=" + server);
    return environment;
}

// The program `name` on the path that `environment` gives, or `name` itself.
std::string find_program(const std::string& name, const std::vector<std::string>& environment) {
    if (name.find('/') != std::string::npos) return name;
    for (const std::string& e : environment) {
        if (e.rfind("PATH=", 0) != 0) continue;
        std::istringstream dirs(e.substr(5));
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (!dir.empty() && ::access((fs::path(dir) / name).c_str(), X_OK) == 0)
                return (fs::path(dir) / name).string();
    }
    return name;
}

// Exec's arguments for `words`, pointing into them.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

struct Finished {
    int status = -1;     // the exit status, 128 + the signal that ended it, -1 not started
    std::string output;  // what it wrote on standard output and error
};

// Runs `argv` with standard input from /dev/null and its output into the file `log`.
Finished run(std::vector<std::string> argv, std::vector<std::string> environment,
             const fs::path& log) {
    const std::string program = find_program(argv[0], environment);
    const std::vector<char*> args = pointers_to(argv), envp = pointers_to(environment);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                       O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    const int failed =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, args.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    Finished finished;
    if (failed != 0) {
        finished.output = "cannot start " + program + ": " + std::strerror(failed);
        return finished;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    finished.output = read_file(log);
    return finished;
}

void write_text(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A CUPS scheduler of the test's own under `root`: its configuration, spool, cache, state
// and logs there, listening on nothing but the socket root/owner/cups.sock. It is stopped with
// this object, and by the parent-death signal when the test program ends any other way.
class PrivateCups {
  public:
    explicit PrivateCups(const fs::path& root)
        : root_(root), socket_(at("owner/cups.sock")), environment_(environment_for(socket_)) {
        for (const char* dir : {"conf", "spool/tmp", "cache", "state", "log", "ssl", "owner"})
            fs::create_directories(root / dir);
        // The scheduler lets whoever reaches its socket do anything, printing into files as
        // its own user included; the socket's folder lets in none but the test's user.
        fs::permissions(root / "owner", fs::perms::owner_all);
        write_text(root / "conf/cupsd.conf", "Listen " + socket_ + "\n" + R"(LogLevel info
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)");
        std::string files = "FileDevice Yes\n";
        for (const auto& [directive, name] : {std::pair{"ServerRoot", "conf"},
                                              {"RequestRoot", "spool"},
                                              {"TempDir", "spool/tmp"},
                                              {"CacheDir", "cache"},
                                              {"StateDir", "state"},
                                              {"ServerKeychain", "ssl"},
                                              {"Printcap", "state/printcap"},
                                              {"ErrorLog", "log/error_log"},
                                              {"AccessLog", "log/access_log"},
                                              {"PageLog", "log/page_log"}})
            files += std::string(directive) + " " + at(name) + "\n";
        write_text(root / "conf/cups-files.conf", files);
        start();
    }

    ~PrivateCups() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        if (!ended_within(10s)) {
            ::kill(pid_, SIGKILL);
            ended_within(10s);
        }
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty once the scheduler answers; else why it does not.
    const std::string& not_started() const { return not_started_; }
    const std::string& socket() const { return socket_; }
    const std::vector<std::string>& environment() const { return environment_; }
    std::string error_log() const { return read_file(root_ / "log/error_log"); }

    Finished tool(const std::vector<std::string>& argv) const {
        return run(argv, environment_, root_ / "log/tool");
    }

  private:
    std::string at(const char* name) const { return (root_ / name).string(); }

    void start() {
        // Everything the child needs is made before the fork.
        std::vector<std::string> argv = {
            find_program("cupsd", environment_), "-f", "-c", at("conf/cupsd.conf"), "-s",
            at("conf/cups-files.conf")};
        const std::vector<char*> args = pointers_to(argv), envp = pointers_to(environment_);
        const int out = ::open(at("log/cupsd.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent) ::_exit(1);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
            ::execve(args[0], args.data(), envp.data());
            constexpr std::string_view cannot_run = "cannot run it (not installed?)\n";
            if (::write(STDERR_FILENO, cannot_run.data(), cannot_run.size()) < 0) ::_exit(126);
            ::_exit(127);
        }
        ::close(out);
        if (pid_ < 0) {
            not_started_ = std::string("fork: ") + std::strerror(errno);
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ended_within(0s)) {
                not_started_ =
                    argv[0] + " ended at once: " + read_file(at("log/cupsd.out")) + error_log();
                return;
            }
            if (tool({"lpstat", "-h", socket_, "-r"}).output == "scheduler is running\n") return;
            std::this_thread::sleep_for(100ms);
        }
        not_started_ = argv[0] + " did not answer on " + socket_ + " within 30 s\n" + error_log();
    }

    bool ended_within(std::chrono::seconds wait) {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        for (;;) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(50ms);
        }
    }

    fs::path root_;
    std::string socket_;
    std::vector<std::string> environment_;
    pid_t pid_ = 0;
    std::string not_started_;
};

// A printer that makes PDF with CUPS's own filters (text to PDF, then PDF's page handling);
// the file device writes the result.
constexpr const char* pdf_printer_description = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PDFFILE.PPD"
*Manufacturer: "Generic"
*Product: "(PDF file)"
*ModelName: "PDF file"
*ShortNickName: "PDF file"
*NickName: "PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*cupsFilter: "application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: ""
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// PRINT.FIL as the export writes it for a fresh 55-ton design with two weapons mounted.
void write_exported_design() {
    foundry::DesignState design;
    foundry::reset_design(design);
    design.chosen.tonnage = 55;
    design.chosen.mounted_names[1] = "ER LARGE LASER    ";
    design.chosen.mounted_values[1] = {0, 12, 10, 0, 8, 15, 25, 4, 1, 0, 248, 300000, 0, 1};
    design.chosen.mounted_names[2] = "LRM 20            ";
    design.chosen.mounted_values[2] = {0, 6, 20, 0, 7, 14, 21, 5, 4, 6, 220, 250000, 0, 1};
    foundry::write_print_file(design, "PRINT.FIL");
}

// The lines of the sheet before its closing form feed.
int lines_before_form_feed(const std::string& sheet) {
    const std::string_view page = std::string_view(sheet).substr(0, sheet.rfind('\f'));
    return static_cast<int>(std::count(page.begin(), page.end(), '\n'));
}

int page_count(const std::string& pdf_info) {
    std::istringstream lines(pdf_info);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

// The pixel rows from the first to the last that holds ink on a page rendered in grey (a
// binary PGM): 0 for a blank page, -1 when the picture cannot be read.
int inked_height(const std::string& pgm) {
    std::istringstream in(pgm);
    std::string magic;
    std::size_t width = 0, height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();
    if (!in || magic != "P5" || maximum != 255) return -1;
    const auto start = static_cast<std::size_t>(in.tellg());
    if (pgm.size() < start + width * height) return -1;
    int first = -1, last = -1;
    for (std::size_t row = 0; row < height; ++row) {
        const std::string_view pixels(pgm.data() + start + row * width, width);
        if (std::any_of(pixels.begin(), pixels.end(),
                        [](char grey) { return static_cast<unsigned char>(grey) < 128; })) {
            if (first < 0) first = static_cast<int>(row);
            last = static_cast<int>(row);
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// True once the printer's job is done; false when it is still not after a minute.
bool job_completed(const PrivateCups& cups) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
        const Finished done = cups.tool({"lpstat", "-h", cups.socket(), "-W", "completed", "-o"});
        if (done.output.find("PDF-") != std::string::npos) return true;
        std::this_thread::sleep_for(200ms);
    }
    return false;
}

TEST(CupsPrint, OneSheetIsOnePageOfPdf) {
    const test_support::TempDir dir;
    const PrivateCups cups(dir.path() / "cups");
    if (!cups.not_started().empty())
        GTEST_SKIP() << "no CUPS scheduler could be started here: " << cups.not_started();
    // The printer setting is split on blanks.
    ASSERT_EQ(cups.socket().find_first_of(" \t"), std::string::npos) << cups.socket();

    const fs::path pdf = dir.path() / "sheet.pdf";
    dir.write("pdf.ppd", pdf_printer_description);
    const Finished added = cups.tool({"lpadmin", "-h", cups.socket(), "-p", "PDF", "-E", "-v",
                                      "file://" + pdf.string(), "-P", "pdf.ppd"});
    ASSERT_EQ(added.status, 0) << added.output;

    write_exported_design();
    const std::string sheet = recsheet::print_sheet(recsheet::read_print_file("PRINT.FIL"));
    std::vector<std::string> environment = cups.environment();
    environment.push_back("RECSHEET_PRINTER=|lp -h " + cups.socket() + " -d PDF");
    const Finished printed =
        run({(test_support::binary_dir() / "recsheet").string()}, environment, "recsheet.out");
    ASSERT_EQ(printed.status, 0) << printed.output;
    EXPECT_FALSE(fs::exists("PRINT.FIL"));
    ASSERT_TRUE(job_completed(cups)) << cups.error_log();

    const Finished info = cups.tool({"pdfinfo", pdf.string()});
    EXPECT_EQ(page_count(info.output), 1) << info.output;
    const Finished rendered =
        cups.tool({"pdftoppm", "-gray", "-r", "72", "-singlefile", pdf.string(), "page"});
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    // Not blank, and the ink spans every line of the sheet at the spooler's six lines to the
    // inch, 12 pixel rows a line at 72 to the inch: the whole sheet is on this page.
    const int lines = lines_before_form_feed(sheet);
    const int height = inked_height(read_file("page.pgm"));
    EXPECT_GT(height, (lines - 1) * 12) << lines << " lines";
    EXPECT_LE(height, lines * 12) << lines << " lines";
}

}  // namespace
