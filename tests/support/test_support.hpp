#pragma once
// Helpers shared by the test programs.

#include <filesystem>
#include <map>
#include <string>

namespace test_support {

// A fresh temporary directory that the test runs in (the current directory is changed to
// it and back); removed afterwards.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Copies the five shipped data files from data/ into the directory.
    void copy_data_files() const;
    void write(const std::string& name, const std::string& content) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

std::string read_file(const std::filesystem::path& path);
// Everything a folder holds, below it too: each name with its content (a link's target for
// a link), to compare a folder before and after.
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder);
std::filesystem::path source_dir();  // the repository
std::filesystem::path binary_dir();  // the build folder (foundry and recsheet are here)
std::filesystem::path data_dir();    // data/ of the repository

// Whether the tests run under a user-mode emulator (a cross build). There a program built
// for the emulated processor cannot be started from a test, and a start that fails shows
// only as a child that exits with status 127.
constexpr bool under_emulator() {
#ifdef FOUNDRY_TESTS_EMULATED
    return true;
#else
    return false;
#endif
}

// Compares `actual` with tests/golden/<name>; with UPDATE_GOLDEN=1 in the environment
// the golden file is (re)written instead. Returns an empty string on a match, else a
// description of the first difference.
std::string compare_golden(const std::string& name, const std::string& actual);

}  // namespace test_support
