// scripts/run.sh as a first run sees it: it says what it does while it builds, shows how
// far the build is, and shows a failed step's messages. The script runs from a copy of the
// source tree whose cmake is a stand-in, so the test builds nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;

// The temporary stream is closed at the end of its own statement, before the file becomes
// executable. That order matters, as Linux refuses to execute a file still open for writing.
void write_script(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
}

// root/scripts/run.sh (the real one), a setup.sh with nothing to install, build/default
// holding the real foundry and data files, and fake/cmake, whose behaviour FAKE_CMAKE
// picks: "configure" fails configuring, "build" fails building, "wait" builds once
// root/go exists.
class RunScript : public testing::Test {
  protected:
    RunScript() {
        fs::create_directories(root() / "scripts");
        fs::copy_file(test_support::source_dir() / "scripts" / "run.sh",
                      root() / "scripts" / "run.sh");
        write_script(root() / "scripts" / "setup.sh", "#!/bin/sh\nexit 0\n");
        fs::create_directories(root() / "build" / "default");
        for (const char* name :
             {"foundry", "IS.DAT", "ENGINE.DAT", "CLAN.DAT", "SPHERE.DAT", "CREDIT.CLP"})
            fs::copy_file(test_support::binary_dir() / name, root() / "build" / "default" / name);
        // A first argument of --preset means configuring, which is silent and succeeds unless
        // FAKE_CMAKE is "configure"; any other call counts as the build. Each failure writes one
        // line to stdout and one to stderr, so the tests can tell whether run.sh keeps both
        // streams. The build reports 30% first, then either fails with status 2 or polls for
        // root/go, whose full path is written into the script here.
        write_script(root() / "fake" / "cmake",
                     "#!/bin/sh\n"
                     "if [ \"$1\" = --preset ]; then\n"
                     "  [ \"$FAKE_CMAKE\" = configure ] || exit 0\n"
                     "  echo '-- Configuring incomplete, errors occurred!'\n"
                     "  echo 'CMake Error: Could not find ncurses' >&2\n"
                     "  exit 1\n"
                     "fi\n"
                     "echo '[ 30%] Building CXX object CMakeFiles/platform.dir/forms.cpp.o'\n"
                     "if [ \"$FAKE_CMAKE\" = build ]; then\n"
                     "  echo 'forms.cpp:12:5: error: expected unqualified-id' >&2\n"
                     "  echo 'make[2]: *** [forms.cpp.o] Error 1'\n"
                     "  exit 2\n"
                     "fi\n"
                     "while [ ! -e " +
                         (root() / "go").string() +
                         " ]; do sleep 0.05; done\n"
                         "echo '[100%] Built target foundry'\n");
    }
    const fs::path& root() const { return temp_.path(); }
    std::string command(const std::string& fake) const {
        return "FAKE_CMAKE=" + fake + " PATH=" + (root() / "fake").string() +
               ":$PATH FOUNDRY_WORKDIR=" + (root() / "run").string() + " " +
               (root() / "scripts" / "run.sh").string();
    }

  private:
    // Each test gets a fixture, and so a folder, of its own. A TmuxSession local to the test body
    // is destroyed before this folder is.
    test_support::TempDir temp_;
};

TEST_F(RunScript, ShowsHowFarTheBuildIsThenStartsTheProgram) {
    const test_support::TmuxSession tmux(root(), command("wait"));
    ASSERT_TRUE(tmux.wait_for("run.sh: building foundry:  30%")) << tmux.screen();
    EXPECT_NE(tmux.screen().find("run.sh: configuring the build"), std::string::npos)
        << tmux.screen();
    EXPECT_EQ(tmux.screen().find("Building CXX object"), std::string::npos)
        << "the build's own lines reach the terminal:\n"
        << tmux.screen();
    std::ofstream(root() / "go") << "";
    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.screen();
    EXPECT_TRUE(fs::exists(root() / "run" / "CREDIT.CLP"));
}

TEST_F(RunScript, AFailedStepShowsItsMessagesAndStops) {
    const struct {
        const char* fake;
        const char* shown[3];
        const char* status;
    } cases[] = {
        {"configure",
         {"-- Configuring incomplete, errors occurred!", "CMake Error: Could not find ncurses",
          "run.sh: configuring failed (exit status 1)"},
         "status 1"},
        {"build",
         {"forms.cpp:12:5: error: expected unqualified-id", "make[2]: *** [forms.cpp.o] Error 1",
          "run.sh: building foundry failed (exit status 2)"},
         "status 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fake);
        // Both streams of run.sh are joined and its input is empty, so it has no terminal here.
        // The echo after it adds the script's own exit status as the last line.
        const std::string output = test_support::run_program_output(
            {"sh", "-c", command(c.fake) + " 2>&1 </dev/null; echo status $?"});
        for (const char* line : c.shown)
            EXPECT_NE(output.find(std::string(line) + "\n"), std::string::npos) << output;
        // The script must pass on the status of the failed step: 1 from configuring, 2 from
        // building.
        EXPECT_TRUE(output.ends_with(std::string(c.status) + "\n")) << output;
        EXPECT_EQ(output.find("[ 30%]"), std::string::npos) << output;
        // Both cases share one root, so a folder left by the first would fail the second as well.
        EXPECT_FALSE(fs::exists(root() / "run")) << "the program started after a failure";
    }
}

}  // namespace
