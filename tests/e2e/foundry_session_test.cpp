// The real foundry in a terminal of 80 by 25 under tmux: set-up dialogs by keys, the main
// screen, Print through the real recsheet, and Exit back to the shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "support/test_support.hpp"

namespace {

class Tmux {
  public:
    Tmux() : socket_("foundry-session-" + std::to_string(::getpid())) {}
    ~Tmux() { command("kill-server"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    int command(const std::string& args) const {
        return std::system(("tmux -L " + socket_ + " " + args + " >/dev/null 2>&1").c_str());
    }
    std::string capture() const {
        std::string text;
        FILE* pipe = ::popen(("tmux -L " + socket_ + " capture-pane -p -t main").c_str(), "r");
        if (pipe == nullptr) return text;
        std::array<char, 4096> buffer{};
        std::size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), n);
        ::pclose(pipe);
        return text;
    }
    void keys(const std::string& keys) const { command("send-keys -t main " + keys); }
    // Waits until the screen shows `text`; false after the timeout.
    bool wait_for(const std::string& text, int seconds = 15) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (capture().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

  private:
    std::string socket_;
};

bool wait_for_file(const std::filesystem::path& path, int seconds = 15) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0 &&
            !std::filesystem::exists(path.parent_path() / "PRINT.FIL"))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(FoundrySession, DesignPrintAndExitInATerminal) {
    const auto foundry = test_support::binary_dir() / "foundry";
    ASSERT_TRUE(std::filesystem::exists(foundry));
    ASSERT_TRUE(std::filesystem::exists(test_support::binary_dir() / "recsheet"));
    test_support::TempDir dir;
    dir.copy_data_files();
    const auto sheet = dir.path() / "sheet.prn";
    Tmux tmux;
    ASSERT_EQ(tmux.command("new-session -d -s main -x 80 -y 25 -c " + dir.path().string() +
                           " \"env RECSHEET_PRINTER=" + sheet.string() + " " + foundry.string() +
                           "; echo foundry ended $?; sleep 60\""),
              0);

    ASSERT_TRUE(tmux.wait_for("CONTINUE")) << tmux.capture();
    tmux.keys("Enter");
    ASSERT_TRUE(tmux.wait_for("SELECT MECH WEIGHT")) << tmux.capture();
    tmux.keys("Right Right Right Right Right Right");
    ASSERT_TRUE(tmux.wait_for(" 50 ")) << tmux.capture();
    tmux.keys("Tab Enter");
    ASSERT_TRUE(tmux.wait_for("MAKE SELECTIONS")) << tmux.capture();
    tmux.keys("Tab Tab Tab Tab Tab Tab Tab Tab Enter");
    ASSERT_TRUE(tmux.wait_for("WALK SPEED")) << tmux.capture();
    tmux.keys("Right Right Right");
    ASSERT_TRUE(tmux.wait_for(" 4 ")) << tmux.capture();
    tmux.keys("Tab Enter");
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.capture();
    ASSERT_TRUE(tmux.wait_for("CONSTRUCTION COST")) << tmux.capture();

    // Clan 50 tons, XL engine of rating 200, endo steel: 50 - 2.5 - 2 - 3 - 4.25 tons and
    // 51 - 7 - 2 - 4 slots are left.
    const std::string screen = tmux.capture();
    EXPECT_NE(screen.find("TYPE:  CLAN"), std::string::npos) << screen;
    EXPECT_NE(screen.find("ENGINE:  XL  200             4.25"), std::string::npos) << screen;
    EXPECT_NE(screen.find("TONNAGE REMAINING             38.25"), std::string::npos) << screen;
    EXPECT_NE(screen.find("CRITICALS REMAINING  38"), std::string::npos) << screen;

    tmux.keys("F10 Right Enter");  // Print
    ASSERT_TRUE(wait_for_file(sheet)) << tmux.capture();
    ASSERT_TRUE(tmux.wait_for("MECH STAT'S")) << tmux.capture();
    const std::string printed = test_support::read_file(sheet);
    EXPECT_NE(printed.find("TYPE:CLAN"), std::string::npos) << printed;
    EXPECT_NE(printed.find("TONNAGE:          50 TONS"), std::string::npos) << printed;

    tmux.keys("F10 Right Right Right Enter");  // Exit
    ASSERT_TRUE(tmux.wait_for("foundry ended 0")) << tmux.capture();
    EXPECT_EQ(tmux.capture().find("MECH STAT'S"), std::string::npos) << "the forms are still shown";
}

}  // namespace
