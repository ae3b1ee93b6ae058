/*
 * Swaps a file for a folder of the same name while the object lives, then undoes it.
 */
#include "support/blocked_save.hpp"

#include <utility>

namespace test_support {

namespace fs = std::filesystem;

BlockedSave::BlockedSave(fs::path file) : file_(std::move(file)), aside_(file_) {
    aside_ += ".aside";
    // Looks at a link itself, so even a dangling one is moved aside and later restored.
    was_there_ = fs::exists(fs::symlink_status(file_));
    if (was_there_) fs::rename(file_, aside_);
    fs::create_directory(file_);
}

BlockedSave::~BlockedSave() {
    // Clears the name first, since the file cannot be renamed onto a folder.
    fs::remove(file_);
    if (was_there_) fs::rename(aside_, file_);
}

}  // namespace test_support
