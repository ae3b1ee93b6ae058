#include "recsheet/print_file.hpp"

#include <cmath>
#include <limits>
#include <utility>
#include <variant>

#include "platform/fatal_error.hpp"
#include "platform/files/item_reader.hpp"
#include "platform/numbers/nearest_even.hpp"
#include "platform/print_file/print_file_layout.hpp"

namespace recsheet {

namespace {

namespace layout = print_file;

// Reads each item as the kind the record keeps it.
class TypedReader {
  public:
    explicit TypedReader(files::ItemReader reader) : reader_(std::move(reader)) {}

    void read(std::string& value) { value = reader_.read_text(); }

    // Stored into an int16 by the usual rule: nearest, halves to even.
    void read(std::int16_t& value) {
        const double number = numbers::nearest_even(reader_.read_number());
        if (number < std::numeric_limits<std::int16_t>::min() ||
            number > std::numeric_limits<std::int16_t>::max())
            throw out_of_range();
        value = static_cast<std::int16_t>(number);
    }

    void read(float& value) {
        const double number = reader_.read_number();
        if (std::fabs(number) > std::numeric_limits<float>::max()) throw out_of_range();
        value = static_cast<float>(number);
    }

    void read(double& value) { value = reader_.read_number(); }

  private:
    // A number too large for its kind cannot be held, so the reading stops there.
    platform::FatalError out_of_range() const {
        return platform::FatalError("Overflow in " + reader_.name() + ", line " +
                                    std::to_string(reader_.line()));
    }

    files::ItemReader reader_;
};

// 340 lines, none longer than some 80 bytes (three numbers of a double's 24 characters at
// most, or a catalog name of 18 in quotes): under 30 KB. Far past that is no exchange file.
constexpr std::size_t print_file_limit = std::size_t{1} << 20;

}  // namespace

PrintFile read_print_file(const std::filesystem::path& path) {
    return read_print_record(files::ItemReader::open(path, layout::name, print_file_limit));
}

PrintFile read_print_record(files::ItemReader reader) {
    TypedReader in(std::move(reader));
    PrintFile f;
    for (const layout::Item& item : layout::summary)
        std::visit([&](auto member) { in.read(f.*member); }, item.member);
    for (int slot = 1; slot <= slot_count; ++slot) {
        std::string name;
        in.read(name);
        if (name == layout::free_slot_name) name.clear();
        f.slot_names[slot] = std::move(name);
        for (int attribute = 1; attribute <= slot_attributes; ++attribute)
            in.read(f.slot_values[slot][attribute]);
    }
    return f;
}

}  // namespace recsheet
