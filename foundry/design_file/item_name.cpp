#include "foundry/design_file/item_name.hpp"

#include <deque>
#include <string>
#include <unordered_map>

namespace foundry {

namespace {

// The names given so far; a deque, so that the views the index holds stay where they are.
struct NameTable {
    std::deque<std::string> texts{std::string()};
    std::unordered_map<std::string_view, std::uint32_t> numbers{{std::string_view(), 0}};
};

NameTable& name_table() {
    static NameTable table;
    return table;
}

}  // namespace

ItemName::ItemName(std::string_view text) {
    NameTable& table = name_table();
    if (const auto found = table.numbers.find(text); found != table.numbers.end()) {
        number_ = found->second;
        return;
    }
    number_ = static_cast<std::uint32_t>(table.texts.size());
    table.numbers.emplace(table.texts.emplace_back(text), number_);
}

std::string_view ItemName::text() const {
    return name_table().texts[number_];
}

}  // namespace foundry
