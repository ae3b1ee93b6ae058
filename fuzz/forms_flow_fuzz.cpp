// The whole program flow on the scripted backend, driven by arbitrary keys and clicks.
// A run ends when the keys run out (ScriptEnded) or at Exit (ProgramExit). Print writes
// PRINT.FIL for real; the recording runner reads it back as the printer would instead of
// starting a child program, so every exported design must be one the printer accepts.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "foundry/flow/run_program.hpp"
#include "foundry/state/data_file_names.hpp"
#include "foundry/state/design_state.hpp"
#include "platform/fatal_error.hpp"
#include "platform/forms/forms.hpp"
#include "recsheet/print_file.hpp"
#include "recsheet/record_sheet.hpp"
#include "support/scripted_backend.hpp"

namespace {

std::filesystem::path work_dir;
std::filesystem::path fuzzer_dir;  // where libFuzzer keeps its corpus and crash files

void remove_work_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(work_dir, ignored);
}

class RecordingRunner : public files::ProgramRunner {
  public:
    files::ChildResult run(const files::ChildProgram& child) override {
        if (child.program != "recsheet") __builtin_trap();
        try {
            (void)recsheet::print_sheet(recsheet::read_print_file("PRINT.FIL"));
        } catch (const platform::FatalError&) {
            __builtin_trap();  // the design program wrote a file its printer cannot take
        }
        return {};
    }
};

// Keys the forms react to; Space clicks the focused button like Enter.
constexpr std::array<forms::Key, 17> keys{
    forms::Key::Tab,    forms::Key::BackTab,   forms::Key::Enter,  forms::Key::Escape,
    forms::Key::Up,     forms::Key::Down,      forms::Key::Left,   forms::Key::Right,
    forms::Key::PageUp, forms::Key::PageDown,  forms::Key::Home,   forms::Key::End,
    forms::Key::F10,    forms::Key::Backspace, forms::Key::Delete, forms::Key::F1,
    forms::Key::Redraw};

// Bounds the work of one input: each event is handled in bounded time.
constexpr int max_events = 2000;

void queue(forms::ScriptedBackend& backend, const forms::Event& event) {
    switch (event.kind) {
        case forms::Event::Kind::Click:
            backend.click(event.row, event.col);
            break;
        case forms::Event::Kind::Resize:
            backend.resize();
            break;
        case forms::Event::Kind::Key:
            if (event.key == forms::Key::Character)
                backend.character(event.ch, event.alt);
            else
                backend.key(event.key);
            break;
    }
}

// One byte per event, three for a click:
//   0x00-0x3F  a key from the table, or Space
//   0x40-0x7F  that character; 0x80-0xBF the character 0x40 lower with Alt
//   0xC0-0xEF  a click at the cell given by the next two bytes
//   0xF0-0xF7  a resize
//   0xF8-0xFF  the next event is typed ahead (taken by a pass of pending events)
void queue_events(forms::ScriptedBackend& backend, const std::uint8_t* data, std::size_t size) {
    bool ahead = false;
    int events = 0;
    for (std::size_t i = 0; i < size && events < max_events; ++i) {
        const std::uint8_t b = data[i];
        forms::Event event;
        if (b < 0x40) {
            const unsigned k = b % (keys.size() + 1);
            event =
                k < keys.size() ? forms::Event::key_press(keys[k]) : forms::Event::character(U' ');
        } else if (b < 0x80) {
            event = forms::Event::character(b);
        } else if (b < 0xC0) {
            event = forms::Event::character(static_cast<char32_t>(b - 0x40), true);
        } else if (b < 0xF0) {
            if (i + 2 >= size) break;
            event = forms::Event::click(data[i + 1] % forms::screen_rows,
                                        data[i + 2] % forms::screen_cols);
            i += 2;
        } else if (b < 0xF8) {
            event = forms::Event::resize();
        } else {
            ahead = true;
            continue;
        }
        if (ahead)
            backend.type_ahead(event);
        else
            queue(backend, event);
        ahead = false;
        ++events;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string dir = (std::filesystem::temp_directory_path() / "forms-flow-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    work_dir = dir;
    for (const char* name : foundry::data_file::all)
        std::filesystem::copy_file(std::filesystem::path(FOUNDRY_DATA_DIR) / name, work_dir / name);
    fuzzer_dir = std::filesystem::current_path();
    std::atexit(remove_work_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    forms::ScriptedBackend backend;
    queue_events(backend, data, size);
    RecordingRunner runner;
    forms::Ui ui(backend);
    auto design = std::make_unique<foundry::DesignState>();
    // PRINT.FIL and ERROR.DAT land in the work directory, and the data files are found
    // there first; libFuzzer's own files stay where it was started.
    std::filesystem::current_path(work_dir);
    try {
        foundry::run_program(ui, *design, nullptr, {"", "", "", &runner});
    } catch (const forms::ScriptEnded&) {
    } catch (const forms::ProgramExit&) {
    }
    // The designs a run kept at Exit or Restart: the next run starts without them.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(work_dir, ignored))
        if (entry.path().extension() == ".fdy") std::filesystem::remove(entry.path(), ignored);
    std::filesystem::current_path(fuzzer_dir);
    return 0;
}
