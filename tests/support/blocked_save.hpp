#pragma once
// A save made to fail on purpose, for root as for anyone (permissions do not stop root): a
// folder stands at the file's name, the file itself kept aside meanwhile.

#include <filesystem>

namespace test_support {

class BlockedSave {
  public:
    // From now on a save of `file` fails with "Is a directory".
    explicit BlockedSave(std::filesystem::path file);
    // The file as it was, and saves work again.
    ~BlockedSave();
    BlockedSave(const BlockedSave&) = delete;
    BlockedSave& operator=(const BlockedSave&) = delete;

  private:
    std::filesystem::path file_;
    std::filesystem::path aside_;
    bool was_there_ = false;
};

}  // namespace test_support
