// The listing's CSV and JSON for arbitrary designs (names of any bytes, any figures, NaN
// and infinities too): the CSV reads back by RFC 4180 into a header and one record per
// design of one field per figure, each name as the messages show it and never as a
// spreadsheet formula; the JSON is well-formed, one object per design, on lines a terminal
// shows safely.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundry/flow/design_listing.hpp"
#include "platform/shown_text.hpp"

namespace {

// Input bytes become up to five designs through Bytes and design_from, and listing_text then
// renders that same set in each format. The CSV goes back through read_csv and is compared with
// the rows by position; the JSON is walked by one Json object whose methods share a single cursor;
// the table text is only produced and dropped. A failed check ends the process with
// __builtin_trap, which the fuzzer records as a crash.
constexpr std::size_t field_count = 17;

// The bytes taken in turn, zeros once they run out.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    template <typename T>
    T next() {
        // Zeroed first, so a tail shorter than T fills only the leading bytes: a last byte of 5
        // read as int16_t gives 5 on a little-endian machine.
        T value{};
        const std::size_t n = size < sizeof value ? size : sizeof value;
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

// The order and width of these reads decide how an input maps to a design, so changing either
// gives saved corpus inputs another meaning.
foundry::ListedDesign design_from(Bytes& bytes) {
    foundry::ListedDesign d;
    // A name of 0 to 47 bytes: a length byte of 50 asks for 2.
    const std::size_t length = bytes.next<std::uint8_t>() % 48;
    // Stops at the end of the input, so a short one leaves a shorter name instead of one padded
    // with NUL bytes.
    for (std::size_t i = 0; i < length && bytes.size > 0; ++i)
        d.design += static_cast<char>(bytes.next<std::uint8_t>());
    d.tons = bytes.next<std::int16_t>();
    d.tech_base =
        bytes.next<std::uint8_t>() % 2 ? foundry::TechBase::Clan : foundry::TechBase::InnerSphere;
    d.engine_rating = bytes.next<float>();
    d.walk_mp = bytes.next<std::int16_t>();
    d.run_mp = bytes.next<float>();
    d.jump_mp = bytes.next<std::int16_t>();
    d.heat_dissipation = bytes.next<std::int16_t>();
    d.weapon_heat = bytes.next<std::int16_t>();
    d.armor_tons = bytes.next<float>();
    d.armor_factor = bytes.next<float>();
    d.tons_left = bytes.next<float>();
    d.slots_left = bytes.next<std::int16_t>();
    d.combat_value = bytes.next<std::int16_t>();
    d.construction_cost = bytes.next<double>();
    return d;
}

// RFC 4180 records of CRLF-ended lines; false for anything else.
bool read_csv(std::string_view csv, std::vector<std::vector<std::string>>& records) {
    while (!csv.empty()) {
        std::vector<std::string> record(1);
        for (;;) {
            // Taken afresh on each pass, because emplace_back below may reallocate the record and
            // leave an older reference dangling.
            std::string& field = record.back();
            if (!csv.empty() && csv[0] == '"') {
                csv.remove_prefix(1);
                for (;;) {
                    if (csv.empty()) return false;
                    if (csv[0] == '"') {
                        // A doubled quote is one literal quote, so "a""b" reads as a"b; a single
                        // one closes the field.
                        if (csv.size() > 1 && csv[1] == '"') {
                            field += '"';
                            csv.remove_prefix(2);
                            continue;
                        }
                        csv.remove_prefix(1);
                        break;
                    }
                    field += csv[0];
                    csv.remove_prefix(1);
                }
            } else {
                while (!csv.empty() && csv[0] != ',' && csv[0] != '\r') {
                    if (csv[0] == '"' || csv[0] == '\n') return false;
                    field += csv[0];
                    csv.remove_prefix(1);
                }
            }
            if (csv.starts_with(",")) {
                csv.remove_prefix(1);
                // A comma promises another field even when nothing follows it: a, and then CRLF
                // reads as two fields, the second empty.
                record.emplace_back();
                continue;
            }
            // Also reached after a closing quote, so text following one is refused, as are a lone
            // CR and a last record without its CRLF.
            if (!csv.starts_with("\r\n")) return false;
            csv.remove_prefix(2);
            break;
        }
        records.push_back(std::move(record));
    }
    return true;
}

// A small JSON checker: `at` moves past one value, false when there is none there.
struct Json {
    std::string_view text;
    std::size_t at = 0;
    // Counts objects at every depth, so a nested one would upset the comparison with the number of
    // rows.
    int objects = 0;

    void blanks() {
        while (at < text.size() && std::strchr(" \t\r\n", text[at]) != nullptr) ++at;
    }
    bool take(char c) {
        blanks();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool string() {
        if (!take('"')) return false;
        while (at < text.size() && text[at] != '"') {
            const auto byte = static_cast<unsigned char>(text[at]);
            if (byte < 0x20) return false;
            if (text[at] == '\\') {
                if (++at >= text.size()) return false;
                if (text[at] == 'u') {
                    for (int i = 1; i <= 4; ++i)
                        if (at + i >= text.size() || !std::isxdigit(text[at + i])) return false;
                    // The loop only looked ahead; this lands on the last hex digit, and the shared
                    // ++at below steps past it.
                    at += 4;
                } else if (std::strchr("\"\\/bfnrt", text[at]) == nullptr) {
                    return false;
                }
            }
            ++at;
        }
        return take('"');
    }
    bool number() {
        blanks();
        const std::string rest(text.substr(at, 64));
        char* end = nullptr;
        std::strtod(rest.c_str(), &end);
        // strtod also takes forms JSON lacks, such as +5, .5, nan and inf; their first character
        // rules them out.
        if (end == rest.c_str() || rest[0] == '+' || rest[0] == '.' ||
            std::strchr("nNiI", rest[0]) != nullptr)
            return false;
        at += static_cast<std::size_t>(end - rest.c_str());
        return true;
    }
    bool value() {
        blanks();
        if (at >= text.size()) return false;
        if (text[at] == '"') return string();
        if (text[at] == '[') return list('[', ']', false);
        if (text[at] == '{') return list('{', '}', true);
        for (const std::string_view word : {"null", "true", "false"})
            if (text.substr(at, word.size()) == word) {
                at += word.size();
                return true;
            }
        return number();
    }
    // value() has already seen the opening bracket, so the first take succeeds. The two call each
    // other, one level deeper per nesting.
    bool list(char open, char close, bool members) {
        take(open);
        if (members) ++objects;
        // An empty list ends here, before the loop, which demands a value after each comma: [1,]
        // fails.
        if (take(close)) return true;
        do {
            if (members && (!string() || !take(':'))) return false;
            if (!value()) return false;
        } while (take(','));
        return take(close);
    }
};

bool formula_like(std::string_view field) {
    return !field.empty() && std::string_view("=+-@").find(field[0]) != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Bytes bytes{data, size};
    std::vector<foundry::ListedDesign> rows;
    const std::size_t count = bytes.next<std::uint8_t>() % 6;
    for (std::size_t i = 0; i < count; ++i) rows.push_back(design_from(bytes));

    std::vector<std::vector<std::string>> records;
    if (!read_csv(foundry::listing_text(rows, foundry::ListFormat::Csv), records)) __builtin_trap();
    if (records.size() != rows.size() + 1) __builtin_trap();
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (records[r].size() != field_count) __builtin_trap();
        if (r == 0) continue;
        const std::string& name = rows[r - 1].design;
        const std::string shown = platform::shown_text(name);
        // The apostrophe depends on the shown form, not on the raw name: =A1 is expected as '=A1.
        const std::string expected = formula_like(shown) ? "'" + shown : shown;
        if (records[r][0] != expected) __builtin_trap();
        // Only a number may begin as a formula does: a minus sign.
        for (const std::string& field : records[r])
            if (formula_like(field) && field != records[r][0] &&
                std::strtod(field.c_str(), nullptr) == 0 && field != "-0")
                __builtin_trap();
    }

    const std::string json_text = foundry::listing_text(rows, foundry::ListFormat::Json);
    for (const char c : json_text)
        if (c != '\n' && static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    Json json{json_text};
    if (!json.value()) __builtin_trap();
    // Passes trailing blanks, such as a final newline, so that other leftover text shows as a
    // cursor short of the end.
    json.blanks();
    if (json.at != json_text.size() || json.objects != static_cast<int>(rows.size()))
        __builtin_trap();
    (void)foundry::listing_text(rows, foundry::ListFormat::Table);
    return 0;
}
