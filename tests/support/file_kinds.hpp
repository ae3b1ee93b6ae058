#pragma once
// What can stand where a program expects a file it reads: one of each kind, made on demand,
// for the tables of cases of every reader.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "support/other_user.hpp"  // nobody, who may read only what everybody may

namespace test_support {

enum class FileKind {
    Regular,        // `content`
    LinkToRegular,  // a symbolic link to a regular file holding `content`
    DanglingLink,   // a symbolic link to nothing
    Fifo,           // no writer ever comes
    Directory,
    Unreadable,   // `content` in mode 000 (root reads it anyway: run the reader as nobody)
    DevZeroLink,  // a link to /dev/zero, endless
    TooLarge,     // a regular file of `size` bytes, holes only
};

struct FileKindCase {
    const char* what;
    FileKind kind;
};

// Every kind, in the order above.
std::vector<FileKindCase> every_file_kind();

// Makes `path` the given kind; a link's target is `path` with ".target" appended.
void make_file_kind(const std::filesystem::path& path, FileKind kind, const std::string& content,
                    std::size_t size = 0);

// Names and contents of every entry in `dir` (links as their targets' names): a snapshot
// that shows whether anything there changed.
std::string folder_snapshot(const std::filesystem::path& dir);

}  // namespace test_support
