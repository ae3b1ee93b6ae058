#pragma once
// foundry --explain: where each design's figures come from, as text that fits 80 columns or
// as JSON (RFC 8259).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundry/rules/breakdown.hpp"

namespace foundry {

enum class ExplainFormat { Text, Json };

// The format a command-line word names ("json"); none for any other word.
std::optional<ExplainFormat> explain_format_named(std::string_view name);

struct ExplainedDesign {
    std::string design;  // the file name as given
    Breakdown breakdown;
};

// The breakdowns one after another: as text, each under its file's name (escaped as the
// messages show it); as JSON, one array with an object per design, numbers as numbers.
std::string explained_text(const std::vector<ExplainedDesign>& designs, ExplainFormat format);

// Each design file replayed as opening it would be and its breakdown written to standard
// output; no terminal is needed. A design file that fails is reported on standard error as
// --list reports it and left out. Returns the exit status: 1 when any file failed.
int explain_designs(const std::vector<std::string>& files, ExplainFormat format);

}  // namespace foundry
