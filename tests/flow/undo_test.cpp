// Escape, undo and redo through the real flow on the scripted backend: Escape leaves an
// editing dialog with the design and its record untouched; undo and redo walk the changes
// after the set-up, with or without a design file, and the file follows every step.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundry/design_file/design_snapshots.hpp"
#include "foundry/design_file/replay.hpp"
#include "foundry/flow/kept_design.hpp"
#include "foundry/flow/run_program.hpp"
#include "foundry/rules/design_figures.hpp"
#include "support/blocked_save.hpp"
#include "support/file_kinds.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

namespace fs = std::filesystem;
using forms::Event;
using forms::Key;
using test_support::read_file;

const Event alt_backspace = Event::key_press(Key::Backspace, true);
const Event ctrl_r = Event::character(forms::control_character('R'));

// The design, the main screen and the file at one point of a session.
struct Moment {
    DesignState design;
    std::string screen;
    std::optional<std::string> file;
    std::vector<DesignChoice> choices;  // with a file
};

// A scripted user of the real flow, with the design kept in `file` or in no file.
struct Session {
    explicit Session(bool in_file, const std::string& name = "mech.fdy") : file(name) {
        if (!in_file) return;
        kept = std::make_unique<KeptDesign>(name);
        kept->open(design);
    }

    void build_option(char letter) { backend.character('b', true).character(letter); }
    void scroll_then_ok(Key key, int times) {
        backend.key(key, times).key(Key::Tab).key(Key::Enter);
    }
    // Credits, then 55 tons, inner sphere, standard engine and single sinks, endo steel,
    // walking 5.
    void start() {
        backend.key(Key::Enter);
        scroll_then_ok(Key::Right, 7);
        backend.click(5, 22).click(14, 43).click(20, 36);
        scroll_then_ok(Key::Right, 4);
    }
    // The dialogs open on the design's own choice: Home first, then the count.
    void ferro_armor(int half_tons) {
        build_option('a');
        backend.key(Key::Enter);
        backend.key(Key::Home);
        scroll_then_ok(Key::Right, half_tons);
    }
    void heat_sinks(int extra) {
        build_option('h');
        backend.key(Key::Home);
        scroll_then_ok(Key::Right, extra);
    }
    void jump_jets(int jets) {
        build_option('j');
        backend.key(Key::Home);
        scroll_then_ok(Key::Right, jets);
    }
    void lam_conversion() { build_option('l'); }
    // ADD of the catalog's second item (MEDIUM LASER), then EXIT.
    void add_medium_laser() {
        build_option('w');
        backend.key(Key::Enter).key(Key::Home).key(Key::Down).key(Key::Tab).key(Key::Enter);
        backend.key(Key::Tab).key(Key::Enter);
    }
    // REMOVE of the mounted list's first entry, then EXIT.
    void remove_first() {
        build_option('w');
        backend.key(Key::Tab).key(Key::Enter);
        backend.key(Key::Down).key(Key::Tab).key(Key::Enter).key(Key::Tab).key(Key::Enter);
    }
    void undo() { backend.character('u'); }
    void redo() { backend.press(ctrl_r); }
    // Exit; without a file, "Keep this design?" after changes is answered No.
    void exit_program(bool changed = true) {
        backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter);
        if (!kept && changed) backend.character('n');
    }
    // Restart, answering the question before it: No to keeping a design without a file,
    // Yes to a new design in the file.
    void restart() {
        backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);
        backend.character(kept ? 'y' : 'n');
    }
    void run() {
        EXPECT_THROW(run_program(ui, design, kept.get()), forms::ProgramExit);
        EXPECT_TRUE(backend.idle());
    }
    // Queues a look at the design and the screen as they are at this point of the script.
    void remember(Moment& moment);
    // Queues a check that the main screen, the design and the file are as remembered.
    void expect_as(const Moment& moment);

    std::string file;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
    DesignState design;
    std::unique_ptr<KeptDesign> kept;
};

void Session::remember(Moment& moment) {
    backend.then([this, &moment] {
        moment.design = design;
        moment.screen = backend.snapshot();
        if (!kept) return;
        moment.file = read_file(file);
        moment.choices = kept->choices();
    });
}

void Session::expect_as(const Moment& moment) {
    backend.then([this, &moment] {
        EXPECT_EQ(backend.snapshot(), moment.screen);
        EXPECT_TRUE(design == moment.design);
        if (!kept) return;
        EXPECT_EQ(read_file(file), *moment.file);
        EXPECT_EQ(kept->choices().size(), moment.choices.size());
    });
}

// The design a replay of `choices` gives.
DesignState replayed(const std::vector<DesignChoice>& choices) {
    DesignState design;
    replay_design_choices(design, choices);
    return design;
}

struct Undo : ::testing::TestWithParam<bool> {
    Undo() { dir.copy_data_files(); }
    bool in_file() const { return GetParam(); }
    test_support::TempDir dir;
};

INSTANTIATE_TEST_SUITE_P(InFileOrNot, Undo, ::testing::Bool(), [](const auto& instance) {
    return instance.param ? "InAFile" : "NoFile";
});

// A new session whose design has something of every kind, so that a dialog has something
// to change; `before` is remembered after those changes.
std::unique_ptr<Session> changed_session(bool in_file, Moment& before) {
    fs::remove("mech.fdy");
    auto s = std::make_unique<Session>(in_file);
    s->start();
    s->ferro_armor(15);
    s->heat_sinks(3);
    s->jump_jets(2);
    s->lam_conversion();
    s->add_medium_laser();
    s->remember(before);
    return s;
}

TEST_P(Undo, EscapeLeavesEachEditingDialogAsIfItHadNeverBeenOpened) {
    // The dialog's build option, then keys that change what it shows, before Escape.
    const struct {
        const char* name;
        char option;
        std::vector<Key> keys;
    } cases[] = {
        {"armor type", 'a', {Key::Tab}},
        {"armor tonnage", 'a', {Key::Tab, Key::Enter, Key::End}},
        {"heat sinks", 'h', {Key::Right, Key::Right}},
        // Jets down to none would take the LAM conversion off as well.
        {"jump jets", 'j', {Key::Right}},
        {"add or remove", 'w', {Key::Tab}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Moment before;
        const std::unique_ptr<Session> session = changed_session(in_file(), before);
        Session& s = *session;
        s.build_option(c.option);
        for (const Key key : c.keys) s.backend.key(key);
        s.backend.key(Key::Escape);
        s.expect_as(before);
        // Nothing was recorded, so undo takes back the ADD before it.
        s.undo();
        s.backend.then([&] { EXPECT_EQ(s.design.chosen.mounted_names[1], ""); });
        s.exit_program();
        s.run();
        EXPECT_EQ(s.backend.bells(), 0);
    }
}

// The credits and the set-up dialogs have nothing to go back to: Escape does nothing there.
TEST_P(Undo, TheSetUpIgnoresEscape) {
    Session s(in_file());
    s.backend.key(Key::Escape).key(Key::Enter);  // credits
    s.backend.key(Key::Right, 7).key(Key::Escape).key(Key::Tab).key(Key::Enter);
    s.backend.click(5, 22).click(14, 43).key(Key::Escape).click(20, 36);
    s.backend.key(Key::Right, 4).key(Key::Escape).key(Key::Tab).key(Key::Enter);
    s.exit_program(false);  // no change left
    s.run();
    EXPECT_EQ(s.design.chosen.tonnage, 55);
    EXPECT_EQ(s.design.chosen.tech_base, TechBase::InnerSphere);
    EXPECT_EQ(s.design.chosen.walk_mp, 5);
}

// The weapons lists act at once, so Escape there is EXIT: what they did stays.
TEST_P(Undo, EscapeInAWeaponsListIsExit) {
    Session s(in_file());
    s.start();
    s.build_option('w');
    s.backend.key(Key::Enter).key(Key::Home).key(Key::Down).key(Key::Tab).key(Key::Enter);
    s.backend.key(Key::Escape);
    s.build_option('w');
    s.backend.key(Key::Tab).key(Key::Enter).key(Key::Escape);  // REMOVE WEAPONS, then away
    s.backend.then([&] {
        EXPECT_NE(s.backend.find("MECH STAT'S").first, -1);
        EXPECT_EQ(s.design.chosen.mounted_names[1], "MEDIUM LASER      ");
    });
    s.undo();
    s.backend.then([&] { EXPECT_EQ(s.design.chosen.mounted_names[1], ""); });
    s.exit_program(false);  // no change left
    s.run();
}

TEST_P(Undo, TakesBackEachKindOfChange) {
    const struct {
        const char* name;
        std::function<void(Session&)> change;
    } cases[] = {
        {"armor", [](Session& s) { s.ferro_armor(4); }},
        {"standard armor, none",
         [](Session& s) {
             s.build_option('a');
             s.backend.key(Key::Tab).key(Key::Enter).key(Key::Tab).key(Key::Enter);
         }},
        {"heat sinks", [](Session& s) { s.heat_sinks(1); }},
        {"jump jets", [](Session& s) { s.jump_jets(4); }},
        // No jets take the LAM conversion off too; undo gives both back.
        {"jump jets, none", [](Session& s) { s.jump_jets(0); }},
        {"LAM conversion off", [](Session& s) { s.lam_conversion(); }},
        {"ADD", [](Session& s) { s.add_medium_laser(); }},
        {"REMOVE", [](Session& s) { s.remove_first(); }},
    };
    int key = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Moment before;
        const std::unique_ptr<Session> session = changed_session(in_file(), before);
        Session& s = *session;
        c.change(s);
        s.backend.then([&] { EXPECT_NE(s.backend.snapshot(), before.screen); });
        // Both keys undo.
        if (key++ % 2 == 0)
            s.undo();
        else
            s.backend.press(alt_backspace);
        s.expect_as(before);
        s.exit_program();
        s.run();
        EXPECT_EQ(s.backend.bells(), 0);
        if (in_file()) {
            EXPECT_TRUE(replayed(before.choices) == s.design);
            EXPECT_EQ(read_file("mech.fdy"), *before.file);
        }
    }
}

TEST_P(Undo, DownToTheSetUpAndRedoBackToTheEnd) {
    Session s(in_file());
    s.start();
    const std::vector<std::function<void()>> changes = {
        [&] { s.ferro_armor(15); },  [&] { s.heat_sinks(3); },      [&] { s.jump_jets(2); },
        [&] { s.lam_conversion(); }, [&] { s.add_medium_laser(); }, [&] { s.add_medium_laser(); },
        [&] { s.remove_first(); },
    };
    // moments[i]: after the first i changes.
    std::vector<Moment> moments(changes.size() + 1);
    s.remember(moments[0]);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        s.remember(moments[i + 1]);
    }
    for (std::size_t i = changes.size(); i-- > 0;) {
        s.undo();
        s.expect_as(moments[i]);
    }
    // Nothing left to undo: the bell, and the set-up stays.
    s.undo();
    s.backend.then([&] { EXPECT_EQ(s.backend.bells(), 1); });
    s.expect_as(moments[0]);
    for (std::size_t i = 1; i <= changes.size(); ++i) {
        s.redo();
        s.expect_as(moments[i]);
    }
    s.redo();
    s.backend.then([&] { EXPECT_EQ(s.backend.bells(), 2); });
    s.expect_as(moments.back());
    s.exit_program();
    s.run();
    if (in_file()) {
        EXPECT_TRUE(replayed(moments.back().choices) == s.design);
    }
}

TEST_P(Undo, ANewChangeEndsTheRedoList) {
    Session s(in_file());
    s.start();
    s.heat_sinks(3);
    s.jump_jets(2);
    s.undo();
    s.add_medium_laser();
    Moment end;
    s.remember(end);
    s.redo();  // the jets are gone for good
    s.backend.then([&] { EXPECT_EQ(s.backend.bells(), 1); });
    s.expect_as(end);
    s.exit_program();
    s.run();
    EXPECT_EQ(s.design.chosen.jump_mp, 0);
    EXPECT_EQ(s.design.chosen.extra_heat_sinks, 3);
    if (in_file()) {
        EXPECT_EQ(read_file("mech.fdy"),
                  "FOUNDRY DESIGN 1\n"
                  "weight 55\n"
                  "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=ENDO-STEEL\n"
                  "walk 5\n"
                  "heat-sinks 3\n"
                  "add MEDIUM LASER\n");
    }
}

// A pass that commits the design it started from is no change: not recorded, so undo goes
// back past it to the change before, and Escape keeps the redo list as well.
TEST_P(Undo, APassThatChangesNothingIsNotKept) {
    Session s(in_file());
    s.start();
    s.ferro_armor(4);
    s.heat_sinks(3);
    s.jump_jets(2);
    s.undo();
    Moment after_heat_sinks;
    s.remember(after_heat_sinks);
    s.heat_sinks(3);   // the same again
    s.jump_jets(0);    // none, as there are
    s.ferro_armor(4);  // the armor the design has
    s.build_option('h');
    s.backend.key(Key::Right).key(Key::Escape);
    s.expect_as(after_heat_sinks);
    s.redo();  // the jets undone before the passes
    s.backend.then([&] { EXPECT_EQ(s.design.chosen.jump_mp, 2); });
    s.undo();
    s.undo();
    s.backend.then([&] { EXPECT_EQ(s.design.chosen.extra_heat_sinks, 0); });
    s.exit_program();
    s.run();
    EXPECT_EQ(s.backend.bells(), 0);
}

// Each editing dialog opens on the design: OK at once, on every one of them, keeps the
// design, the screen and the file as they were, and leaves nothing for undo.
TEST_P(Undo, OkAtOnceChangesNothing) {
    Session s(in_file());
    s.start();
    s.ferro_armor(4);
    s.heat_sinks(3);
    s.jump_jets(2);
    Moment before;
    s.remember(before);
    s.build_option('a');
    s.backend.key(Key::Enter).key(Key::Enter);  // the type it has, Enter on the scroll bar
    s.build_option('h');
    s.backend.key(Key::Enter);
    s.build_option('j');
    s.backend.key(Key::Tab).key(Key::Enter);
    s.expect_as(before);
    s.undo();  // the jets, the last change made
    s.backend.then([&] {
        EXPECT_EQ(s.design.chosen.jump_mp, 0);
        EXPECT_EQ(s.design.chosen.extra_heat_sinks, 3);
    });
    s.exit_program();
    s.run();
    EXPECT_EQ(s.backend.bells(), 0);
}

// After Restart, undo works on the new design: its own set-up, its own changes.
TEST_P(Undo, AfterRestartOnTheNewDesign) {
    Session s(in_file());
    s.start();
    s.ferro_armor(10);
    s.restart();
    s.scroll_then_ok(Key::Right, 2);             // 30 tons
    s.backend.key(Key::Tab, 8).key(Key::Enter);  // the reset's choices
    s.scroll_then_ok(Key::Right, 5);             // walking 6
    s.heat_sinks(1);
    Moment before;
    s.remember(before);
    s.jump_jets(3);
    s.undo();
    s.expect_as(before);
    s.undo();
    s.undo();  // the set-up of the new design stays
    s.backend.then([&] {
        EXPECT_EQ(s.design.chosen.tonnage, 30);
        EXPECT_EQ(s.design.chosen.extra_heat_sinks, 0);
        EXPECT_EQ(design_figures(s.design).armor_tons, 0);
        EXPECT_EQ(s.backend.bells(), 1);
    });
    s.exit_program(false);  // no change left
    s.run();
}

struct UndoInAFile : ::testing::Test {
    UndoInAFile() { dir.copy_data_files(); }
    test_support::TempDir dir;
};

const std::string set_up_lines =
    "FOUNDRY DESIGN 1\n"
    "weight 55\n"
    "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=ENDO-STEEL\n"
    "walk 5\n";

// The file is the history: a reopened design undoes the changes of earlier sessions, and
// passes over the lines that changed nothing (a file may hold them); redo lives in the run.
TEST_F(UndoInAFile, UndoGoesBackThroughTheChangesTheFileHolds) {
    dir.write("mech.fdy", set_up_lines +
                              "heat-sinks 2\n"
                              "jump-jets 1\n"
                              "jump-jets 1\n"
                              "heat-sinks 2\n");
    Session s(true);
    s.undo();
    s.backend.then([&] {
        EXPECT_EQ(s.design.chosen.jump_mp, 0);
        EXPECT_EQ(read_file("mech.fdy"), set_up_lines + "heat-sinks 2\n");
    });
    s.undo();
    s.backend.then([&] { EXPECT_EQ(read_file("mech.fdy"), set_up_lines); });
    s.undo();
    s.backend.then([&] { EXPECT_EQ(s.backend.bells(), 1); });
    s.redo();
    s.redo();
    s.exit_program();
    s.run();
    EXPECT_EQ(read_file("mech.fdy"), set_up_lines + "heat-sinks 2\njump-jets 1\n");
    EXPECT_EQ(s.design.chosen.extra_heat_sinks, 2);
    EXPECT_EQ(s.design.chosen.jump_mp, 1);
}

// A long history: undo, redo and a new change after an undo, across the points where the
// design is kept along the way, give the design a replay of the file gives.
TEST_F(UndoInAFile, ALongHistoryUndoesAndRedoesAsItsReplay) {
    // Two of the points where the design is kept, and a few changes more.
    constexpr std::size_t length = 2 * DesignSnapshots::every + 22;
    std::string lines = set_up_lines;
    std::vector<std::string> changes;
    for (std::size_t i = 0; i < length; ++i)
        changes.push_back("heat-sinks " + std::to_string(1 + i % 5) + "\n");
    for (const std::string& change : changes) lines += change;
    dir.write("mech.fdy", lines);
    const auto first = [&](std::size_t count) {
        std::string text = set_up_lines;
        for (std::size_t i = 0; i < count; ++i) text += changes[i];
        return text;
    };
    const auto expect_first = [&](Session& s, std::size_t count) {
        s.backend.then([&s, &first, count] {
            SCOPED_TRACE(count);
            EXPECT_EQ(read_file("mech.fdy"), first(count));
            EXPECT_TRUE(s.design == replayed(s.kept->choices()));
        });
    };
    Session s(true);
    for (int i = 0; i < 30; ++i) s.undo();
    expect_first(s, length - 30);
    for (int i = 0; i < 10; ++i) s.redo();
    expect_first(s, length - 20);
    for (int i = 0; i < 5; ++i) s.undo();
    s.jump_jets(1);
    s.undo();
    expect_first(s, length - 25);
    s.redo();
    for (std::size_t i = 0; i < length - 24; ++i) s.undo();
    expect_first(s, 0);
    s.exit_program();
    s.run();
    EXPECT_EQ(s.backend.bells(), 0);
}

// Restart ends the history: the design before is FILE~, not an undo away.
TEST_F(UndoInAFile, RestartEndsTheHistory) {
    dir.write("mech.fdy", set_up_lines + "heat-sinks 2\n");
    Session s(true);
    s.undo();
    s.restart();
    s.scroll_then_ok(Key::Right, 7);
    s.backend.key(Key::Tab, 8).key(Key::Enter);
    s.scroll_then_ok(Key::Right, 4);
    s.redo();
    s.undo();
    s.exit_program();
    s.run();
    EXPECT_EQ(s.backend.bells(), 2);
    EXPECT_EQ(read_file("mech.fdy~"), set_up_lines);
    EXPECT_EQ(read_file("mech.fdy").substr(0, 27), "FOUNDRY DESIGN 1\nweight 55\n");
}

// An undo the file cannot take is shown; the design is undone in the program, and the
// next step saves it.
TEST_F(UndoInAFile, AFailedSaveOfAnUndoIsShownAndTriedAgain) {
    fs::create_directory("box");
    std::optional<test_support::BlockedSave> blocked;
    dir.write("box/mech.fdy", set_up_lines + "heat-sinks 2\njump-jets 1\n");
    Session s(true, "box/mech.fdy");
    s.backend.then([&] { blocked.emplace("box/mech.fdy"); });
    s.undo();
    s.backend.then([&] {
        EXPECT_NE(s.backend.find("The design could not be saved in box/mech.fdy:").first, -1)
            << s.backend.snapshot();
        blocked.reset();
    });
    s.backend.character('x');
    s.backend.then([&] {
        EXPECT_EQ(s.design.chosen.jump_mp, 0);
        EXPECT_EQ(read_file("box/mech.fdy"), set_up_lines + "heat-sinks 2\njump-jets 1\n");
    });
    s.undo();
    s.exit_program();
    s.run();
    EXPECT_EQ(read_file("box/mech.fdy"), set_up_lines);
}

// A save that fails where no form is shown (after u, Ctrl+R or a dialog) is told over the
// main screen, which already shows the design as the step left it; the file stays as it was.
TEST_F(UndoInAFile, AFailedSaveBetweenFormsIsShownOverTheMainScreen) {
    struct Case {
        const char* what;
        std::function<void(Session&)> before;  // with saves still working
        std::function<void(Session&)> step;    // whose save fails
        int heat_sinks_after;
    };
    const std::vector<Case> cases = {
        {"u", [](Session& s) { s.heat_sinks(2); }, [](Session& s) { s.undo(); }, 0},
        {"Ctrl+R",
         [](Session& s) {
             s.heat_sinks(2);
             s.undo();
         },
         [](Session& s) { s.redo(); }, 2},
        {"the heat-sink dialog", [](Session&) {}, [](Session& s) { s.heat_sinks(3); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("box");
        fs::create_directory("box");
        std::optional<test_support::BlockedSave> blocked;
        Session s(true, "box/mech.fdy");
        s.start();
        c.before(s);
        std::string before;
        s.backend.then([&] {
            blocked.emplace("box/mech.fdy");
            before = test_support::folder_snapshot("box");
        });
        c.step(s);
        s.backend.then([&] {
            EXPECT_NE(s.backend.find("The design could not be saved in box/mech.fdy:").first, -1)
                << s.backend.snapshot();
            EXPECT_NE(s.backend.find("MECH STAT'S").first, -1) << s.backend.snapshot();
            EXPECT_EQ(s.design.chosen.extra_heat_sinks, c.heat_sinks_after);
            EXPECT_EQ(test_support::folder_snapshot("box"), before);
        });
        s.backend.character('x');
        s.backend.then([&] {
            EXPECT_EQ(s.backend.find("could not be saved").first, -1) << s.backend.snapshot();
            EXPECT_NE(s.backend.find("MECH STAT'S").first, -1) << s.backend.snapshot();
            blocked.reset();
        });
        s.exit_program();
        s.backend.character('y');  // leave without the last step saved
        s.run();
    }
}

}  // namespace
}  // namespace foundry
