/*
 * Sets up the shared list dialog to show the loaded catalog and turn a picked line into a mounted
 * item. The catalog tables supply the lines, the rules decide on the position picked, and an item
 * they accept goes back as a named choice for the caller's callback. The technology has to be
 * committed and its data loaded first, since the lines come from those tables.
 */
#include "foundry/dialogs/add_equipment_dialog.hpp"

#include "foundry/dialogs/list_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/equipment_rules.hpp"

namespace foundry {

namespace {

// The column heads over the catalog lines, and the captions of the two figures below.
constexpr PlacedControl labels[] = {
    {"Label1", "WEAPON NAME", {1, 1, 1, 12}, 1}, {"Label2", "HEAT ", {1, 23, 1, 5}, 2},
    {"Label3", "DAM", {1, 29, 1, 4}, 3},         {"Label4", "MIN", {1, 35, 1, 3}, 4},
    {"Label5", "SHORT", {1, 39, 1, 6}, 5},       {"Label6", "MED", {1, 46, 1, 4}, 6},
    {"Label7", "LONG", {1, 51, 1, 5}, 7},        {"Label8", "TONS", {1, 56, 1, 5}, 8},
    {"Label9", "CRITS", {1, 63, 1, 5}, 9},       {"Label10", "AMMO", {1, 69, 1, 5}, 10},
    {"Label11", "TONNAGE", {15, 8, 1, 10}, 15},  {"Label12", "CRITICALS", {15, 19, 1, 10}, 16},
};

}  // namespace

void show_add_equipment_dialog(forms::Ui& ui, DesignState& design,
                               const std::function<void(const DesignChoice&)>& added) {
    show_list_dialog(
        ui, design,
        {.form_name = "WEAP_LIST",
         .caption = "WEAPON EQUIPMENT LIST",
         .outer = {3, 0, 21, 80},
         .labels = labels,
         .list = {"WEAPON_LIST", "", {2, 1, 12, 77}, 0},
         .exit = {"EXIT_BTN", "EXIT", {16, 52, 3, 10}, 14},
         .action = {"ADD_BTN", "ADD", {16, 64, 3, 11}, 13},
         .tons_left = {"WEIGHT_TEXT2", "0", {16, 9, 3, 8}, 11},
         .slots_left = {"CRIT_TEXT2", "0", {16, 21, 3, 5}, 12},
         .reason = {"REASON", "", {14, 1, 1, 77}, 17},
         .lines =
             [&design] {
                 std::vector<std::string> lines;
                 // Catalog positions count from 1, and `act` uses the list position as the catalog
                 // position unchanged. Skipping or sorting lines here would add the wrong item:
                 // position 3 must be catalog entry 3.
                 for (int item = 1; item <= design.tables.catalog_count; ++item)
                     lines.push_back(catalog_line(design.tables, item));
                 return lines;
             },
         .opens_on_first = true,
         // The selection stays, so the same item can be added again at once.
         .act = [&design](int position) -> ListDialog::Acted {
             Verdict verdict = add_equipment(design, position);
             // A refusal carries its reason and no choice, so nothing is there to record.
             if (!verdict) return {std::move(verdict), std::nullopt};
             // The choice holds the name, not the position, because a replay looks the item up
             // again by name in the catalog.
             return {{},
                     design_file::Add{ItemName(item_name(
                         design.tables.catalog_names[static_cast<std::size_t>(position)].str()))}};
         },
         .taken = added,
         .list_called = "catalog"});
}

}  // namespace foundry
