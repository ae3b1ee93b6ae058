#include "foundry/flow/design_without_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "platform/files/descriptor.hpp"
#include "platform/files/descriptor_io.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// design1.fdy to design99999.fdy: room for the name and its end.
constexpr int most_files = 99999;
using FileName = char[sizeof "design99999.fdy"];

// designN.fdy in `name`, made without allocating.
void name_design_file(int n, FileName& name) {
    char digits[8];
    int count = 0;
    for (; n > 0; n /= 10) digits[count++] = static_cast<char>('0' + n % 10);
    char* end = name;
    for (const char c : std::string_view("design")) *end++ = c;
    while (count > 0) *end++ = digits[--count];
    for (const char c : std::string_view(".fdy")) *end++ = c;
    *end = '\0';
}

// The one way both keeps write: `content` under the first free name in `folder`, which
// `name` then holds. Returns 0 or the errno that stopped it. Safe in a signal handler.
int write_first_free(int folder, std::string_view content, FileName& name) {
    for (int n = 1; n <= most_files; ++n) {
        name_design_file(n, name);
        const int error = files::write_new_whole_file(folder, name, content);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

// What the hang-up step reads: made ready while the ending signals are held.
int hang_up_folder = -1;
std::string hang_up_design;
volatile std::sig_atomic_t hang_up_has_design = 0;

void write_error(std::string_view text) {
    [[maybe_unused]] const bool written = files::write_all(STDERR_FILENO, text);
}

void keep_on_hang_up() {
    const int signal = files::ending_signal();
    if ((signal != SIGHUP && signal != SIGTERM) || !hang_up_has_design || hang_up_folder < 0)
        return;
    FileName name;
    if (write_first_free(hang_up_folder, hang_up_design, name) != 0) {
        write_error("foundry: the design could not be kept in the working folder\n");
        return;
    }
    write_error("foundry: the design is kept in ");
    write_error(name);
    write_error("\n");
}

}  // namespace

KeptInNewFile keep_in_new_file(const std::vector<DesignChoice>& choices) {
    const files::Descriptor folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) return {"", std::string("the working folder: ") + std::strerror(errno)};
    FileName name;
    const int error = write_first_free(folder.get(), design_file_text(choices), name);
    if (error == EEXIST) return {"", "design1.fdy to design99999.fdy are all taken"};
    if (error != 0) return {"", platform::shown_text(name) + ": " + std::strerror(error)};
    return {name, std::nullopt};
}

KeptOnHangUp::KeptOnHangUp() : step_(keep_on_hang_up) {
    const files::EndingSignalsHeld held;
    hang_up_folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    hang_up_has_design = 0;
}

KeptOnHangUp::~KeptOnHangUp() {
    const files::EndingSignalsHeld held;
    hang_up_has_design = 0;
    if (hang_up_folder >= 0) ::close(hang_up_folder);
    hang_up_folder = -1;
    hang_up_design.clear();
}

void KeptOnHangUp::follow(const std::vector<DesignChoice>* choices) {
    // Rendered before the signals are held, so that they wait for no more than a swap.
    std::string text = choices ? design_file_text(*choices) : std::string();
    const files::EndingSignalsHeld held;
    hang_up_design.swap(text);
    hang_up_has_design = choices != nullptr;
}

}  // namespace foundry
