#include "foundry/design_file/design_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// Used for writing and for the error message; check_format_line compares the two words as its own
// literals, so a change here must be made there too.
constexpr std::string_view format_name = "FOUNDRY DESIGN";
constexpr int format_version = 1;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// An echo longer than this is cut: the message still fits a line or two of a terminal.
constexpr std::size_t echo_characters = 72;

// The file's own words for the choices, one table per kind.
template <typename Choice, std::size_t N>
using Words = std::array<std::pair<Choice, std::string_view>, N>;

// Each enumerator needs a row in its table. Without one, word_of gives an empty word, and the
// written line, such as "base=", fails when read back.
constexpr Words<TechBase, 2> base_words{
    {{TechBase::Clan, "CLAN"}, {TechBase::InnerSphere, "SPHERE"}}};
constexpr Words<EngineType, 2> engine_words{
    {{EngineType::XL, "XL"}, {EngineType::Standard, "STANDARD"}}};
constexpr Words<HeatSinkType, 2> sink_words{
    {{HeatSinkType::Single, "SINGLE"}, {HeatSinkType::Double, "DOUBLE"}}};
constexpr Words<StructureType, 2> structure_words{
    {{StructureType::Standard, "STANDARD"}, {StructureType::EndoSteel, "ENDO-STEEL"}}};
constexpr Words<ArmorType, 2> armor_words{
    {{ArmorType::Standard, "STANDARD"}, {ArmorType::FerroFibrous, "FERRO-FIBROUS"}}};

template <typename Choice, std::size_t N>
std::string_view word_of(const Words<Choice, N>& words, Choice choice) {
    for (const auto& [value, word] : words)
        if (value == choice) return word;
    return {};
}

// The match is exact, case included: "CLAN" is found, "clan" is not.
template <typename Choice, std::size_t N>
std::optional<Choice> choice_of(const Words<Choice, N>& words, std::string_view word) {
    for (const auto& [value, text] : words)
        if (text == word) return value;
    return std::nullopt;
}

// Joins the words for an error message: two give "CLAN or SPHERE", three would give "A, B or C".
template <typename Choice, std::size_t N>
std::string word_list(const Words<Choice, N>& words) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i)
        list += std::string(i == 0       ? ""
                            : i + 1 == N ? " or "
                                         : ", ") +
                std::string(words[i].second);
    return list;
}

// Counting '\r' as a blank is what makes CR LF files work: lines are cut at '\n' and trimming
// drops the '\r' left behind.
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// The first word of `text` and what follows it, trimmed.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
    // The text must not begin with a blank, or the word comes out empty; callers pass trimmed
    // text.
    std::size_t end = 0;
    while (end < text.size() && !is_blank(text[end])) ++end;
    return {text.substr(0, end), trimmed(text.substr(end))};
}

// The words of `text` into `words`, as many as it has room for; returns how many there
// are, or one more than its room when there are more.
template <std::size_t N>
std::size_t words_of(std::string_view text, std::array<std::string_view, N>& words) {
    std::size_t count = 0;
    for (text = trimmed(text); !text.empty() && count <= N; ++count) {
        auto [word, rest] = first_word(text);
        if (count < N) words[count] = word;
        text = rest;
    }
    return count;
}

std::string quoted(std::string_view text) {
    return "\"" + echoed(text) + "\"";
}

// A scroll bar's whole number written as the program writes it, digits alone, from 0 to
// 32767; -1 for any other text.
int plain_number(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return -1;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value > 32767 ? -1 : value;
}

// What follows `keyword` and its blank in `line`, into `rest`: false when the line does not
// begin so, or goes on with a second blank or nothing. The keyword's length is known here,
// so that the comparison is a few instructions.
template <std::size_t N>
bool follows(std::string_view line, const char (&keyword)[N], std::string_view& rest) {
    constexpr std::size_t length = N - 1;
    if (line.size() <= length || std::memcmp(line.data(), keyword, length) != 0) return false;
    rest = line.substr(length);
    return !is_blank(rest.front());
}

// A line of `keyword` and a number as the program writes it, as a choice of that `Kind`.
template <typename Kind, std::size_t N>
bool read_count(std::string_view line, const char (&keyword)[N],
                std::vector<DesignChoice>& choices) {
    std::string_view rest;
    if (!follows(line, keyword, rest)) return false;
    const int count = plain_number(rest);
    if (count < 0) return false;
    choices.emplace_back(Kind{count});
    return true;
}

// A line as the program writes it, one blank between its words, read without splitting
// it: a long history is mostly such lines. Any other line, and any that is wrong, is left to
// the reader of every form, which also says what is wrong; what both read is the same.
bool read_written_line(std::string_view line, std::vector<DesignChoice>& choices) {
    using namespace design_file;
    std::string_view rest;
    switch (line.front()) {
        case 'a':
            if (follows(line, "add ", rest)) {
                choices.emplace_back(Add{ItemName(rest)});
                return true;
            }
            if (!follows(line, "armor ", rest)) return false;
            for (const auto& [type, word] : armor_words) {
                constexpr std::string_view key = " half-tons=";
                if (!rest.starts_with(word) || rest.substr(word.size(), key.size()) != key)
                    continue;
                const int half_tons = plain_number(rest.substr(word.size() + key.size()));
                if (half_tons < 0) return false;
                choices.emplace_back(Armor{type, half_tons});
                return true;
            }
            return false;
        case 'r': {
            if (!follows(line, "remove ", rest)) return false;
            const std::size_t blank = rest.find(' ');
            if (blank == std::string_view::npos || blank + 1 == rest.size() ||
                is_blank(rest[blank + 1]))
                return false;
            const int position = plain_number(rest.substr(0, blank));
            if (position < 1) return false;
            choices.emplace_back(Remove{position, ItemName(rest.substr(blank + 1))});
            return true;
        }
        case 'h':
            return read_count<HeatSinks>(line, "heat-sinks ", choices);
        case 'j':
            return read_count<JumpJets>(line, "jump-jets ", choices);
        case 'l':
            if (line != "lam-conversion") return false;
            choices.emplace_back(LamConversion{});
            return true;
        default:
            return false;
    }
}

// One line of the file being read: its number and words, and the error for it.
class LineReader {
  public:
    LineReader(LineNumber number, std::string_view text) : number_(number), text_(text) {}

    // Being noreturn lets functions that return a value end in a call to it, as choice() does for
    // an unknown keyword.
    [[noreturn]] void fail(const std::string& what) const { throw DesignFileError(number_, what); }

    // A whole number as the scroll bars hold them.
    int number(std::string_view word) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character that is not part of the number, so "12x" is
        // caught by the end pointer, and a number too large for int by the error code.
        if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < 0 ||
            value > 32767)
            fail(quoted(word) + " is not a whole number from 0 to 32767");
        return value;
    }

    // `what` names the kind of word for the message only; the table decides which words are
    // accepted.
    template <typename Choice, std::size_t N>
    Choice word(const Words<Choice, N>& words, std::string_view word, std::string_view what) const {
        const std::optional<Choice> choice = choice_of(words, word);
        if (!choice)
            fail(std::string(what) + " " + quoted(word) + ": " + word_list(words) + " expected");
        return *choice;
    }

    // The value of `key=` in `word`.
    std::string_view value(std::string_view word, std::string_view key) const {
        // The length is tested first so that word[key.size()] is inside the word. For
        // "half-tons=19" the key has 9 characters and the value starts at 10, giving "19". An
        // empty value passes here and is refused by number() or word().
        if (word.size() <= key.size() || word.substr(0, key.size()) != key ||
            word[key.size()] != '=')
            fail(quoted(word) + " where " + std::string(key) + "=... belongs");
        return word.substr(key.size() + 1);
    }

    // The words after the keyword, exactly `count` of them.
    template <std::size_t count>
    std::array<std::string_view, count> arguments(std::string_view keyword, std::string_view rest,
                                                  std::string_view form) const {
        std::array<std::string_view, count> words;
        if (words_of(rest, words) != count)
            fail(std::string(keyword) + " takes " + std::string(form) + ", not " + quoted(rest));
        return words;
    }

    // The line's choice, put at the end of `choices`: made there, not moved there.
    void choice(std::vector<DesignChoice>& choices) const {
        using namespace design_file;
        const auto [keyword, rest] = first_word(text_);
        if (keyword == "weight")
            return put<Weight>(choices, number(arguments<1>(keyword, rest, "a tonnage")[0]));
        if (keyword == "technology") return put<Technology>(choices, technology(rest));
        if (keyword == "walk")
            return put<Walk>(choices, number(arguments<1>(keyword, rest, "a walking speed")[0]));
        if (keyword == "armor") {
            const auto words = arguments<2>(keyword, rest, "a type and half-tons=N");
            return put<Armor>(choices, word(armor_words, words[0], "armor type"),
                              number(value(words[1], "half-tons")));
        }
        if (keyword == "heat-sinks")
            return put<HeatSinks>(choices, number(arguments<1>(keyword, rest, "a number")[0]));
        if (keyword == "jump-jets")
            return put<JumpJets>(choices, number(arguments<1>(keyword, rest, "a number")[0]));
        if (keyword == "lam-conversion") {
            arguments<0>(keyword, rest, "nothing");
            return put<LamConversion>(choices);
        }
        if (keyword == "add") {
            if (rest.empty()) fail("add takes the name of a catalog item");
            return put<Add>(choices, ItemName(rest));
        }
        if (keyword == "remove") {
            const auto [position, name] = first_word(rest);
            if (name.empty()) fail("remove takes a list position and the item's name");
            const int at = number(position);
            if (at < 1) fail("list positions count from 1");
            return put<Remove>(choices, at, ItemName(name));
        }
        fail("unknown line " + quoted(text_));
    }

  private:
    template <typename Kind, typename... Values>
    static void put(std::vector<DesignChoice>& choices, Values... values) {
        choices.emplace_back(Kind{values...});
    }

    Technology technology(std::string_view rest) const {
        const auto words =
            arguments<4>("technology", rest, "base=, engine=, sinks= and structure=");
        return Technology{word(base_words, value(words[0], "base"), "base"),
                          word(engine_words, value(words[1], "engine"), "engine"),
                          word(sink_words, value(words[2], "sinks"), "sinks"),
                          word(structure_words, value(words[3], "structure"), "structure")};
    }

    LineNumber number_;
    std::string_view text_;
};

void check_format_line(const LineReader& line, std::string_view text) {
    std::array<std::string_view, 3> words;
    if (words_of(text, words) != words.size() || words[0] != "FOUNDRY" || words[1] != "DESIGN")
        line.fail("not a design file: its first line must be \"" + std::string(format_name) + " " +
                  std::to_string(format_version) + "\"");
    const int version = line.number(words[2]);
    if (version != format_version)
        line.fail("version " + std::to_string(version) +
                  " of the design file format is not known to this foundry (it reads version " +
                  std::to_string(format_version) + ")");
}

// Room for the choices a file of `bytes` can hold, each on a line of five bytes or more
// ("add X") and its end: reserved, or each growth of the list copies the choices read so
// far. Only what is filled is ever touched; beyond this many the list grows as it goes.
std::size_t choice_room(std::size_t bytes) {
    constexpr std::size_t shortest_line = 6;
    constexpr std::size_t most_reserved = std::size_t{1} << 16;
    return std::min(bytes / shortest_line + 1, most_reserved);
}

}  // namespace

// The file name is made showable here, while what() goes in as it is: messages built by LineReader
// already pass the text they quote through echoed.
std::string DesignFileError::located(const std::string& file) const {
    return platform::shown_text(file) + ", line " + std::to_string(line_) + ": " + what();
}

std::string echoed(std::string_view text) {
    return platform::shown_excerpt(text, echo_characters);
}

LineNumber ReadDesignFile::line_of(std::size_t index) const {
    // The last step at or before the choice: from there on, a line a choice.
    const auto after =
        std::upper_bound(steps_.begin(), steps_.end(), index,
                         [](std::size_t i, const std::pair<std::size_t, LineNumber>& step) {
                             return i < step.first;
                         });
    if (after == steps_.begin()) return 0;
    const auto& [first, line] = *(after - 1);
    return line + static_cast<LineNumber>(index - first);
}

void DesignFileReader::expect(std::size_t bytes) {
    read_.choices.reserve(choice_room(bytes));
}

void DesignFileReader::take(std::string_view piece) {
    if (!cut_.empty()) {
        const std::size_t end = piece.find('\n');
        if (end == std::string_view::npos) {
            cut_.append(piece);
            return;
        }
        cut_.append(piece.substr(0, end));
        line(cut_);
        cut_.clear();
        piece.remove_prefix(end + 1);
    }
    for (std::size_t end; (end = piece.find('\n')) != std::string_view::npos;
         piece.remove_prefix(end + 1))
        line(piece.substr(0, end));
    cut_.assign(piece);
}

ReadDesignFile DesignFileReader::finish() {
    // The last line may have no end.
    if (!cut_.empty()) line(cut_);
    cut_.clear();
    if (!format_read_) throw DesignFileError(1, "not a design file: it holds no line");
    return std::move(read_);
}

void DesignFileReader::line(std::string_view text) {
    const LineNumber number = ++read_.lines_;
    if (number == 1 && text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());
    text = trimmed(text);
    if (text.empty() || text.front() == '#') return;
    if (!format_read_) {
        check_format_line(LineReader(number, text), text);
        format_read_ = true;
        return;
    }
    std::vector<DesignChoice>& choices = read_.choices;
    // A choice after a blank line or a comment begins a new step of the numbering.
    const std::size_t index = choices.size();
    if (index == 0 ||
        read_.steps_.back().second + static_cast<LineNumber>(index - read_.steps_.back().first) !=
            number)
        read_.steps_.emplace_back(index, number);
    if (!read_written_line(text, choices)) LineReader(number, text).choice(choices);
}

ReadDesignFile read_design_file(std::string_view text) {
    DesignFileReader reader;
    reader.expect(text.size());
    reader.take(text);
    return reader.finish();
}

std::string choice_text(const DesignChoice& choice) {
    struct Text {
        std::string operator()(const design_file::Weight& c) const {
            return "weight " + std::to_string(c.tonnage);
        }
        std::string operator()(const Technology& c) const {
            return "technology base=" + std::string(word_of(base_words, c.base)) +
                   " engine=" + std::string(word_of(engine_words, c.engine)) +
                   " sinks=" + std::string(word_of(sink_words, c.sinks)) +
                   " structure=" + std::string(word_of(structure_words, c.structure));
        }
        std::string operator()(const design_file::Walk& c) const {
            return "walk " + std::to_string(c.walk_mp);
        }
        std::string operator()(const design_file::Armor& c) const {
            return "armor " + std::string(word_of(armor_words, c.type)) +
                   " half-tons=" + std::to_string(c.half_tons);
        }
        std::string operator()(const design_file::HeatSinks& c) const {
            return "heat-sinks " + std::to_string(c.extra);
        }
        std::string operator()(const design_file::JumpJets& c) const {
            return "jump-jets " + std::to_string(c.jets);
        }
        std::string operator()(const design_file::LamConversion&) const { return "lam-conversion"; }
        std::string operator()(const design_file::Add& c) const {
            return "add " + std::string(c.name.text());
        }
        std::string operator()(const design_file::Remove& c) const {
            return "remove " + std::to_string(c.position) + " " + std::string(c.name.text());
        }
    };
    return std::visit(Text{}, choice);
}

// Choices are written in the order given, and an empty list gives just the format line.
std::string design_file_text(const std::vector<DesignChoice>& choices) {
    std::string text = std::string(format_name) + " " + std::to_string(format_version) + "\n";
    for (const DesignChoice& choice : choices) text += choice_text(choice) + "\n";
    return text;
}

}  // namespace foundry
