/*
 * Holds the wording and column layout of the page as constants and declares the function that
 * fills them in. The templates are bound to print_sheet by position: a field added, dropped or
 * moved here needs the same change in the value list there, since fill_template ends the line at a
 * field without a value and throws when values are left over. The two headings are printed without
 * filling.
 */
#pragma once
// The one-page record sheet composed from the exchange file's values.

#include <string>
#include <string_view>

#include "recsheet/print_file.hpp"

namespace recsheet {

// The sheet's lines as printed, trailing blanks included.
namespace sheet_lines {
// An underscore makes the next character literal, so a rule on paper takes twice its length here:
// ten underscores print as five.
inline constexpr std::string_view type =
    "TYPE:\\     \\___________________________________________ TONS";
// print_sheet passes the tonnage twice, because a field uses up one value.
inline constexpr std::string_view tonnage = "TONNAGE:         ### TONS         ###";
inline constexpr std::string_view structure = "INTERNAL STRUCTURE: \\          \\##.##";
inline constexpr std::string_view engine = "ENGINE:  \\       \\  ### RATING  ##.##";
inline constexpr std::string_view walking = "       WALKING MP'S: ###             ";
inline constexpr std::string_view running = "       RUNNING MP'S: ###             ";
inline constexpr std::string_view jumping = "       JUMPING MP'S: ###          ###";
inline constexpr std::string_view masc = "         MASC  MP'S: ###             ";
inline constexpr std::string_view lam_jump = "       LAM JUMP MP'S: ###            ";
inline constexpr std::string_view heat_sinks = "HEAT SINKS \\      \\   ###         ###";
inline constexpr std::string_view heat_displacement = "HEAT DISPLACEMENT:    ###            ";
inline constexpr std::string_view gyro = "GYRO:                             ###";
inline constexpr std::string_view cockpit = "COCKPIT:                          ###";
inline constexpr std::string_view lam_conversion = "LAM CONVERSION:                   #.#";
inline constexpr std::string_view armor_factor = "ARMOR FACTOR :        ###        ##.#";
inline constexpr std::string_view armor_type = "ARMOR TYPE:  \\              \\ ";
inline constexpr std::string_view location_heading = "              IS         ARMOR";
inline constexpr std::string_view head = "HEAD:         ##           ## ";
inline constexpr std::string_view center_torso = "CENTER TORSO: ##         ##/##";
// The slash ends the first field, so front and rear armor are two fields of width 2 with a value
// each.
inline constexpr std::string_view side_torso = "RT/LT TORSO:  ##         ##/##";
inline constexpr std::string_view arm = "RT/LT ARM:    ##           ## ";
inline constexpr std::string_view leg = "RT/LT LEG:    ##           ## ";
inline constexpr std::string_view pod_space = "OMNIMECH POD SPACE =              ##.##";
// Five characters hold up to 99.99; 100 needs six and prints as %100.00, which pushes the rest of
// the line right.
inline constexpr std::string_view tonnage_remaining = "TONNAGE REMAINING =               ##.## ";
inline constexpr std::string_view criticals = "CRITICALS INTERNAL-## ENGINE-## ";
inline constexpr std::string_view criticals_left = "             ARMOR-##   LEFT-## ";
inline constexpr std::string_view weapon_totals = "TOTAL WEAPON   DAM-###  HEAT-###";
inline constexpr std::string_view combat_value = "COMBAT VALUE      = ####";
// Commas and point count in the width of 13: a double of 1234567.5 prints as 1,234,567.50 with one
// blank before it.
inline constexpr std::string_view construction_cost = "CONSTRUCTION COST = ##,###,###.##";
inline constexpr std::string_view weapon_heading =
    " WEAPON          WT  CRITS AMMO HEAT DAM  SHORT MED LONG";
inline constexpr std::string_view weapon_row =
    "\\           \\  ##.##  ##   ##    ##  ##    ##   ##   ##";
}  // namespace sheet_lines

// The whole sheet as the bytes sent to the printer: CR LF after every line, the last line
// a form feed. Composed whole so that nothing is sent when a value cannot be printed.
std::string print_sheet(const PrintFile& file);

}  // namespace recsheet
