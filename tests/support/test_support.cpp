/*
 * Gives tests a temporary working folder, ways to read files and folders back, and comparison with
 * golden files. A TempDir moves the whole process into its folder and moves it back when
 * destroyed, so relative paths in the code under test land there. Nested ones must therefore end
 * in reverse order.
 */
#include "support/test_support.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "foundry/state/data_file_names.hpp"

namespace test_support {

TempDir::TempDir() : previous_(std::filesystem::current_path()) {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("foundry-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // False means the name is taken, so another number is drawn; a real failure, such as a
        // missing base folder, throws and ends the loop.
        if (std::filesystem::create_directory(path_)) break;
    }
    std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    // A test may have taken away the owner's rights to the folder, without which its entries could
    // not be removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::copy_data_files() const {
    for (const char* name : foundry::data_file::all)
        std::filesystem::copy_file(data_dir() / name, path_ / name,
                                   std::filesystem::copy_options::overwrite_existing);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
    out << content;
}

// The map sorts by relative path, so two snapshots compare equal whatever order the file system
// lists entries in.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();
        // Links are tested first because is_regular_file follows them: a link to a file would
        // otherwise show as the file's content.
        if (entry.is_symlink())
            contents[name] = "-> " + std::filesystem::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            contents[name] = read_file(entry.path());
        else
            contents[name] = "(folder or other)";
    }
    return contents;
}

// A file that cannot be opened gives an empty string, the same as an empty file; compare_golden
// therefore checks for existence first.
std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::filesystem::path source_dir() {
    return FOUNDRY_SOURCE_DIR;
}
std::filesystem::path binary_dir() {
    return FOUNDRY_BINARY_DIR;
}
std::filesystem::path data_dir() {
    return source_dir() / "data";
}

// An empty return means a match. With UPDATE_GOLDEN set to 1 the file is rewritten from `actual`
// and nothing is compared, so that run cannot show a difference.
std::string compare_golden(const std::string& name, const std::string& actual) {
    const std::filesystem::path golden = std::filesystem::path(FOUNDRY_GOLDEN_DIR) / name;
    const char* update = std::getenv("UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream out(golden, std::ios::binary | std::ios::trunc);
        out << actual;
        return {};
    }
    if (!std::filesystem::exists(golden)) return "golden file missing: " + golden.string();
    const std::string expected = read_file(golden);
    if (expected == actual) return {};
    std::size_t line = 1, i = 0;
    // Stops at the first differing byte, or at the end of the shorter text when it is a prefix of
    // the other.
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
        if (expected[i] == '\n') ++line;
        ++i;
    }
    // The search starts before `pos` so that a line end at `pos` still belongs to its own line.
    // With "ab\ncd" against "abX\ncd" the texts part at 2, and the lines shown are "ab" and "abX".
    auto line_at = [](const std::string& s, std::size_t pos) {
        const auto start = s.rfind('\n', pos == 0 ? 0 : pos - 1);
        const auto from = start == std::string::npos ? 0 : start + 1;
        const auto end = s.find('\n', from);
        return s.substr(from, end == std::string::npos ? std::string::npos : end - from);
    };
    return name + " differs at line " + std::to_string(line) + "\n  expected: [" +
           line_at(expected, i) + "]\n  actual:   [" + line_at(actual, i) + "]";
}

}  // namespace test_support

// fontconfig keeps its configuration, read once, until the program ends: not a leak of
// ours, which LeakSanitizer would otherwise report for every test that makes a PDF.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer drops a leak when its allocation stack matches this pattern; leaks with no
    // such frame are still reported.
    return "leak:libfontconfig.so\n";
}
