#include "foundry/flow/run_program.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundry/rules/design_figures.hpp"
#include "support/fake_printer.hpp"
#include "support/screen_cells.hpp"
#include "support/scripted_backend.hpp"
#include "support/test_support.hpp"

namespace foundry {
namespace {

using forms::Key;
using test_support::as_shown;

struct Field {
    const char* name;
    int row;
    int col;
    int width;
    std::string text;  // as set by the refresh, before the field cuts it
};

// Whole runs of the program on the scripted backend, in a directory with the data files.
struct RunProgram : ::testing::Test {
    RunProgram() { dir.copy_data_files(); }

    void credits() { backend.key(Key::Enter); }
    // Right adds 5 tons to the 20 the scroll bar opens with.
    void weight(int steps) { backend.key(Key::Right, steps).key(Key::Tab).key(Key::Enter); }
    void technology_defaults() { backend.key(Key::Tab, 8).key(Key::Enter); }
    // INNER SPHERE, STANDARD STEEL, STANDARD ENGINE SINGLE HEAT SINKS, CONTINUE, by mouse.
    void technology_sphere_standard() {
        backend.click(5, 22).click(5, 62).click(14, 43).click(20, 36);
    }
    // Right adds one walking MP to the 1 the scroll bar opens with.
    void speed(int steps) { backend.key(Key::Right, steps).key(Key::Tab).key(Key::Enter); }
    void menu_bar(int steps_right) {
        backend.key(Key::F10).key(Key::Right, steps_right).key(Key::Enter);
    }
    void exit_program() { menu_bar(3); }

    void expect_main_screen(const std::vector<Field>& fields) const {
        for (const auto& f : fields) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(test_support::main_screen_text(backend.screen(), f.row, f.col, f.width),
                      as_shown(f.text, f.width));
        }
    }
    void run() { EXPECT_THROW(run_program(ui, design), forms::ProgramExit); }

    test_support::TempDir dir;
    DesignState design;
    forms::ScriptedBackend backend;
    forms::Ui ui{backend};
};

// Figures worked out by hand. 55-ton Clan mech with the reset choices (XL engine, double
// heat sinks, endo steel), walking 5: structure 2.75 t and 7 slots; rating 275, engine
// 15.5 / 2 = 7.75 t and 4 slots; gyro 3 t; the engine holds 11 sinks (case 3, one spare).
// Tons left 55 - 2.75 - 3 - 3 - 7.75 = 38.5; slots 51 - 7 - 4 = 40.
// Combat value 605 + 55 + 110 + 110 + 91 + 220 + 220 + 330 + 110 + 1100 = 2951.
// Cost 523900 + 20000 x 55 x 275 / 75 + 900000 + 60000 = 5517233.33, Clan 5517233 x 1.25
// = 6896541.58, weight factor 6896542 x 1.55 = 10689640.1.
TEST_F(RunProgram, ClanDefaultDesign) {
    credits();
    weight(7);
    technology_defaults();
    speed(4);
    backend.then([&] {
        expect_main_screen({
            {"Text1", 0, 8, 15, "CLAN"},
            {"Text2", 1, 30, 7, "55"},
            {"Text7", 2, 19, 8, " ENDO STEEL"},
            {"Text3", 2, 30, 7, "2.75"},
            {"Text18", 3, 10, 13, "XL  275"},
            {"Text4", 3, 30, 7, "7.75"},
            {"Text11", 4, 18, 7, "05"},
            {"Text15", 5, 18, 7, "08"},
            {"Text16", 6, 18, 7, "00"},
            {"Text10", 6, 30, 7, " 0"},
            {"Text12", 8, 21, 7, " 10"},
            {"Text13", 8, 30, 7, " 0"},
            {"Text14", 9, 21, 7, " 20"},
            {"Text5", 10, 30, 7, " 3"},
            {"Text6", 11, 30, 7, " 3"},
            {"Text8", 12, 30, 7, " 0"},
            {"Text19", 12, 53, 17, ""},
            {"Text17", 13, 21, 7, " 0"},
            {"Text9", 13, 30, 7, " 0"},
            {"Text30", 14, 30, 7, " 38.5"},
            {"Text20", 14, 52, 17, " 3       0"},
            {"Text26", 15, 21, 7, " 40"},
            {"Text21", 15, 52, 17, " 18     0/ 0"},
            {"Text31", 16, 21, 10, " 2951"},
            {"Text22", 16, 52, 17, " 13     0/ 0"},
            {"Text32", 17, 22, 10, " 10689640.1"},
            {"Text23", 17, 52, 17, " 9     0"},
            {"Text24", 18, 52, 17, " 13     0"},
            {"WEAPON_LIST", 2, 39, 37, ""},
        });
    });
    exit_program();
    run();
    EXPECT_EQ(design.tables.catalog_count, 74);
    EXPECT_EQ(design_figures(design).construction_cost, 10689640.1);
    EXPECT_EQ(test_support::read_file("ERROR.DAT"), "1\r\n");
}

// 50-ton Inner Sphere mech, standard structure, standard engine, single heat sinks,
// walking 4: structure 5 t; rating 200, engine 8.5 t, gyro 2 t; the engine holds 8 sinks,
// so 2 free sinks take a slot each. Tons left 50 - 5 - 2 - 3 - 8.5 = 31.5; slots 49.
// Combat value 400 + 50 + 100 + 100 + 83 + 200 + 200 + 150 + 100 + 500 = 1883.
// Cost 499000 + 5000 x 50 x 200 / 75 + 600000 = 1765666.67; 1765667 x 1.5 = 2648500.5.
std::vector<Field> sphere_standard_screen() {
    return {
        {"Text1", 0, 8, 15, "SPHERE"},
        {"Text2", 1, 30, 7, "50"},
        {"Text7", 2, 19, 8, " STANDARD"},
        {"Text3", 2, 30, 7, "5.00"},
        {"Text18", 3, 10, 13, " STANDARD  200"},
        {"Text4", 3, 30, 7, "8.50"},
        {"Text11", 4, 18, 7, "04"},
        {"Text15", 5, 18, 7, "06"},
        {"Text12", 8, 21, 7, " 10"},
        {"Text14", 9, 21, 7, " 10"},
        {"Text5", 10, 30, 7, " 2"},
        {"Text30", 14, 30, 7, " 31.5"},
        {"Text20", 14, 52, 17, " 3       0"},
        {"Text26", 15, 21, 7, " 49"},
        {"Text21", 15, 52, 17, " 16     0/ 0"},
        {"Text31", 16, 21, 10, " 1883"},
        {"Text22", 16, 52, 17, " 12     0/ 0"},
        {"Text32", 17, 22, 10, " 2648500.5"},
        {"Text23", 17, 52, 17, " 8     0"},
        {"Text24", 18, 52, 17, " 12     0"},
    };
}

void set_up_sphere_standard(RunProgram& t) {
    t.credits();
    t.weight(6);
    t.technology_sphere_standard();
    t.speed(3);
}

TEST_F(RunProgram, InnerSphereStandardEngineDesign) {
    set_up_sphere_standard(*this);
    backend.then([&] { expect_main_screen(sphere_standard_screen()); });
    exit_program();
    run();
    EXPECT_EQ(design.tables.catalog_count, 67);
    EXPECT_EQ(design_figures(design).engine_sink_places.sink_case, EngineSinkCase::HoldsFewer);
    EXPECT_EQ(test_support::read_file("ERROR.DAT"), "2\r\n");
}

TEST_F(RunProgram, RestartBeginsAResetDesignAndReloadsTheTables) {
    set_up_sphere_standard(*this);
    menu_bar(2);  // Restart
    backend.then([&] {
        // The weight dialog of the new design: reset, tables cleared until loaded again.
        EXPECT_NE(backend.find("SELECT MECH WEIGHT").first, -1);
        EXPECT_EQ(design.chosen.tech_base, foundry::TechBase::Clan);
        EXPECT_EQ(design.chosen.engine_type, foundry::EngineType::XL);
        EXPECT_EQ(design.chosen.structure_type, foundry::StructureType::EndoSteel);
        EXPECT_EQ(design_figures(design).slots_left, 51);
        EXPECT_EQ(design.chosen.tonnage, 0);
        EXPECT_EQ(design.tables.structure_table[7][foundry::StructureRow::Tonnage], 0.0f);
        EXPECT_EQ(design.tables.engine_table[1].rating, 0.0f);
    });
    weight(0);
    technology_defaults();
    backend.then([&] {
        EXPECT_EQ(design.tables.catalog_count, 74);
        EXPECT_EQ(design.tables.structure_table[3][foundry::StructureRow::Tonnage], 20.0f);
        EXPECT_EQ(design.tables.engine_table[1].rating, 10.0f);
    });
    speed(0);
    backend.then([&] {
        expect_main_screen({{"Text1", 0, 8, 15, "CLAN"},
                            {"Text2", 1, 30, 7, "20"},
                            {"Text18", 3, 10, 13, "XL  20"},
                            {"Text20", 14, 52, 17, " 3       0"},
                            {"Text21", 15, 52, 17, " 6     0/ 0"}});
    });
    exit_program();
    run();
}

TEST_F(RunProgram, ChosenDialogsOpenAndTheMainScreenComesBackAfterThem) {
    set_up_sphere_standard(*this);
    backend.character('b', true).character('h');
    backend.then([&] { EXPECT_NE(backend.find(" HEAT SINKS ").first, -1); });
    backend.key(Key::Tab).key(Key::Enter);  // its OK
    backend.then([&] { expect_main_screen(sphere_standard_screen()); });
    backend.character('b', true).character('w');
    backend.then([&] { EXPECT_NE(backend.find(" WEAPONS SELECTION ").first, -1); });
    backend.key(Key::Tab).key(Key::Enter);  // REMOVE WEAPONS
    backend.then([&] { EXPECT_NE(backend.find("═ REMOVE WEAPONS ═").first, -1); });
    backend.key(Key::Tab, 2).key(Key::Enter);  // its EXIT
    backend.then([&] { expect_main_screen(sphere_standard_screen()); });
    exit_program();
    run();
}

TEST_F(RunProgram, PrintLeavesTheDesignAndTheScreenAsTheyWere) {
    test_support::FakePrinter runner;
    forms::Ui printing_ui(backend);
    set_up_sphere_standard(*this);
    std::string before;
    backend.then([&] { before = backend.snapshot(); });
    menu_bar(1);
    // Where the sheet went, on the row below the figures until the next key.
    backend.then([&] {
        EXPECT_EQ(backend.find("Record sheet printed to "), std::make_pair(22, 2))
            << backend.snapshot();
        expect_main_screen(sphere_standard_screen());
    });
    backend.character(U'z');
    backend.then([&] { EXPECT_EQ(backend.snapshot(), before); });
    exit_program();
    EXPECT_THROW(run_program(printing_ui, design, nullptr, runner.printer()), forms::ProgramExit);
    EXPECT_EQ(runner.programs, std::vector<std::string>{"recsheet"});
    EXPECT_NE(runner.print_file.find("\" STANDARD\",200,8.5\r\n"), std::string::npos);
}

// Print with the real record-sheet printer from the build folder.
TEST_F(RunProgram, PrintedSheetLandsInThePrinterFileAndPrintFileIsGone) {
    if (test_support::under_emulator()) GTEST_SKIP() << "recsheet cannot be started here";
    const auto recsheet = test_support::binary_dir() / "recsheet";
    ASSERT_TRUE(std::filesystem::exists(recsheet)) << "build the recsheet target first";
    const std::string path = test_support::binary_dir().string() + ":" + std::getenv("PATH");
    const std::string printer = (dir.path() / "sheet.prn").string();
    ::setenv("PATH", path.c_str(), 1);
    ::setenv("RECSHEET_PRINTER", printer.c_str(), 1);
    set_up_sphere_standard(*this);
    menu_bar(1);
    backend.then([&] { expect_main_screen(sphere_standard_screen()); });
    exit_program();
    run();
    ::unsetenv("RECSHEET_PRINTER");
    EXPECT_FALSE(std::filesystem::exists("PRINT.FIL"));
    const std::string sheet = test_support::read_file(printer);
    EXPECT_NE(sheet.find("TYPE:SPHERE"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("TONNAGE:          50 TONS"), std::string::npos) << sheet;
    EXPECT_EQ(sheet.substr(sheet.size() - 3), "\f\r\n");
}

}  // namespace
}  // namespace foundry
