// Timings of the work behind each screen update and each Print: loading the data files,
// the cost and value pass, the main screen's refresh, writing PRINT.FIL and the printer's
// read and print; a force of 1,000 designs listed; opening a design file with a long
// history, and an undo and a redo at its end. The data files are found beside this program
// in the build folder.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/long_design.hpp"
#include "foundry/design_file/design_snapshots.hpp"
#include "foundry/design_file/replay.hpp"
#include "foundry/dialogs/speed_dialog.hpp"
#include "foundry/dialogs/technology_dialog.hpp"
#include "foundry/dialogs/weight_dialog.hpp"
#include "foundry/flow/design_batch.hpp"
#include "foundry/flow/design_history.hpp"
#include "foundry/flow/design_listing.hpp"
#include "foundry/flow/print_sheet.hpp"
#include "foundry/flow/undo_history.hpp"
#include "foundry/main_screen/main_menu.hpp"
#include "foundry/rules/design_figures.hpp"
#include "foundry/rules/equipment_rules.hpp"
#include "foundry/state/design_data.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"
#include "support/sample_design_files.hpp"
#include "support/scripted_backend.hpp"

namespace {

using forms::Key;

// A 100-ton design made through the real set-up dialogs, with all 24 slots mounted.
foundry::DesignState full_design(foundry::TechBase tech_base) {
    foundry::DesignState design;
    foundry::reset_design(design);
    forms::ScriptedBackend backend;
    forms::Ui ui(backend);
    backend.key(Key::End).key(Key::Tab).key(Key::Enter);
    foundry::show_weight_dialog(ui, design);
    // The technology dialog opens on tab order 0; the base buttons are 4 and 5, CONTINUE
    // the last of the nine buttons.
    const int base_button = tech_base == foundry::TechBase::Clan ? 4 : 5;
    backend.key(Key::Tab, base_button).key(Key::Enter).key(Key::Tab, 8 - base_button);
    backend.key(Key::Enter);
    foundry::show_technology_dialog(ui, design);
    foundry::load_design_data(design);
    backend.key(Key::Right, 3).key(Key::Tab).key(Key::Enter);
    foundry::show_speed_dialog(ui, design);
    // Slots are filled past the budgets on purpose: the figures are bounded by the slot
    // count, not by what a legal design can carry.
    for (int slot = 1; slot <= foundry::mounted_slots; ++slot)
        foundry::place_in_free_slot(design, 1 + (slot - 1) % design.tables.catalog_count);
    if (foundry::first_free_slot(design.chosen) != 0)
        throw std::runtime_error("the design did not fill all mounted slots");
    return design;
}

// A scratch directory for written files, removed at the end.
struct ScratchDir {
    ScratchDir() {
        std::string name = (std::filesystem::temp_directory_path() / "foundry-bench-XXXXXX");
        if (!mkdtemp(name.data())) throw std::runtime_error("no temporary directory");
        path = name;
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_load_design_data(benchmark::State& state, foundry::TechBase tech_base) {
    foundry::DesignState design;
    foundry::reset_design(design);
    design.chosen.tech_base = tech_base;
    for (auto _ : state) {
        foundry::load_design_data(design);
        benchmark::DoNotOptimize(design.tables.catalog_count);
    }
}
BENCHMARK_CAPTURE(BM_load_design_data, CLAN, foundry::TechBase::Clan);
BENCHMARK_CAPTURE(BM_load_design_data, SPHERE, foundry::TechBase::InnerSphere);

void BM_design_figures(benchmark::State& state) {
    foundry::DesignState design = full_design(foundry::TechBase::Clan);
    for (auto _ : state) {
        benchmark::DoNotOptimize(foundry::design_figures(design));
    }
}
BENCHMARK(BM_design_figures);

// The main screen's paint handler is its refresh; a resize raises it after a whole
// redraw, as the return from the printer does, and the scripted screen receives it all.
void BM_refresh_main_screen(benchmark::State& state) {
    foundry::DesignState design = full_design(foundry::TechBase::Clan);
    forms::ScriptedBackend backend;
    forms::Ui ui(backend);
    backend.then([&] {
        for (auto _ : state) {
            backend.type_ahead(forms::Event::resize());
            ui.do_events();
        }
        if (backend.screen().text().find("CONSTRUCTION COST") == std::string::npos)
            state.SkipWithError("the main screen was not drawn");
    });
    try {
        foundry::show_main_menu(ui, design);
    } catch (const forms::ScriptEnded&) {
        // The measured loop is over; the script leaves the screen by running out.
    }
}
BENCHMARK(BM_refresh_main_screen);

// One scroll-bar step on the weight dialog, up and down the range: the layer's share of
// what the terminal harness times as a scroll step.
void BM_weight_scroll_step(benchmark::State& state) {
    foundry::DesignState design;
    foundry::reset_design(design);
    forms::ScriptedBackend backend;
    forms::Ui ui(backend);
    backend.then([&] {
        int step = 0;
        for (auto _ : state) {
            backend.type_ahead(forms::Event::key_press(step++ / 16 % 2 ? Key::Left : Key::Right));
            ui.do_events();
        }
    });
    try {
        foundry::show_weight_dialog(ui, design);
    } catch (const forms::ScriptEnded&) {
    }
}
BENCHMARK(BM_weight_scroll_step);

void BM_write_print_file(benchmark::State& state) {
    foundry::DesignState design = full_design(foundry::TechBase::Clan);
    ScratchDir dir;
    const auto path = dir.path / "PRINT.FIL";
    for (auto _ : state) foundry::write_print_file(design, path);
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_write_print_file);

void BM_read_and_print_sheet(benchmark::State& state) {
    foundry::DesignState design = full_design(foundry::TechBase::InnerSphere);
    ScratchDir dir;
    const auto path = dir.path / "PRINT.FIL";
    foundry::write_print_file(design, path);
    std::size_t sheet_bytes = 0;
    for (auto _ : state) {
        const std::string sheet = recsheet::print_sheet(recsheet::read_print_file(path));
        sheet_bytes = sheet.size();
        benchmark::DoNotOptimize(sheet.data());
    }
    state.counters["sheet_bytes"] = static_cast<double>(sheet_bytes);
}
BENCHMARK(BM_read_and_print_sheet);

// foundry --list of 1,000 design files, all it does but the write to standard output:
// each file read and replayed, the data files read once, its row taken, the rows sorted and set.
void BM_list_1000_designs(benchmark::State& state, foundry::ListFormat format) {
    const std::string designs[] = {test_support::full_sphere_design,
                                   test_support::plain_sphere_design,
                                   test_support::armed_clan_design};
    ScratchDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < 1000; ++i) {
        files.push_back((dir.path / ("design" + std::to_string(i) + ".fdy")).string());
        std::ofstream(files.back()) << designs[i % 3];
    }
    std::size_t listing_bytes = 0;
    for (auto _ : state) {
        std::vector<foundry::ListedDesign> rows;
        foundry::DesignDataOnce data;
        for (const std::string& file : files)
            rows.push_back(foundry::listed_design(file, *foundry::replayed_design(file, data)));
        foundry::sort_listing(rows, foundry::ListOrder::Value);
        const std::string listing = foundry::listing_text(rows, format);
        listing_bytes = listing.size();
        benchmark::DoNotOptimize(listing.data());
    }
    state.counters["listing_bytes"] = static_cast<double>(listing_bytes);
}
BENCHMARK_CAPTURE(BM_list_1000_designs, table, foundry::ListFormat::Table)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_list_1000_designs, json, foundry::ListFormat::Json)
    ->Unit(benchmark::kMillisecond);

constexpr std::array<long, 2> undo_history_lengths = {10, 10000};

// Opening a design file whose history holds `changes` changes of every kind after its
// set-up: the replay a start with FILE makes (the data files read once), without the
// designs it keeps for undo.
void BM_open_design_with_changes(benchmark::State& state) {
    const std::string text = bench::long_design_text(state.range(0));
    foundry::DesignDataOnce data;
    for (auto _ : state) {
        foundry::DesignState design;
        benchmark::DoNotOptimize(foundry::replay_design_file(design, text, &data));
    }
}
BENCHMARK(BM_open_design_with_changes)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

// An undo and its redo at the end of a history of `changes` changes of every kind, as the
// u and Ctrl+R keys make them, in a session without a design file: the undo itself, without
// the save that rewrites a design file whole after each step (that is linear in the
// history's length and not timed here). Each replays the changes since the last design kept
// along the way (fewer than DesignSnapshots::every), so the time follows where the end falls
// between two of those, not the length. The longest history's time is printed against the
// shortest's.
void BM_undo_and_redo(benchmark::State& state) {
    const std::string text = bench::long_design_text(state.range(0));
    foundry::DesignDataOnce data;
    foundry::DesignState design;
    foundry::DesignSnapshots snapshots;
    foundry::DesignHistory history;
    history.start(foundry::replay_design_file(design, text, &data, &snapshots));
    foundry::UndoHistory undo_history(history);
    undo_history.restored(std::move(snapshots));
    const foundry::DesignState last = design;

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!undo_history.undo(design).design_changed || !undo_history.redo(design))
            state.SkipWithError("the last change could not be undone and redone");
    }
    const double ns =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(state.iterations());
    if (!(design == last)) state.SkipWithError("undo and redo did not give the design back");

    // The lengths run shortest first.
    static double shortest_ns = 0;
    if (state.range(0) == undo_history_lengths.front()) shortest_ns = ns;
    if (state.range(0) == undo_history_lengths.back() && shortest_ns > 0)
        state.counters["ratio_to_shortest"] = ns / shortest_ns;
}
BENCHMARK(BM_undo_and_redo)
    ->Arg(undo_history_lengths.front())
    ->Arg(1000)
    ->Arg(undo_history_lengths.back())
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
