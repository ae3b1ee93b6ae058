/*
 * Plays a prepared script to the event loop and keeps the last screen written for tests to read.
 * The queueing methods append steps to one queue and return the backend, so calls chain;
 * next_event and pending_event take steps from its front.
 */
#include "support/scripted_backend.hpp"

#include <string_view>
#include <utility>

#include "platform/forms/screen_text.hpp"

namespace forms {

ScriptedBackend& ScriptedBackend::key(Key k, int times) {
    for (int i = 0; i < times; ++i) queue_.push_back(Step{Event::key_press(k), {}});
    return *this;
}

ScriptedBackend& ScriptedBackend::character(char32_t c, bool alt) {
    return press(Event::character(c, alt));
}

ScriptedBackend& ScriptedBackend::press(const Event& event) {
    queue_.push_back(Step{event, {}});
    return *this;
}

// The cast keeps a byte above 0x7F from being sign-extended where char is signed: 0xE9 stays 0xE9.
ScriptedBackend& ScriptedBackend::text(const std::string& ascii) {
    for (const char c : ascii) character(static_cast<unsigned char>(c));
    return *this;
}

ScriptedBackend& ScriptedBackend::click(int row, int col) {
    queue_.push_back(Step{Event::click(row, col), {}});
    return *this;
}

ScriptedBackend& ScriptedBackend::resize() {
    queue_.push_back(Step{Event::resize(), {}});
    return *this;
}

ScriptedBackend& ScriptedBackend::then(std::function<void()> check) {
    queue_.push_back(Step{std::nullopt, std::move(check)});
    return *this;
}

ScriptedBackend& ScriptedBackend::type_ahead(const Event& event) {
    queue_.push_back(Step{event, {}, true});
    return *this;
}

std::string ScriptedBackend::line(int row) const {
    return screen_.row_text(row);
}

std::string ScriptedBackend::snapshot() const {
    return screen_.text() + '\n';
}

// Gives the topmost match, and the leftmost in that row; text that runs over two rows is not
// found. The match position counts bytes, so the part before it is measured in cells to get the
// column.
std::pair<int, int> ScriptedBackend::find(const std::string& text) const {
    for (int row = 0; row < screen_rows; ++row) {
        const std::string line = screen_.row_text(row);
        const std::size_t at = line.find(text);
        if (at == std::string::npos) continue;
        return {row, cell_count(std::string_view(line).substr(0, at))};
    }
    return {-1, -1};
}

void ScriptedBackend::write_cells(const CellBuffer& screen) {
    screen_ = screen;
}

// The step leaves the queue before its check runs, because a check may queue more; those steps go
// behind everything already waiting. Checks run here until an event turns up, and an exhausted
// script throws instead of hanging the test.
Event ScriptedBackend::next_event() {
    while (!queue_.empty()) {
        Step step = std::move(queue_.front());
        queue_.pop_front();
        if (step.event) return *step.event;
        if (step.check) step.check();
    }
    throw ScriptEnded();
}

// Only type_ahead sets `waiting`, and with an event, so the dereference holds. A check or an
// ordinary event in front holds back typed-ahead events behind it.
std::optional<Event> ScriptedBackend::pending_event() {
    if (queue_.empty() || !queue_.front().waiting) return std::nullopt;
    const Event event = *queue_.front().event;
    queue_.pop_front();
    return event;
}

}  // namespace forms
