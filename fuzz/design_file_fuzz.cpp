// The design-file reader on arbitrary bytes: a clear error, or a design. A design it
// accepts is written again and must replay to the very same design. Read in pieces, as a
// file comes from the disk, the bytes read as they do whole.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundry/design_file/design_file.hpp"
#include "foundry/design_file/replay.hpp"
#include "platform/fatal_error.hpp"

namespace {

// The replay loads the data files from the current directory: a scratch copy of them.
std::filesystem::path work_dir;
std::filesystem::path fuzzer_dir;

void remove_work_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(work_dir, ignored);
}

// What a reading gives: each choice as written with its line, or the error and its line.
std::string read_outcome(std::string_view text, std::size_t piece) {
    foundry::DesignFileReader reader;
    std::string outcome;
    try {
        for (std::size_t at = 0; at < text.size(); at += piece) reader.take(text.substr(at, piece));
        const foundry::ReadDesignFile read = reader.finish();
        for (std::size_t i = 0; i < read.choices.size(); ++i)
            outcome += std::to_string(read.line_of(i)) + " " +
                       foundry::choice_text(read.choices[i]) + "\n";
        outcome += std::to_string(read.lines()) + " lines";
    } catch (const foundry::DesignFileError& error) {
        outcome = std::to_string(error.line()) + ": " + error.what();
    }
    return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string dir = (std::filesystem::temp_directory_path() / "design-file-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr) std::abort();
    work_dir = dir;
    for (const char* name : {"IS.DAT", "ENGINE.DAT", "CLAN.DAT", "SPHERE.DAT"})
        std::filesystem::copy_file(std::filesystem::path(FOUNDRY_DATA_DIR) / name, work_dir / name);
    fuzzer_dir = std::filesystem::current_path();
    std::atexit(remove_work_dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t piece = size == 0 ? 1 : 1 + data[size - 1] % 64;
    if (read_outcome(text, piece) != read_outcome(text, std::max<std::size_t>(size, 1)))
        __builtin_trap();
    auto design = std::make_unique<foundry::DesignState>();
    std::filesystem::current_path(work_dir);
    try {
        const auto choices = foundry::replay_design_file(*design, text);
        const std::string written = foundry::design_file_text(choices);
        auto again = std::make_unique<foundry::DesignState>();
        foundry::replay_design_file(*again, written);
        if (!(*again == *design)) __builtin_trap();
        if (foundry::design_file_text(foundry::replay_design_file(*again, written)) != written)
            __builtin_trap();
    } catch (const foundry::DesignFileError&) {
    }
    std::filesystem::current_path(fuzzer_dir);
    return 0;
}
