/*
 * Replays each design file, takes its breakdown and writes all of them to standard output as plain
 * text or as JSON. explain_designs gathers the designs that succeed, and explained_text hands the
 * list to one of the two writers. The JSON is joined from strings from the inside out: json_string
 * and json_number make the leaves, and the other helpers only put brackets, keys and commas around
 * text that is already JSON.
 */
#include "foundry/flow/explain_designs.hpp"

#include "foundry/flow/design_batch.hpp"
#include "foundry/flow/json_text.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

std::string text_of_designs(const std::vector<ExplainedDesign>& designs) {
    std::string text;
    for (const ExplainedDesign& d : designs) {
        // The previous design ended its last line, so this newline leaves a blank line between two
        // designs and none before the first.
        if (!text.empty()) text += '\n';
        text += platform::shown_text(d.design) + "\n\n";
        for (const std::string& line : breakdown_lines(d.breakdown))
            text += platform::shown_text(line) + '\n';
    }
    return text;
}

// Only the key is quoted here: the value must already be JSON, or the output breaks.
std::string json_member(std::string_view key, const std::string& value) {
    return json_string(key) + ": " + value;
}

// An object of the members in order.
std::string json_object(const std::vector<std::string>& members) {
    std::string json = "{";
    // A size above 1 means something follows the opening brace, so a comma is due; no members give
    // "{}".
    for (const std::string& member : members) json += (json.size() > 1 ? ", " : "") + member;
    return json + "}";
}

std::string json_rows(std::string_view name_key, std::string_view amount_key,
                      const std::vector<BreakdownRow>& rows) {
    std::string json = "[";
    for (const BreakdownRow& row : rows)
        json += (json.size() > 1 ? ", " : "") +
                json_object({json_member(name_key, json_string(row.name)),
                             json_member(amount_key, json_number(row.amount))});
    return json + "]";
}

std::string json_of_sum(const BreakdownSum& sum) {
    std::vector<std::string> members{json_member("total", json_number(sum.total))};
    // Without a value the member is left out, not written as null.
    if (sum.left) members.push_back(json_member("left", json_number(*sum.left)));
    // The plural names the array and the singular each row's key: a row_key of "item" gives
    // "items": [{"item": ...}].
    members.push_back(json_member(std::string(sum.row_key) + "s",
                                  json_rows(sum.row_key, sum.amount_key, sum.rows)));
    return json_object(members);
}

std::string json_of_design(const ExplainedDesign& d) {
    const Breakdown& b = d.breakdown;
    // Two blanks and the brace put the first key in column 3, where the three blanks after each
    // later line break align the rest.
    std::string json = "  {" + json_member("design", json_string(d.design));
    for (const BreakdownSum& sum : b.sums)
        json += ",\n   " + json_member(sum.key, json_of_sum(sum));
    const std::string armor =
        json_object({json_member("bought", json_number(b.armor_bought)),
                     json_member("maximum", json_number(b.armor_maximum)),
                     json_member("placed", json_number(b.armor_placed)),
                     json_member("locations", json_rows("location", "points", b.armor_locations))});
    const std::string heat =
        json_object({json_member("weapons", json_number(b.weapon_heat)),
                     json_member("dissipation", json_number(b.heat_dissipation))});
    return json + ",\n   " + json_member("armor", armor) + ",\n   " + json_member("heat", heat) +
           "}";
}

std::string json_of_designs(const std::vector<ExplainedDesign>& designs) {
    if (designs.empty()) return "[]\n";
    std::string json = "[\n";
    // Counted by index because JSON allows no comma after the last element.
    for (std::size_t at = 0; at < designs.size(); ++at)
        json += json_of_design(designs[at]) + (at + 1 < designs.size() ? ",\n" : "\n");
    return json + "]\n";
}

}  // namespace

// The match is exact, so "JSON" names no format.
std::optional<ExplainFormat> explain_format_named(std::string_view name) {
    if (name == "text") return ExplainFormat::Text;
    if (name == "json") return ExplainFormat::Json;
    return std::nullopt;
}

std::string explained_text(const std::vector<ExplainedDesign>& designs, ExplainFormat format) {
    return format == ExplainFormat::Json ? json_of_designs(designs) : text_of_designs(designs);
}

int explain_designs(const std::vector<std::string>& files, ExplainFormat format) {
    std::vector<ExplainedDesign> designs;
    bool all_explained = true;
    DesignDataOnce data;
    for (const std::string& file : files) {
        const bool explained = taken_or_reported(file, [&] {
            const auto design = replayed_design(file, data);
            // Added only once replay and breakdown have both succeeded, so a failing file leaves
            // no partial entry.
            designs.push_back(
                {file, breakdown_of(design_figures(*design), design->chosen.tonnage)});
        });
        if (!explained) all_explained = false;
    }
    // Written after the last file, so the array is always closed; if every file failed, JSON still
    // gives "[]".
    write_standard_output(explained_text(designs, format));
    return all_explained ? 0 : 1;
}

}  // namespace foundry
