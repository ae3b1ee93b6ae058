#pragma once
// Drives the dialogs whose scroll bar has the focus when they open, with OK next in turn.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "foundry/rules/number_text.hpp"
#include "foundry/state/design_state.hpp"
#include "support/scripted_backend.hpp"

namespace foundry::dialog_tests {

using ScreenCheck = std::function<void(const forms::ScriptedBackend&)>;

// Opens the dialog, moves the scroll bar with `keys`, runs `check` on the screen, then
// presses OK; returns the choice the dialog committed.
template <typename ShowDialog>
auto choose_by_scroll_bar(ShowDialog show, DesignState& design,
                          std::initializer_list<forms::Key> keys, const ScreenCheck& check = {}) {
    forms::ScriptedBackend backend;
    for (forms::Key k : keys) backend.key(k);
    if (check) backend.then([&] { check(backend); });
    backend.key(forms::Key::Tab).key(forms::Key::Enter);
    forms::Ui ui(backend);
    auto committed = show(ui, design);
    EXPECT_TRUE(backend.idle());
    return committed;
}

// The count in the dialog's framed Text1, shown from the start as after a change.
inline void expect_count_shown(const forms::ScriptedBackend& backend, std::int16_t count) {
    EXPECT_NE(backend.find("│" + number_text(count) + " ").first, -1) << backend.snapshot();
}

}  // namespace foundry::dialog_tests
