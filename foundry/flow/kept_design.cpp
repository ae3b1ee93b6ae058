#include "foundry/flow/kept_design.hpp"

#include <system_error>

#include "foundry/design_file/replay.hpp"
#include "platform/fatal_error.hpp"
#include "platform/kept_file.hpp"

namespace foundry {

namespace {

// A link is followed, so that saving replaces the file it names, not the link.
std::filesystem::path written_path(const std::string& file) {
    std::error_code error;
    if (std::filesystem::is_symlink(file, error)) {
        std::filesystem::path target = std::filesystem::canonical(file, error);
        if (!error) return target;
    }
    return file;
}

// FILE~: the design the last Restart replaced.
std::filesystem::path backup_of(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += "~";
    return backup;
}

// A folder or a device is refused before a lock file is made for it.
std::filesystem::path regular_or_absent(const std::string& file) {
    std::filesystem::path path = written_path(file);
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        throw platform::FatalError(file + ": not a regular file");
    return path;
}

}  // namespace

KeptDesign::KeptDesign(const std::string& file)
    : file_(file), path_(regular_or_absent(file)), lock_(path_) {
    if (lock_.outcome() == platform::FileLock::Outcome::HeldElsewhere)
        throw platform::FatalError(file_ + " is open in another foundry");
    if (lock_.outcome() == platform::FileLock::Outcome::Held) {
        platform::remove_left_temporaries(path_);
        platform::remove_left_temporaries(backup_of(path_));
    }
}

void KeptDesign::open(DesignState& design) {
    std::optional<std::string> text;
    try {
        text = platform::read_kept_file(path_);
    } catch (const platform::FatalError& error) {
        throw platform::FatalError(file_ + ": " + error.what());
    }
    if (!text) return;
    try {
        choices_ = replay_design_file(design, *text);
    } catch (const DesignFileError& error) {
        throw platform::FatalError(error.located(file_));
    }
    restored_ = true;
}

void KeptDesign::new_design() {
    choices_.clear();
    keeps_backup_ = true;
}

void KeptDesign::took(forms::Ui& ui, DesignChoice choice) {
    choices_.push_back(std::move(choice));
    if (choices_.size() < set_up_choice_count) return;
    // The design stays in the program as it is, and FILE as it was.
    if (const std::optional<std::string> failure = save())
        ui.show_message("The design could not be saved in " + file_ + ":\n" + *failure +
                        "\nIt stays here as it is; the next change saves it again.");
}

std::optional<std::string> KeptDesign::save() {
    if (keeps_backup_) {
        try {
            if (const std::optional<std::string> previous = platform::read_kept_file(path_))
                if (std::optional<std::string> failure =
                        platform::replace_kept_file(backup_of(path_), *previous))
                    return file_ + "~: " + *failure;
        } catch (const platform::FatalError& error) {
            return file_ + ": " + error.what();
        }
    }
    if (std::optional<std::string> failure =
            platform::replace_kept_file(path_, design_file_text(choices_)))
        return failure;
    keeps_backup_ = false;
    return std::nullopt;
}

}  // namespace foundry
