// Exit and Restart never throw a design away without asking: without a design file they
// offer to keep it in the first free designN.fdy; with one, Restart asks first.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "foundry/design_file/replay.hpp"
#include "foundry/flow/kept_design.hpp"
#include "foundry/flow/run_program.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

namespace fs = std::filesystem;
using forms::Key;
using test_support::read_file;

// A scripted user of the real flow, in a folder of its own with the data files.
struct Session {
    Session() { dir.copy_data_files(); }

    // Credits, 25 tons, the reset's technology, walking 2: the set-up alone.
    void set_up() {
        backend.key(Key::Enter);
        backend.key(Key::Right).key(Key::Tab).key(Key::Enter);
        backend.key(Key::Tab, 8).key(Key::Enter);
        backend.key(Key::Right).key(Key::Tab).key(Key::Enter);
    }
    // One heat sink more: a change.
    void change() {
        backend.character('b', true).character('h');
        backend.key(Key::Right).key(Key::Tab).key(Key::Enter);
    }
    // After a Restart: 25 tons, the reset's technology, walking 2, then Exit with nothing
    // to ask about.
    void set_up_again_and_exit() {
        backend.key(Key::Right).key(Key::Tab).key(Key::Enter);
        backend.key(Key::Tab, 8).key(Key::Enter);
        backend.key(Key::Right).key(Key::Tab).key(Key::Enter);
        exit_program();
    }
    void exit_program() { backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter); }
    void restart() { backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter); }
    void expect_shown(const std::string& text, bool shown = true) {
        backend.then([this, text, shown] {
            EXPECT_EQ(backend.find(text).first >= 0, shown) << text << "\n" << backend.snapshot();
        });
    }
    // Runs to the end; the farewell Exit leaves for standard error.
    std::string run(KeptDesign* kept = nullptr) {
        std::string farewell;
        try {
            run_program(ui, design, kept);
            ADD_FAILURE() << "the program did not exit";
        } catch (const forms::ProgramExit& exit) {
            farewell = exit.farewell;
        }
        EXPECT_TRUE(backend.idle());
        return farewell;
    }
    // The file holds the design as the screen showed it.
    void expect_holds_the_design(const fs::path& file, const DesignState& shown) {
        DesignState replayed;
        replay_design_file(replayed, read_file(file));
        EXPECT_TRUE(replayed == shown);
    }

    test_support::TempDir dir;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
    DesignState design;
};

struct Leaving : Session, ::testing::Test {};

// Exit after a change asks "Keep this design?": Yes (Y, or Enter, since it opens on Yes)
// keeps it in the first free designN.fdy, No leaves nothing, Escape goes back to the design.
TEST_F(Leaving, ExitWithoutAFileAsksToKeepTheDesign) {
    const struct {
        const char* what;
        std::function<void(forms::ScriptedBackend&)> answer;
        const char* kept_in;  // nullptr: nothing kept
    } cases[] = {
        {"y", [](auto& b) { b.character('y'); }, "design1.fdy"},
        {"Y", [](auto& b) { b.character('Y'); }, "design1.fdy"},
        {"Enter", [](auto& b) { b.key(Key::Enter); }, "design1.fdy"},
        {"Tab to No", [](auto& b) { b.key(Key::Tab).key(Key::Enter); }, nullptr},
        {"n", [](auto& b) { b.character('n'); }, nullptr},
        {"N", [](auto& b) { b.character('N'); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Session t;
        t.set_up();
        t.change();
        t.exit_program();
        t.expect_shown("Keep this design?");
        DesignState shown;
        t.backend.then([&] { shown = t.design; });
        c.answer(t.backend);
        const std::string farewell = t.run();
        if (c.kept_in) {
            EXPECT_EQ(farewell, std::string("the design is kept in ") + c.kept_in);
            t.expect_holds_the_design(c.kept_in, shown);
        } else {
            EXPECT_EQ(farewell, "");
            EXPECT_FALSE(fs::exists("design1.fdy"));
        }
    }
}

TEST_F(Leaving, EscapeGoesBackToTheDesign) {
    set_up();
    change();
    exit_program();
    backend.key(Key::Escape);
    expect_shown("Keep this design?", false);
    expect_shown("CONSTRUCTION COST");
    restart();
    backend.key(Key::Escape);
    expect_shown("CONSTRUCTION COST");
    backend.then([&] { EXPECT_EQ(design.chosen.extra_heat_sinks, 1); });
    exit_program();
    backend.character('n');
    EXPECT_EQ(run(), "");
    EXPECT_FALSE(fs::exists("design1.fdy"));
}

// The first free name is taken; what is there already is never written over.
TEST_F(Leaving, TheFirstFreeNameIsTaken) {
    dir.write("design1.fdy", "a design of the user's own\n");
    fs::create_directory("design2.fdy");
    set_up();
    change();
    exit_program();
    backend.character('y');
    EXPECT_EQ(run(), "the design is kept in design3.fdy");
    EXPECT_EQ(read_file("design1.fdy"), "a design of the user's own\n");
    EXPECT_TRUE(fs::is_directory("design2.fdy"));
    EXPECT_EQ(read_file("design3.fdy").rfind("FOUNDRY DESIGN 1\n", 0), 0u);
    // Nothing of the save is left beside it.
    for (const auto& entry : fs::directory_iterator("."))
        EXPECT_NE(entry.path().filename().string().rfind(".design", 0), 0u) << entry.path();
}

// Only changes after the set-up are asked about: the set-up alone, or every change undone,
// ends at once.
TEST_F(Leaving, NothingToLoseNothingAsked) {
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone);
        Session t;
        t.set_up();
        if (undone) {
            t.change();
            t.backend.character('u');
        }
        t.exit_program();
        EXPECT_EQ(t.run(), "");
        EXPECT_FALSE(fs::exists("design1.fdy"));
    }
}

// Restart asks too: Yes keeps the design, says where, then starts the new one.
TEST_F(Leaving, RestartWithoutAFileAsksToKeepTheDesign) {
    set_up();
    change();
    restart();
    DesignState shown;
    backend.then([&] { shown = design; });
    backend.character('y');
    expect_shown("The design is kept in design1.fdy.");
    expect_shown("foundry design1.fdy opens it again.");
    backend.key(Key::Enter);
    expect_shown("SELECT MECH WEIGHT");
    set_up_again_and_exit();
    EXPECT_EQ(run(), "");
    expect_holds_the_design("design1.fdy", shown);
}

// When the design cannot be written, the reason is shown and the design stays.
TEST_F(Leaving, AKeepThatFailsShowsWhyAndStays) {
    set_up();
    change();
    exit_program();
    // The working folder is gone: nothing can be made in it.
    backend.then([&] { fs::remove_all(dir.path()); });
    backend.character('y');
    expect_shown("The design could not be kept:");
    expect_shown("design1.fdy: No such file or directory");
    backend.key(Key::Enter);
    expect_shown("CONSTRUCTION COST");
    exit_program();
    backend.character('n');
    EXPECT_EQ(run(), "");
    fs::create_directory(dir.path());
}

// With a design file Restart asks before the new design: No stays on the design, Yes starts
// the new one, and FILE~ gets the design it replaces.
TEST_F(Leaving, RestartWithAFileAsksFirst) {
    KeptDesign kept("mech.fdy");
    kept.open(design);
    set_up();
    change();
    restart();
    expect_shown("Start a new design? The design in mech.fdy is then kept as mech.fdy~.");
    backend.character('n');
    expect_shown("CONSTRUCTION COST");
    restart();
    backend.key(Key::Escape);
    expect_shown("CONSTRUCTION COST");
    restart();
    backend.character('y');
    expect_shown("SELECT MECH WEIGHT");
    set_up_again_and_exit();
    EXPECT_EQ(run(&kept), "");
    EXPECT_NE(read_file("mech.fdy~").find("heat-sinks 1\n"), std::string::npos);
    EXPECT_EQ(read_file("mech.fdy").find("heat-sinks"), std::string::npos);
}

}  // namespace
}  // namespace foundry
