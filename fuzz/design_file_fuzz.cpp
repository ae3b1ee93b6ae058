// The design-file reader on arbitrary bytes: a clear error, or a design. A design it
// accepts is written again and must replay to the very same design.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
