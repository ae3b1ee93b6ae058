// The real foundry on terminals smaller than its screen, under tmux: the same keys build
// the same design at 80 x 25, at the 80 x 23 of a tmux pane in a standard window, at kitty's
// first 71 x 20, at 60 x 18 and at the smallest size that works.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.hpp"
#include "support/tmux_session.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::TmuxSession;

struct Size {
    int cols;
    int rows;
};

// One group of keys; `saves` when the group ends with a change the design file records.
struct Keys {
    std::vector<std::string> keys;
    bool saves = false;
};

// Credits, 55 tons, Inner Sphere with an XL engine and single heat sinks, walking 5; then
// ferro-fibrous armor, heat sinks, jump jets (and a jump-jet dialog left by Escape), the LAM
// conversion, two weapons added and one removed, undo and redo.
const std::vector<Keys> design_keys = {
    {{"Enter"}},
    {{"Right", "Right", "Right", "Right", "Right", "Right", "Right", "Tab", "Enter"}},
    {{"Enter", "Tab", "Tab", "Tab", "Tab", "Tab", "Enter"}},
    {{"Tab", "Tab", "Tab", "Enter"}},
    {{"Right", "Right", "Right", "Right", "Tab", "Enter"}, true},
    {{"M-b", "a"}},
    {{"Enter"}},
    {{"End", "End", "Tab", "Enter"}, true},
    {{"M-b", "h"}},
    {{"Right", "Right", "Right", "Tab", "Enter"}, true},
    {{"M-b", "j"}},
    {{"Right", "Right"}},
    {{"Escape"}},
    {{"M-b", "j"}},
    {{"End", "Tab", "Enter"}, true},
    {{"M-b", "l"}, true},
    {{"M-b", "w"}},
    {{"Enter"}},
    {{"Down", "Tab", "Enter"}, true},
    {{"BTab", "Down", "Down", "Down", "Tab", "Enter"}, true},
    {{"Escape"}},
    {{"M-b", "w"}},
    {{"Tab", "Enter"}},
    {{"Down", "Tab", "Enter"}, true},
    {{"Tab", "Enter"}},
    {{"u"}, true},
    {{"C-r"}, true},
};

bool eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The design file the keys make on a terminal of `size`; empty when a step timed out.
std::string design_made_at(const Size& size) {
    test_support::TempDir dir;
    dir.copy_data_files();
    const fs::path file = dir.path() / "mech.fdy";
    const TmuxSession tmux(dir.path(),
                           "'" + (test_support::binary_dir() / "foundry").string() +
                               "' mech.fdy; echo foundry ended $?; sleep 600",
                           size.cols, size.rows);
    const auto design = [&] {
        return fs::exists(file) ? test_support::read_file(file) : std::string();
    };
    if (!tmux.wait_for("CONTINUE")) {
        ADD_FAILURE() << tmux.screen();
        return {};
    }
    for (const Keys& group : design_keys) {
        const std::string before = design();
        tmux.keys(group.keys);
        // Escape alone, not Alt with the next key; a form shown before its keys come.
        if (!group.saves) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (group.saves && !eventually([&] { return design() != before; })) {
            ADD_FAILURE() << "no change after " << testing::PrintToString(group.keys) << "\n"
                          << tmux.screen();
            return {};
        }
    }
    tmux.keys({"F10", "Right", "Right", "Right", "Enter"});
    if (!tmux.wait_for("foundry ended 0")) {
        ADD_FAILURE() << tmux.screen();
        return {};
    }
    return design();
}

TEST(SmallTerminal, TheSameKeysMakeTheSameDesignAtEverySize) {
    const std::string full = design_made_at({80, 25});
    ASSERT_NE(full, "");
    // Every step is in the file: the set-up, armor, heat sinks, jump jets (the dialog left
    // by Escape changes nothing), the conversion, two added, one removed.
    EXPECT_NE(full.find("jump-jets 5"), std::string::npos) << full;
    EXPECT_NE(full.find("lam-conversion"), std::string::npos) << full;
    // A tmux pane in a standard window, kitty's first window, smaller, the smallest.
    for (const Size size : {Size{80, 23}, Size{71, 20}, Size{60, 18}, Size{40, 12}}) {
        SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows));
        EXPECT_EQ(design_made_at(size), full);
    }
}

}  // namespace
