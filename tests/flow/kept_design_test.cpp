// foundry FILE on the scripted backend: what the dialogs commit is recorded in the file,
// which reopens to the same design and the same main screen.
#include "foundry/flow/kept_design.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundry/design_file/replay.hpp"
#include "foundry/flow/run_program.hpp"
#include "foundry/rules/design_figures.hpp"
#include "platform/fatal_error.hpp"
#include "support/blocked_save.hpp"
#include "support/file_kinds.hpp"
#include "support/other_user.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

namespace fs = std::filesystem;
using forms::Key;
using test_support::read_file;

// A scripted user of the real flow with the design kept in mech.fdy.
struct Session {
    // Opening the file in the constructor body replays what it holds into design before any key is
    // scripted, so a test can ask kept.restored() at once and script the matching start: a new
    // design begins with the credits and the set-up, a restored one at the main screen.
    explicit Session(const std::string& file = "mech.fdy") : kept(file) { kept.open(design); }

    // The letter picks the dialog that opens. As the recorded lines show, 'a' leads to armor, 'h'
    // to heat-sinks, 'j' to jump-jets, 'l' to lam-conversion and 'w' to the choice between adding
    // and removing weapons.
    void build_option(char letter) { backend.character('b', true).character(letter); }
    // Moves the dialog's scroll, then leaves it with Tab and commits with Enter. The scroll counts
    // from its own start: seven steps right give 55 tons and two give 30, so weight starts at 20
    // and moves by 5, while speed starts at 1 and moves by 1.
    void scroll_then_ok(Key key, int times) {
        backend.key(key, times).key(Key::Tab).key(Key::Enter);
    }
    // 55 tons, inner sphere, standard engine and single sinks, endo steel, walking 5.
    void set_up() {
        // 20 + 7 * 5 = 55 tons.
        scroll_then_ok(Key::Right, 7);
        // These are screen positions, so they depend on the technology dialog's layout. No key
        // stands between them and the speed scroll, so the clicks alone must carry the flow on to
        // the speed dialog.
        backend.click(5, 22).click(14, 43).click(20, 36);
        // 1 + 4 = walking 5. Committing the speed is also what first saves a new design; until
        // then nothing is written.
        scroll_then_ok(Key::Right, 4);
    }
    // Exit is the entry after Restart, which the tests reach with two steps right instead of
    // three. While a save has failed, a question follows, and the test must script its answer
    // after this call.
    void exit_program() { backend.key(Key::F10).key(Key::Right, 3).key(Key::Enter); }
    // Plays the script, which must be queued in full beforehand and end by leaving the program,
    // because run_program is left here through ProgramExit. The idle check catches a dialog that
    // took fewer events than the test meant for it. Callbacks queued with then() run inside this
    // call, so what they capture by reference must still be alive.
    void run() {
        EXPECT_THROW(run_program(ui, design, &kept), forms::ProgramExit);
        EXPECT_TRUE(backend.idle());
    }

    // Declared before ui, which is built on it: members are constructed in the order they are
    // declared.
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
    DesignState design;
    // Holds the file's lock for as long as the session lives. Tests that open the same file again,
    // or that look for a leftover lock file, therefore put the session in a block of its own.
    KeptDesign kept;
};

// What the file holds after set_up(): the format's first line, then one line for each committed
// dialog. Later choices are added below these lines, so the tests build their expected files by
// appending to this string, and also write it out as a finished design to restore.
const std::string set_up_lines =
    "FOUNDRY DESIGN 1\n"
    "weight 55\n"
    "technology base=SPHERE engine=STANDARD sinks=SINGLE structure=ENDO-STEEL\n"
    "walk 5\n";

// GoogleTest builds a new fixture for each test, so a design saved by one test is not restored by
// the next.
struct KeptDesignFlow : ::testing::Test {
    KeptDesignFlow() { dir.copy_data_files(); }
    test_support::TempDir dir;
};

// Two sessions use one file in turn. The first makes a design through the dialogs; the second must
// start from the file alone, show the same screen, hold an equal design and leave the bytes as
// they were.
TEST_F(KeptDesignFlow, EveryChoiceIsSavedAndTheFileReopensTheSameDesign) {
    // Both are declared outside the block because they are compared after the first session has
    // ended and given up its lock.
    std::string main_screen;
    DesignState made;
    {
        Session first;
        EXPECT_FALSE(first.kept.restored());
        first.backend.key(Key::Enter);  // credits
        first.set_up();
        // Runs at this point of the script, before the first armor dialog, so it shows that the
        // set-up was already on disk by then and not written at exit.
        first.backend.then([] { EXPECT_EQ(read_file("mech.fdy"), set_up_lines); });
        first.build_option('a');
        first.backend.key(Key::Enter);           // ferro-fibrous
        first.scroll_then_ok(Key::PageDown, 3);  // 15 half tons
        first.build_option('a');
        first.backend.key(Key::Tab).key(Key::Enter);  // standard
        // Home reaches zero wherever the scroll starts, which a count of steps would not.
        first.scroll_then_ok(Key::Home, 1);           // no armor
        first.build_option('h');
        first.scroll_then_ok(Key::Right, 3);
        first.build_option('j');
        first.scroll_then_ok(Key::Right, 2);
        first.build_option('l');
        first.build_option('w');
        first.backend.key(Key::Enter);  // ADD WEAPONS
        // MEDIUM LASER twice, then EXIT.
        first.backend.key(Key::Home).key(Key::Down).key(Key::Tab).key(Key::Enter, 2);
        first.backend.key(Key::Tab).key(Key::Enter);
        first.build_option('w');
        first.backend.key(Key::Tab).key(Key::Enter);  // REMOVE WEAPONS
        // The first entry, REMOVE, EXIT.
        first.backend.key(Key::Down).key(Key::Tab).key(Key::Enter).key(Key::Tab).key(Key::Enter);
        // Taken before F10 opens the menu, so that it can match the first screen of the reopened
        // session.
        first.backend.then([&] { main_screen = first.backend.snapshot(); });
        first.exit_program();
        first.run();
        made = first.design;
    }
    // The file is a record of choices in order, not a summary of the result: the second armor line
    // does not replace the first, and the removed laser keeps its add line.
    EXPECT_EQ(read_file("mech.fdy"), set_up_lines +
                                         "armor FERRO-FIBROUS half-tons=15\n"
                                         "armor STANDARD half-tons=0\n"
                                         "heat-sinks 3\n"
                                         "jump-jets 2\n"
                                         "lam-conversion\n"
                                         "add MEDIUM LASER\n"
                                         "add MEDIUM LASER\n"
                                         "remove 1 MEDIUM LASER\n");
    // 5.5 is a tenth of the 55 tons chosen in the set-up.
    EXPECT_EQ(design_figures(made).part(FixedPart::LamConversion).tons, 5.5f);
    // Mounted items count from 1, and names are padded to 18 characters. Two lasers were added and
    // the first removed, so the other moved up into slot 1 and slot 2 is empty.
    EXPECT_EQ(made.chosen.mounted_names[1], "MEDIUM LASER      ");
    EXPECT_EQ(made.chosen.mounted_names[2], "");

    const std::string saved = read_file("mech.fdy");
    Session reopened;
    // Fatal on purpose: a session that was not restored would begin with the credits, and the
    // script below would send its keys to the wrong screens.
    ASSERT_TRUE(reopened.kept.restored());
    // No credits and no set-up: the main screen at once.
    reopened.backend.then([&] { EXPECT_EQ(reopened.backend.snapshot(), main_screen); });
    reopened.exit_program();
    reopened.run();
    EXPECT_TRUE(reopened.design == made);
    // Reopening and leaving without a change must not alter the file.
    EXPECT_EQ(read_file("mech.fdy"), saved);
}

// Each dialog's committed choice is recorded as it is, and the record replays to the design
// the screens made; without its last choice, to the design before it.
TEST_F(KeptDesignFlow, TheRecordHoldsEachCommittedChoiceAndReplaysToTheDesign) {
    Session session;
    session.backend.key(Key::Enter);  // credits
    session.set_up();
    session.build_option('a');
    session.backend.key(Key::Tab).key(Key::Enter);  // standard
    session.scroll_then_ok(Key::Right, 4);          // 4 half tons
    session.build_option('h');
    session.scroll_then_ok(Key::Right, 1);
    session.build_option('j');
    session.scroll_then_ok(Key::Right, 2);
    session.build_option('l');
    // The choice is a toggle and is recorded each time, so the two lines cancel out only when both
    // are replayed. Dropping one as a duplicate would leave the conversion fitted.
    session.build_option('l');  // fitted, then off again
    session.build_option('w');
    session.backend.key(Key::Enter);  // ADD WEAPONS: the first three catalog items
    // Home selects the first item. After each Enter the focus is on the button, so BackTab goes
    // back to the list, and Home followed by no, one or two steps down picks the small, medium and
    // large laser.
    session.backend.key(Key::Home).key(Key::Tab).key(Key::Enter);
    session.backend.key(Key::BackTab).key(Key::Home).key(Key::Down).key(Key::Tab).key(Key::Enter);
    session.backend.key(Key::BackTab).key(Key::Home).key(Key::Down, 2).key(Key::Tab);
    session.backend.key(Key::Enter).key(Key::Tab).key(Key::Enter);
    session.build_option('w');
    session.backend.key(Key::Tab).key(Key::Enter);  // REMOVE WEAPONS: the second entry
    // In this list one step down reaches the first entry, as the test above uses it, so two steps
    // reach the second, the medium laser.
    session.backend.key(Key::Down, 2).key(Key::Tab).key(Key::Enter).key(Key::Tab).key(Key::Enter);
    DesignState before_removal;
    // Runs just after the removal is committed, when the last recorded choice is the removal
    // itself. Replaying the rest into an empty design gives the state before it. The assertion
    // guards end() - 1 against an empty record; on failure it leaves the callback, not the test.
    session.backend.then([&] {
        const std::vector<DesignChoice>& choices = session.kept.choices();
        ASSERT_FALSE(choices.empty());
        replay_design_choices(before_removal,
                              std::vector<DesignChoice>(choices.begin(), choices.end() - 1));
    });
    session.exit_program();
    session.run();

    std::vector<std::string> recorded;
    for (const DesignChoice& choice : session.kept.choices())
        recorded.push_back(choice_text(choice));
    // An add line names the item, while a remove line gives its place in the list as well, since
    // the same item may be mounted more than once.
    EXPECT_EQ(recorded, (std::vector<std::string>{
                            "weight 55",
                            "technology base=SPHERE engine=STANDARD sinks=SINGLE "
                            "structure=ENDO-STEEL",
                            "walk 5",
                            "armor STANDARD half-tons=4",
                            "heat-sinks 1",
                            "jump-jets 2",
                            "lam-conversion",
                            "lam-conversion",
                            "add SMALL LASER",
                            "add MEDIUM LASER",
                            "add LARGE LASER",
                            "remove 2 MEDIUM LASER",
                        }));

    DesignState replayed;
    // Replaying into a default design, with neither file nor dialogs, must give a design equal to
    // the one the screens made.
    replay_design_choices(replayed, session.kept.choices());
    EXPECT_TRUE(replayed == session.design);
    // Removing entry 2 moved the large laser up from slot 3, where the earlier state still has it.
    EXPECT_EQ(session.design.chosen.mounted_names[2], "LARGE LASER       ");

    EXPECT_EQ(before_removal.chosen.mounted_names[2], "MEDIUM LASER      ");
    EXPECT_EQ(before_removal.chosen.mounted_names[3], "LARGE LASER       ");
    // Taking off the medium laser frees one ton.
    EXPECT_EQ(design_figures(before_removal).tons_left + 1,
              design_figures(session.design).tons_left);
}

TEST_F(KeptDesignFlow, RestartReplacesTheFileOnceTheSpeedIsCommittedAndKeepsABackup) {
    // The extra heat-sink line tells the old design from anything the new one could have written
    // by this point.
    const std::string previous = set_up_lines + "heat-sinks 2\n";
    dir.write("mech.fdy", previous);
    Session session;
    ASSERT_TRUE(session.kept.restored());
    session.backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);  // Restart
    session.backend.character('y');                                    // a new design
    session.scroll_then_ok(Key::Right, 2);                             // 30 tons
    session.backend.key(Key::Tab, 8).key(Key::Enter);                  // the reset's choices
    // Weight and technology are committed by now, but the new design has no speed yet, so the old
    // file must stand untouched and without a backup.
    session.backend.then([&] {
        EXPECT_EQ(read_file("mech.fdy"), previous);
        EXPECT_FALSE(fs::exists("mech.fdy~"));
    });
    // 1 + 5 = walking 6. This commit makes the first save of the new design, and with it the
    // backup.
    session.scroll_then_ok(Key::Right, 5);  // walking 6
    session.backend.then([&] {
        EXPECT_EQ(read_file("mech.fdy"),
                  "FOUNDRY DESIGN 1\n"
                  "weight 30\n"
                  "technology base=CLAN engine=XL sinks=DOUBLE structure=ENDO-STEEL\n"
                  "walk 6\n");
        EXPECT_EQ(read_file("mech.fdy~"), previous);
    });
    // A second save of the new design. If each save made a backup, this one would overwrite the
    // old design with the new design's first state.
    session.build_option('h');
    session.scroll_then_ok(Key::Right, 1);
    session.exit_program();
    session.run();
    // One backup: the design Restart replaced, not every state of the new one.
    EXPECT_EQ(read_file("mech.fdy~"), previous);
    EXPECT_EQ(read_file("mech.fdy"),
              "FOUNDRY DESIGN 1\n"
              "weight 30\n"
              "technology base=CLAN engine=XL sinks=DOUBLE "
              "structure=ENDO-STEEL\n"
              "walk 6\n"
              "heat-sinks 1\n");
}

// The message form wraps its lines: the words of `text`, one after the other on the screen.
bool shows_in_order(const std::string& screen, const std::string& text) {
    // Searches for each word from where the one before it was found, so line breaks and padding
    // between words do not matter. A word that is itself split over two lines is not found, and an
    // empty text counts as shown.
    std::size_t at = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        at = screen.find(text.substr(start, end - start), at);
        if (at == std::string::npos) return false;
        // Steps over the space. After the last word this is one past the size of the text, which
        // ends the loop.
        start = end + 1;
    }
    return true;
}

// FILE~ is written only under its own lock: where another foundry keeps it, or its lock
// cannot be taken, Restart says why and the file keeps the design it would have replaced.
TEST_F(KeptDesignFlow, RestartKeepsTheBackupOnlyWhereNoOtherFoundryKeepsIt) {
    struct Case {
        const char* what;
        // A shared_ptr<void> can own any type and still destroys it correctly, so one case can
        // return a live KeptDesign that holds the lock while the others return null.
        std::function<std::shared_ptr<void>()> make;  // what stands in the way, while it lives
        std::string reason;                           // empty: the backup is written
    };
    const std::vector<Case> cases = {
        {"no one keeps FILE~", [] { return nullptr; }, ""},
        {"another foundry keeps FILE~",
         [] { return std::make_shared<KeptDesign>("designs/mech.fdy~"); },
         "designs/mech.fdy~ is open in another foundry"},
        {"FILE~'s lock file is a link",
         [] {
             // The link points at nothing, yet it must be refused for being a link and not
             // followed to create a file elsewhere.
             fs::create_symlink("elsewhere", "designs/.mech.fdy~.lock");
             return nullptr;
         },
         "designs/mech.fdy~: the lock file designs/.mech.fdy~.lock cannot be opened (not a "
         "regular file: a symbolic link)"},
    };
    const std::string previous = set_up_lines + "heat-sinks 2\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("designs");
        fs::create_directory("designs");
        dir.write("designs/mech.fdy", previous);
        dir.write("designs/mech.fdy~", "FOUNDRY DESIGN 1\n");
        // Declared before the session, so the other holder is in place before Restart and is
        // released only after the session has gone.
        const std::shared_ptr<void> obstacle = c.make();
        Session session("designs/mech.fdy");
        std::string before;
        // Taken inside the script, once the session's own lock file is in the folder. The later
        // comparison then shows just what the refused save did.
        session.backend.then([&] { before = test_support::folder_snapshot("designs"); });
        session.backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);  // Restart
        session.backend.character('y');                                    // a new design
        session.scroll_then_ok(Key::Right, 2);                             // 30 tons
        session.backend.key(Key::Tab, 8).key(Key::Enter);                  // the reset's choices
        session.scroll_then_ok(Key::Right, 5);                             // walking 6: saved
        session.backend.then([&] {
            const std::string screen = session.backend.snapshot();
            // An empty reason marks the case where the backup can be written: both files change
            // and no message appears. Otherwise the whole save is refused, since writing the new
            // design without a backup would lose the old one.
            if (c.reason.empty()) {
                EXPECT_EQ(read_file("designs/mech.fdy~"), previous);
                EXPECT_NE(read_file("designs/mech.fdy"), previous);
                EXPECT_EQ(screen.find("could not be saved"), std::string::npos) << screen;
                return;
            }
            EXPECT_EQ(test_support::folder_snapshot("designs"), before);
            EXPECT_NE(screen.find("The design could not be saved in designs/mech.fdy:"),
                      std::string::npos)
                << screen;
            EXPECT_TRUE(shows_in_order(screen, c.reason)) << screen;
        });
        // The key puts the failure message away. Without a message it would be an extra event for
        // the main screen, so it is scripted only where a failure is expected.
        if (!c.reason.empty()) session.backend.character('x');
        session.exit_program();
        if (!c.reason.empty()) session.backend.character('y');  // leave without the new design
        session.run();
        if (c.reason.empty())
            EXPECT_FALSE(fs::exists("designs/.mech.fdy~.lock")) << "the backup's lock file stayed";
        else
            EXPECT_EQ(read_file("designs/mech.fdy"), previous);
    }
}

// The folder is opened once, at the start: a path that names another folder meanwhile
// redirects no save, and leaves nothing behind in either folder.
TEST_F(KeptDesignFlow, EverySaveStaysInTheFolderOpenedAtTheStart) {
    struct Case {
        const char* what;
        // Runs in the middle of the session, after the file was opened and before its first save.
        std::function<void()> swap;
        const char* other_now;  // where the other folder is after the swap
    };
    const std::vector<Case> cases = {
        {"the folder swapped for a link to another",
         [] {
             // The session's own folder lives on as d.real in both cases, while the path
             // d/mech.fdy now leads into the other folder.
             fs::rename("d", "d.real");
             fs::create_symlink("e", "d");
         },
         "e"},
        {"the folder swapped for another",
         [] {
             fs::rename("d", "d.real");
             fs::rename("e", "d");
         },
         "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all does not follow links, so a d left as a link by the case before is itself
        // removed, not what it points at.
        for (const char* left : {"d", "d.real", "e"}) fs::remove_all(left);
        fs::create_directory("d");
        fs::create_directory("e");
        // Has the design's own file name, so a save that went by the path again would overwrite it
        // and show up in the snapshot.
        dir.write("e/mech.fdy", "someone else's");
        const std::string other = test_support::folder_snapshot("e");
        {
            Session session("d/mech.fdy");
            // The steps of set_up() are spelled out so that the swap falls between the technology
            // and the speed, just ahead of the first save.
            session.backend.key(Key::Enter);
            session.scroll_then_ok(Key::Right, 7);
            session.backend.click(5, 22).click(14, 43).click(20, 36);
            session.backend.then(c.swap);
            session.scroll_then_ok(Key::Right, 4);  // the first save
            session.build_option('j');
            session.scroll_then_ok(Key::Right, 1);
            session.backend.then([&] {
                EXPECT_EQ(read_file("d.real/mech.fdy"), set_up_lines + "jump-jets 1\n");
                EXPECT_EQ(test_support::folder_snapshot(c.other_now), other);
            });
            session.exit_program();
            session.run();
        }
        // Checked again after the session has ended, because giving up the lock removes a file too
        // and must do so in the original folder.
        EXPECT_EQ(test_support::folder_snapshot(c.other_now), other);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("d.real"))
            names.push_back(entry.path().filename());
        EXPECT_EQ(names, std::vector<std::string>{"mech.fdy"}) << "a temporary or the lock stayed";
    }
}

TEST_F(KeptDesignFlow, TheFileNameInTheMessageIsShownSafely) {
    // The name holds an escape sequence that terminals take as a command to set the window title.
    // The message must show its control characters as printable text, \x1b and \x07, instead of
    // sending them to the terminal.
    const std::string folder = "b\x1b]0;T\a";
    fs::create_directory(folder);
    std::optional<test_support::BlockedSave> blocked;
    Session session(folder + "/mech.fdy");
    session.backend.key(Key::Enter);
    session.scroll_then_ok(Key::Right, 7);
    session.backend.click(5, 22).click(14, 43).click(20, 36);
    // Blocked only now, because a name that cannot be saved to is refused when the session opens
    // it.
    session.backend.then([&] { blocked.emplace(folder + "/mech.fdy"); });
    session.scroll_then_ok(Key::Right, 4);
    session.backend.then([&] {
        const std::string screen = session.backend.snapshot();
        EXPECT_NE(screen.find("saved in b\\x1b]0;T\\x07/mech.fdy:"), std::string::npos) << screen;
        // Lifting the block saves nothing by itself. The design is still unsaved at exit, so the
        // question is still asked.
        blocked.reset();
    });
    session.backend.character('x');
    session.exit_program();
    // The save failed, so Exit asks first.
    session.backend.character('y');
    session.run();
}

TEST_F(KeptDesignFlow, AFailedSaveIsShownKeepsTheDesignAndIsTriedAgainAtTheNextChange) {
    fs::create_directory("box");
    std::optional<test_support::BlockedSave> blocked;
    Session session("box/mech.fdy");
    session.backend.key(Key::Enter);
    session.scroll_then_ok(Key::Right, 7);
    session.backend.click(5, 22).click(14, 43).click(20, 36);
    // The name is taken while the speed is chosen: the first save cannot be written.
    session.backend.then([&] { blocked.emplace("box/mech.fdy"); });
    session.scroll_then_ok(Key::Right, 4);
    session.backend.then([&] {
        const std::string screen = session.backend.snapshot();
        EXPECT_NE(screen.find("The design could not be saved in box/mech.fdy:"), std::string::npos)
            << screen;
        EXPECT_NE(screen.find("Is a directory"), std::string::npos) << screen;
        blocked.reset();
    });
    session.backend.character('x');  // any key: back to the design
    // The failure costs nothing but the file: the committed speed is still in the design, and
    // nothing stands at the file's name.
    session.backend.then([&] {
        EXPECT_NE(session.backend.snapshot().find("MECH STAT'S"), std::string::npos);
        EXPECT_EQ(session.design.chosen.walk_mp, 5);
        EXPECT_FALSE(fs::exists("box/mech.fdy"));
    });
    // The next change writes the whole record, not just its own line, so the set-up that could not
    // be saved reaches the file together with the jump jet. Exit then needs no answer.
    session.build_option('j');
    session.scroll_then_ok(Key::Right, 1);
    session.exit_program();
    session.run();
    EXPECT_EQ(read_file("box/mech.fdy"), set_up_lines + "jump-jets 1\n");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("box"))
        names.push_back(entry.path().filename());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // The lock of the running program, and no temporary file left.
    EXPECT_EQ(names, (std::vector<std::string>{".mech.fdy.lock", "mech.fdy"}));
}

TEST_F(KeptDesignFlow, AfterAFailedSaveExitAndRestartAskFirst) {
    const std::string question = "The design could not be saved: leave anyway?";
    fs::create_directory("box");
    std::optional<test_support::BlockedSave> blocked;
    Session session("box/mech.fdy");
    session.backend.key(Key::Enter);
    session.set_up();
    // Here the set-up was saved and only the later heat sinks fail, so the file and the design
    // differ by that one choice.
    session.backend.then([&] { blocked.emplace("box/mech.fdy"); });
    session.build_option('h');
    session.scroll_then_ok(Key::Right, 3);
    session.backend.character('x');  // the failure shown, put away
    // Queues a check at the current place in the script instead of checking at once. The inner
    // callback runs later, during run(), and uses session and question, which live until the test
    // ends.
    const auto expect_asked = [&] {
        session.backend.then([&] {
            EXPECT_NE(session.backend.find(question).first, -1) << session.backend.snapshot();
        });
    };
    const auto expect_main_screen = [&] {
        session.backend.then([&] {
            EXPECT_EQ(session.backend.find(question).first, -1) << session.backend.snapshot();
            EXPECT_NE(session.backend.find("MECH STAT'S").first, -1);
            // The heat sinks that could not be saved must survive both refusals to leave.
            EXPECT_EQ(session.design.chosen.extra_heat_sinks, 3);
        });
    };
    session.exit_program();
    expect_asked();
    session.backend.character('n');
    expect_main_screen();
    session.backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter);  // Restart
    expect_asked();
    // Escape must count as no, just as 'n' does for Exit.
    session.backend.key(Key::Escape);
    expect_main_screen();
    // Saved again at the next change: Exit acts at once, as it does when all is saved.
    session.backend.then([&] { blocked.reset(); });
    session.build_option('j');
    session.scroll_then_ok(Key::Right, 1);
    session.exit_program();
    session.run();
    EXPECT_EQ(read_file("box/mech.fdy"), set_up_lines + "heat-sinks 3\njump-jets 1\n");
}

TEST_F(KeptDesignFlow, RestartAfterAFailedSaveGoesOnWhenTheUserSaysYes) {
    fs::create_directory("box");
    std::optional<test_support::BlockedSave> blocked;
    Session session("box/mech.fdy");
    session.backend.key(Key::Enter);
    session.set_up();
    session.backend.then([&] { blocked.emplace("box/mech.fdy"); });
    session.build_option('h');
    session.scroll_then_ok(Key::Right, 3);
    session.backend.character('x');
    session.backend.then([&] { blocked.reset(); });
    // One 'y' is enough: after a failed save, the question about leaving takes the place of the
    // usual one about a new design.
    session.backend.key(Key::F10).key(Key::Right, 2).key(Key::Enter).character('y');
    session.scroll_then_ok(Key::Right, 2);             // 30 tons
    session.backend.key(Key::Tab, 8).key(Key::Enter);  // the reset's choices
    session.scroll_then_ok(Key::Right, 5);             // walking 6
    // The new design is saved; what the file held is its backup.
    session.exit_program();
    session.run();
    // The backup has no heat-sink line, because that choice never reached the file. It holds what
    // the file held, not what the design held when Restart was chosen.
    EXPECT_EQ(read_file("box/mech.fdy~"), set_up_lines);
    // 27 characters are the first two lines: 17 for the format line and 10 for the weight, line
    // ends included.
    EXPECT_EQ(read_file("box/mech.fdy").substr(0, 27), "FOUNDRY DESIGN 1\nweight 30\n");
}

TEST_F(KeptDesignFlow, ALinkIsFollowedAndAFolderRefused) {
    fs::create_directory("designs");
    dir.write("designs/mech.fdy", set_up_lines);
    fs::create_symlink("designs/mech.fdy", "mech.fdy");
    {
        Session session;
        ASSERT_TRUE(session.kept.restored());
        session.build_option('h');
        session.scroll_then_ok(Key::Right, 2);
        session.exit_program();
        session.run();
    }
    // The save must replace the file the link points at. Replacing the name it was given would
    // turn the link into a plain file and leave the real design old.
    EXPECT_TRUE(fs::is_symlink("mech.fdy"));
    EXPECT_EQ(read_file("designs/mech.fdy"), set_up_lines + "heat-sinks 2\n");

    try {
        // The constructor itself refuses, before open() is called.
        const KeptDesign folder("designs");
        ADD_FAILURE() << "kept a folder";
    } catch (const platform::FatalError& error) {
        EXPECT_EQ(error.what(), std::string("designs: not a regular file"));
    }
    // Just mech.fdy is left: the session took its lock file with it, and the refused folder gained
    // nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator("designs"), fs::directory_iterator()), 1);
}

void put(const fs::path& path, const std::string& content) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a case changes its permissions.
    std::ofstream(path, std::ios::binary) << content;
}

// What keeping a file there would take, found out before anything is shown.
TEST_F(KeptDesignFlow, AFileThatCouldNeverBeSavedIsRefusedAtTheStart) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string file;
        std::string refusal;
        // Permission bits do not stop root, so these cases open the file as an unprivileged user,
        // and switching to that user itself takes root.
        bool as_nobody = false;
        bool needs_root = false;
    };
    // The name limit comes from the longest name a save needs, the backup's temporary one: a dot,
    // the name, "~", ".foundry-" and six characters, or 17 more than the name. With the usual
    // limit of 255, 238 + 17 = 255 fits and 239 + 17 = 256 does not.
    const std::vector<Case> cases = {
        {"a missing folder", [] {}, "gone/mech.fdy",
         "gone/mech.fdy: cannot be saved here (No such file or directory)"},
        {"a name whose backup's temporary name is too long", [] {}, std::string(239, 'n'),
         std::string(239, 'n') + ": cannot be saved here (File name too long)"},
        {"a write-protected file",
         [] {
             put("mech.fdy", set_up_lines);
             // Others may still read the file, so the refusal comes from the missing write
             // permission and not from a failure to read it.
             fs::permissions("mech.fdy", fs::perms::owner_read | fs::perms::others_read);
         },
         "mech.fdy", "mech.fdy: cannot be saved here (Permission denied)", true},
        {"a new file in a folder the user may not write",
         [] {
             fs::create_directory("shut");
             fs::permissions(
                 "shut", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         },
         "shut/mech.fdy", "shut/mech.fdy: cannot be saved here (Permission denied)", true},
        {"a link to a file in a folder the user may not write",
         [] {
             fs::create_directory("shut");
             put("shut/mech.fdy", set_up_lines);
             // The file itself is open to everyone. A save puts a new file in its place, so the
             // folder's permissions decide, and here they are those of the folder the link leads
             // to.
             fs::permissions("shut/mech.fdy", fs::perms::all);
             fs::permissions(
                 "shut", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
             fs::create_symlink("shut/mech.fdy", "mech.fdy");
         },
         "mech.fdy", "mech.fdy: cannot be saved here (Permission denied)", true},
        // Opened, it could never be saved: the folder lets only the file's owner replace it.
        {"another user's file anyone may write, in a sticky folder",
         [] {
             fs::create_directory("shared");
             // In a sticky folder, as /tmp usually is, a file may be replaced by its owner, the
             // folder's owner or root, so being allowed to write the file is not enough.
             fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
             put("shared/mech.fdy", set_up_lines);
             fs::permissions("shared/mech.fdy", fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::group_write |
                                                    fs::perms::others_read |
                                                    fs::perms::others_write);
         },
         "shared/mech.fdy",
         "shared/mech.fdy: cannot be saved here (another user's file, in a folder where only "
         "its owner may replace it)",
         true},
        // The speed dialog writes the heat-sink report over whatever stands at its name.
        {"the heat-sink report", [] { put("ERROR.DAT", set_up_lines); }, "ERROR.DAT",
         "the heat-sink report ERROR.DAT would replace the design file ERROR.DAT"},
        {"a link to the heat-sink report",
         [] {
             put("ERROR.DAT", set_up_lines);
             // The clash must be found by the file that is reached, since the link's own name
             // gives no hint of it.
             fs::create_symlink("ERROR.DAT", "mech.fdy");
         },
         "mech.fdy", "the heat-sink report ERROR.DAT would replace the design file mech.fdy"},
        {"the heat-sink report yet to be made", [] {}, "./ERROR.DAT",
         "the heat-sink report ERROR.DAT would replace the design file ./ERROR.DAT"},
        // Root may write anything: the mode bits say the file is not to be written.
        {"a file no one may write, for root",
         [] {
             put("mech.fdy", set_up_lines);
             fs::permissions("mech.fdy", fs::perms::owner_read | fs::perms::others_read);
         },
         "mech.fdy", "mech.fdy: cannot be saved here (write-protected)", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.as_nobody || c.needs_root) && !root) continue;
        test_support::TempDir here;
        // Lets the unprivileged user work in the test's own folder. Otherwise a refusal could come
        // from there and not from what the case set up.
        fs::permissions(here.path(), fs::perms::all);
        c.make();
        std::vector<std::string> before;
        for (const auto& entry : fs::recursive_directory_iterator(here.path()))
            before.push_back(entry.path().string() + " " + read_file(entry.path()));
        // Turns either outcome into a string, so that it can be returned through as_nobody and
        // compared directly. An unexpected success shows up as "opened" against the expected
        // refusal.
        const auto open = [&]() -> std::string {
            try {
                const KeptDesign kept(c.file);
                return "opened";
            } catch (const platform::FatalError& error) {
                return error.what();
            }
        };
        EXPECT_EQ(c.as_nobody ? test_support::as_nobody(open) : open(), c.refusal);
        std::vector<std::string> after;
        for (const auto& entry : fs::recursive_directory_iterator(here.path()))
            after.push_back(entry.path().string() + " " + read_file(entry.path()));
        EXPECT_EQ(after, before) << "no lock file, nothing changed";
    }
    // The longest name that fits still opens.
    const KeptDesign longest(std::string(238, 'n'));
}

TEST_F(KeptDesignFlow, ADanglingLinkMakesTheDesignWhereItPointsAndAHardLinkKeepsTheOld) {
    fs::create_directory("designs");
    // The target does not exist yet but its folder does, so the link can say where the new design
    // is to be made.
    fs::create_symlink("designs/new.fdy", "new.fdy");
    {
        Session session("new.fdy");
        session.backend.key(Key::Enter);
        session.set_up();
        session.exit_program();
        session.run();
    }
    EXPECT_TRUE(fs::is_symlink("new.fdy"));
    EXPECT_EQ(read_file("designs/new.fdy"), set_up_lines);
    EXPECT_FALSE(fs::exists("designs/.new.fdy.lock"));

    // A save gives the name a file of its own: the other name keeps what it held.
    fs::create_hard_link("designs/new.fdy", "other.fdy");
    {
        Session session("other.fdy");
        session.build_option('j');
        session.scroll_then_ok(Key::Right, 1);
        session.exit_program();
        session.run();
    }
    EXPECT_EQ(read_file("other.fdy"), set_up_lines + "jump-jets 1\n");
    EXPECT_EQ(read_file("designs/new.fdy"), set_up_lines);
}

TEST_F(KeptDesignFlow, OneProgramAtATimeKeepsAFile) {
    // What a save cut short by kill -9 left is cleared by the next holder, and only by it.
    dir.write(".mech.fdy.foundry-Ab12Cd", "FOUNDRY DES");
    dir.write(".mech.fdy~.foundry-Ab12Cd", "");
    dir.write(".mech.fdy.backup", "notes");  // the user's own
    // Constructing the object takes the lock and clears the leftovers of both the file and its
    // backup. The similarly named .mech.fdy.backup does not have the form of a temporary name and
    // must stay.
    const KeptDesign first("mech.fdy");
    EXPECT_FALSE(fs::exists(".mech.fdy.foundry-Ab12Cd"));
    EXPECT_FALSE(fs::exists(".mech.fdy~.foundry-Ab12Cd"));
    EXPECT_EQ(read_file(".mech.fdy.backup"), "notes");
    dir.write(".mech.fdy.foundry-Ef34Gh", "FOUNDRY DESIGN 1\n");  // being written by the holder
    try {
        const KeptDesign second("mech.fdy");
        ADD_FAILURE() << "a second holder";
    } catch (const platform::FatalError& error) {
        EXPECT_EQ(error.what(), std::string("mech.fdy is open in another foundry"));
    }
    // Holding a name does not create the design file, and the refused second holder must not clear
    // what could be the first one's save in progress.
    EXPECT_FALSE(fs::exists("mech.fdy"));
    EXPECT_TRUE(fs::exists(".mech.fdy.foundry-Ef34Gh"));
    // FILE~ kept by another foundry: what is being written there is that one's save.
    const KeptDesign backup_kept("other.fdy~");
    dir.write(".other.fdy~.foundry-Ij56Kl", "FOUNDRY DESIGN 1\n");
    const KeptDesign other("other.fdy");
    EXPECT_TRUE(fs::exists(".other.fdy~.foundry-Ij56Kl"));
}

TEST_F(KeptDesignFlow, ABadFileIsRefusedWithItsLineAndLeftAsItIs) {
    const std::string bad = set_up_lines + "add PHOTON TORPEDO\n";
    dir.write("mech.fdy", bad);
    // Constructed directly, not through Session, whose constructor would already call open().
    // Taking the file succeeds; its contents are judged when it is opened.
    KeptDesign kept("mech.fdy");
    DesignState design;
    try {
        kept.open(design);
        ADD_FAILURE() << "opened";
    } catch (const platform::FatalError& error) {
        EXPECT_EQ(error.what(), std::string("mech.fdy, line 5: add PHOTON TORPEDO: no such item "
                                            "in the inner sphere catalog"));
    }
    EXPECT_EQ(read_file("mech.fdy"), bad);
}

}  // namespace
}  // namespace foundry
