/*
 * Configures the shared list dialog to remove mounted items from the design. Each REMOVE turns the
 * selected line into a position, asks the rules to take that item out, and hands back either the
 * refusal or a record of the removal. The list is rebuilt after each removal, because later items
 * move up and their positions change.
 */
#include "foundry/dialogs/remove_equipment_dialog.hpp"

#include "foundry/dialogs/list_dialog.hpp"
#include "foundry/rules/design_choices.hpp"
#include "foundry/rules/equipment_rules.hpp"

namespace foundry {

namespace {

// The column heads over the mounted lines, and the captions of the two figures below.
constexpr PlacedControl labels[] = {
    {"Label3", "WEAPON", {1, 7, 1, 8}, 7},      {"Label4", "WT", {1, 27, 1, 3}, 8},
    {"Label5", "CRITS", {1, 32, 1, 5}, 9},      {"Label7", "HEAT", {1, 39, 1, 4}, 10},
    {"Label8", "DAM", {1, 44, 1, 5}, 11},       {"Label1", "WEIGHT", {14, 6, 1, 7}, 5},
    {"Label2", "CRITICALS", {14, 14, 1, 8}, 6},
};

}  // namespace

void show_remove_equipment_dialog(forms::Ui& ui, DesignState& design,
                                  const std::function<void(const DesignChoice&)>& removed) {
    // The callback may be empty, as it is by default; the list dialog tests it before calling.
    show_list_dialog(ui, design,
                     {.form_name = "REMOVE_WEAP",
                      .caption = "REMOVE WEAPONS",
                      .outer = {3, 12, 20, 59},
                      .labels = labels,
                      .list = {"List1", "", {2, 6, 11, 45}, 0},
                      .exit = {"EXIT_BTN", "EXIT", {15, 25, 3, 10}, 2},
                      .action = {"REMOVE", "REMOVE", {15, 39, 3, 11}, 1},
                      .tons_left = {"WEIGHT_TEXT", "0", {15, 5, 3, 8}, 3},
                      .slots_left = {"CRIT_TEXT", "0", {15, 15, 3, 5}, 4},
                      .reason = {"REASON", "", {13, 1, 1, 55}, 12},
                      .lines = [&design] { return mounted_list_lines(design.chosen); },
                      .follows_the_design = true,
                      .act = [&design](int position) -> ListDialog::Acted {
                          // The name is read before the list closes the gap.
                          const ItemName name(item_name(
                              design.chosen.mounted_names[static_cast<std::size_t>(position)]));
                          // Positions count from 1 and index the names directly: the first list
                          // line, index 0, arrives as 1 and reads mounted_names[1].
                          Verdict verdict = remove_equipment(design, position);
                          // With no choice returned, the list dialog shows the reason and leaves
                          // the list as it was.
                          if (!verdict) return {std::move(verdict), std::nullopt};
                          // The empty braces are an accepted Verdict.
                          return {{}, design_file::Remove{position, name}};
                      },
                      .taken = removed,
                      .list_called = "mounted"});
}

}  // namespace foundry
