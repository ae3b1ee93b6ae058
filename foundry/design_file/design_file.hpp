#pragma once
// The design file: plain text, one line per choice in the order the user made them, after
// a first line naming the format and its version. Lines hold words a player can read and
// edit; "#" comment lines and blank lines are ignored.
//
//   FOUNDRY DESIGN 1
//   weight 55
//   technology base=SPHERE engine=STANDARD sinks=SINGLE structure=ENDO-STEEL
//   walk 5
//   armor FERRO-FIBROUS half-tons=19
//   heat-sinks 4
//   jump-jets 3
//   lam-conversion
//   add MEDIUM LASER
//   remove 2 MEDIUM LASER

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "foundry/design_file/item_name.hpp"
#include "foundry/rules/design_choices.hpp"
#include "platform/files/descriptor_io.hpp"

namespace foundry {

namespace design_file {
struct Weight {
    int tonnage;
};
struct Walk {
    int walk_mp;
};
struct Armor {
    ArmorType type;
    int half_tons;
};
struct HeatSinks {
    int extra;
};
struct JumpJets {
    int jets;
};
struct LamConversion {};
// A catalog item by its name (without the blanks that pad it).
struct Add {
    ItemName name;
};
// A mounted item by its position in the list (from 1) and its name.
struct Remove {
    int position;
    ItemName name;
};
}  // namespace design_file

using DesignChoice =
    std::variant<design_file::Weight, Technology, design_file::Walk, design_file::Armor,
                 design_file::HeatSinks, design_file::JumpJets, design_file::LamConversion,
                 design_file::Add, design_file::Remove>;

// The set-up comes first, in this order: the weight, the technology and the walking speed
// (the first three kinds of DesignChoice). A file holds the design from then on.
inline constexpr std::size_t set_up_choice_count = 3;

// Lines are counted in 64 bits: a file of billions of blank lines still names the right one.
using LineNumber = std::int64_t;

// What is wrong with a design file, and on which line.
class DesignFileError : public std::runtime_error {
  public:
    DesignFileError(LineNumber line, const std::string& what)
        : std::runtime_error(what), line_(line) {}
    LineNumber line() const { return line_; }
    // "FILE, line N: what is wrong", as the program reports it, the name shown safely.
    std::string located(const std::string& file) const;

  private:
    LineNumber line_;
};

// A design file as read: its choices in order, and the line each stands on.
class ReadDesignFile {
  public:
    std::vector<DesignChoice> choices;
    // The line (from 1) that holds the choice at `index` (from 0).
    LineNumber line_of(std::size_t index) const;
    // The lines of the whole file, blank ones and comments among them.
    LineNumber lines() const { return lines_; }

  private:
    friend class DesignFileReader;
    // Each choice that does not stand on the line after the one before it (the first, and
    // any after a blank line or a comment), with its line: a line a choice from there on.
    std::vector<std::pair<std::size_t, LineNumber>> steps_;
    LineNumber lines_ = 0;
};

// Reads a design file a piece at a time as it comes from the disk, the pieces cut anywhere,
// so that a long history passes through a small buffer instead of being held whole. The
// choices come in order; a line that is not one of them, or a first line that does not name
// this format and version, is a DesignFileError as soon as it is read. Values are checked
// against the rules only by the replay. Lines end with LF or CR LF; a byte-order mark
// before the first line, as some editors write, is passed over.
class DesignFileReader : public files::FilePieces {
  public:
    // Room for the choices a file of this many bytes can hold.
    void expect(std::size_t bytes) override;
    void take(std::string_view piece) override;
    // The end of the file: one that holds no line at all is a DesignFileError.
    ReadDesignFile finish();

  private:
    // One line, without its end.
    void line(std::string_view text);

    ReadDesignFile read_;
    std::string cut_;  // the start of a line a piece ended in
    bool format_read_ = false;
};

// A whole design file read at once.
ReadDesignFile read_design_file(std::string_view text);

// The whole file for these choices, the format's line first.
std::string design_file_text(const std::vector<DesignChoice>& choices);

// The choice as its line reads, without the line end.
std::string choice_text(const DesignChoice& choice);

// A text of the file as a message echoes it: shown safely, and cut to a line's length with
// "..." when longer.
std::string echoed(std::string_view text);

}  // namespace foundry
