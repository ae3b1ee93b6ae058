#pragma once
// A catalog item's name as a choice holds it (an ADD or a REMOVE): the text once for the
// whole run, the choice a small number. A history of thousands of changes is then a list of
// a few bytes each, and two choices of the same item compare as numbers.

#include <cstdint>
#include <string_view>

namespace foundry {

class ItemName {
  public:
    ItemName() = default;
    // Any text a file or a dialog gives: whether the catalog has it is the rules' question.
    explicit ItemName(std::string_view text);
    explicit ItemName(const char* text) : ItemName(std::string_view(text)) {}

    std::string_view text() const;
    // A small number for each name given so far in this run (the empty name is 0): a table
    // of what the names stand for may be indexed by it.
    std::uint32_t number() const { return number_; }

    friend bool operator==(ItemName, ItemName) = default;

  private:
    std::uint32_t number_ = 0;
};

}  // namespace foundry
