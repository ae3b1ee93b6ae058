#include "platform/files/process.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace files {

namespace {

// ---------------------------------------------------------------------------------------
// The last steps: a fixed table the handler reads, filled before a slot is marked ready.

constexpr int exit_signals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                SIGSEGV, SIGBUS,  SIGFPE, SIGILL};

enum SlotState : int { free_slot, filling, ready };

struct ExitStepSlot {
    std::atomic<int> state{free_slot};
    void (*step)() = nullptr;
};

ExitStepSlot exit_steps[8];
std::size_t slots_in_use = 0;
struct sigaction previous_actions[std::size(exit_signals)];
volatile std::sig_atomic_t steps_done = 0;
volatile std::sig_atomic_t ending = 0;
// A stack overflow leaves no stack to run the handler on: it runs on this one.
alignas(16) char handler_stack[64 * 1024];

extern "C" void run_exit_steps_and_end(int sig) {
    if (!steps_done) {
        steps_done = 1;
        ending = sig;
        for (ExitStepSlot& slot : exit_steps) {
            if (slot.state.load() == ready) slot.step();
        }
    }
    // Pending until the handler returns (or, for a fault, met again at once), then the
    // default action ends the program.
    struct sigaction by_default {};
    by_default.sa_handler = SIG_DFL;
    sigemptyset(&by_default.sa_mask);
    ::sigaction(sig, &by_default, nullptr);
    ::raise(sig);
}

void install_exit_handlers() {
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = handler_stack;
        own.ss_size = sizeof handler_stack;
        ::sigaltstack(&own, nullptr);
    }
    struct sigaction action {};
    action.sa_handler = run_exit_steps_and_end;
    action.sa_flags = SA_ONSTACK;
    // One ending signal at a time: a second waits until the first has ended the program.
    sigemptyset(&action.sa_mask);
    for (const int sig : exit_signals) sigaddset(&action.sa_mask, sig);
    for (std::size_t i = 0; i < std::size(exit_signals); ++i) {
        ::sigaction(exit_signals[i], &action, &previous_actions[i]);
        // Ignored by whoever started the program (nohup, a background job): left so.
        if (previous_actions[i].sa_handler == SIG_IGN)
            ::sigaction(exit_signals[i], &previous_actions[i], nullptr);
    }
}

void restore_exit_handlers() {
    for (std::size_t i = 0; i < std::size(exit_signals); ++i)
        ::sigaction(exit_signals[i], &previous_actions[i], nullptr);
}

// A free slot, marked as being filled; the handlers are in place from the first one on.
std::size_t take_slot() {
    for (std::size_t i = 0; i < std::size(exit_steps); ++i) {
        int expected = free_slot;
        if (!exit_steps[i].state.compare_exchange_strong(expected, filling)) continue;
        if (slots_in_use++ == 0) install_exit_handlers();
        return i;
    }
    throw std::length_error("Too many steps for the end by a signal");
}

void release_slot(std::size_t slot) {
    exit_steps[slot].state = free_slot;
    if (--slots_in_use == 0) restore_exit_handlers();
}

}  // namespace

SignalExitStep::SignalExitStep(void (*step)()) : slot_(take_slot()) {
    exit_steps[slot_].step = step;
    exit_steps[slot_].state = ready;
}

SignalExitStep::~SignalExitStep() {
    release_slot(slot_);
}

int ending_signal() {
    return ending;
}

std::filesystem::path executable_dir() {
    // Read once: a run of --print asks for every sheet.
    static const std::filesystem::path folder = [] {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        return error ? std::filesystem::path() : self.parent_path();
    }();
    return folder;
}

SignalsIgnored::SignalsIgnored(std::initializer_list<int> signals) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : signals) {
        struct sigaction previous {};
        ::sigaction(signal, &ignore, &previous);
        saved_.emplace_back(signal, previous);
    }
}

SignalsIgnored::~SignalsIgnored() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        ::sigaction(it->first, &it->second, nullptr);
}

int wait_for_child(pid_t pid, int& status) {
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return errno;
    return 0;
}

}  // namespace files
