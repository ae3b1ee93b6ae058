#include "foundry/flow/kept_design.hpp"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "foundry/design_file/replay.hpp"
#include "foundry/flow/print_sheet.hpp"
#include "platform/fatal_error.hpp"
#include "platform/files/kept_file.hpp"
#include "platform/files/whole_file.hpp"
#include "platform/shown_text.hpp"

namespace foundry {

namespace {

// A link is followed, so that saving replaces the file it names, not the link; a link to
// no file yet names where the design is to be made.
std::filesystem::path written_path(const std::string& file) {
    constexpr int most_links = 40;  // as the system follows them
    std::filesystem::path path = file;
    std::error_code error;
    for (int links = 0; std::filesystem::is_symlink(path, error); ++links) {
        if (links == most_links)
            throw platform::FatalError(platform::shown_text(file) + ": " + std::strerror(ELOOP));
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) throw platform::FatalError(platform::shown_text(file) + ": " + error.message());
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

std::string name_of(const std::filesystem::path& path) {
    return path.filename().string();
}

// FILE~: the design the last Restart replaced.
std::filesystem::path backup_of(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    backup += "~";
    return backup;
}

// A folder or a device is refused before a lock file is made for it, and so is a file
// that could never be saved: found out at the start, not at the first save.
std::filesystem::path saveable(const std::string& file) {
    std::filesystem::path path = written_path(file);
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        throw platform::FatalError(platform::shown_text(file) + ": not a regular file");
    if (const std::optional<std::string> overlap = heat_sink_report_overlap(file))
        throw platform::FatalError(*overlap);
    std::optional<std::string> obstacle = files::replace_obstacle(path);
    if (!obstacle && !files::temporary_name_fits(backup_of(path)))
        obstacle = std::strerror(ENAMETOOLONG);
    if (obstacle)
        throw platform::FatalError(platform::shown_text(file) + ": cannot be saved here (" +
                                   *obstacle + ")");
    return path;
}

}  // namespace

KeptDesign::KeptDesign(const std::string& file)
    : file_(file), path_(saveable(file)), folder_(files::folder_of(path_)), lock_(path_) {
    switch (lock_.outcome()) {
        case files::FileLock::Outcome::Held:
            break;
        case files::FileLock::Outcome::HeldElsewhere:
            throw platform::FatalError(platform::shown_text(file_) + " is open in another foundry");
        case files::FileLock::Outcome::FolderClosed:
            throw platform::FatalError(platform::shown_text(file_) + ": cannot be saved here (" +
                                       lock_.reason() + ")");
    }
    // Every save, of the design or of its backup, begins with the format's first line.
    const std::string first_line = design_file_text({});
    files::remove_left_temporaries(folder_, name_of(path_), first_line);
    // FILE~ may be another foundry's design, its temporaries that one's save in progress;
    // a lock file of FILE~ that cannot be used is no matter until Restart writes FILE~.
    try {
        if (const files::FileLock backup(backup_of(path_));
            backup.outcome() == files::FileLock::Outcome::Held)
            files::remove_left_temporaries(folder_, name_of(backup_of(path_)), first_line);
    } catch (const platform::FileAccessError&) {
    }
}

void KeptDesign::open(DesignState& design) {
    // Read through a small buffer, each piece as it comes: a long history is never held
    // whole, only its choices.
    DesignFileReader reader;
    try {
        bool found = false;
        try {
            found = files::read_kept_file(name_of(path_), folder_.fd(), reader);
        } catch (const platform::FatalError& error) {
            throw platform::FatalError(platform::shown_text(file_) + ": " + error.what());
        }
        if (!found) return;
        history_.start(replay_design_file(design, reader.finish(), nullptr, &opened_snapshots_));
    } catch (const DesignFileError& error) {
        throw platform::FatalError(error.located(file_));
    }
    restored_ = true;
}

void KeptDesign::new_design() {
    history_.start();
    keeps_backup_ = true;
    unsaved_ = false;
}

std::optional<std::string> KeptDesign::keep() {
    if (choices().size() < set_up_choice_count) return std::nullopt;
    // The design stays in the program as it is, and FILE as it was.
    const std::optional<std::string> failure = save();
    unsaved_ = failure.has_value();
    if (!failure) return std::nullopt;
    return "The design could not be saved in " + platform::shown_text(file_) + ":\n" + *failure +
           "\nIt stays here as it is; the next change saves it again.";
}

std::optional<std::string> KeptDesign::save_backup() {
    const std::filesystem::path backup = backup_of(path_);
    const std::string name = platform::shown_text(file_) + "~";
    try {
        // FILE~ may be the design another foundry keeps: it is written under its lock.
        const files::FileLock lock(backup);
        switch (lock.outcome()) {
            case files::FileLock::Outcome::Held:
                break;
            case files::FileLock::Outcome::HeldElsewhere:
                return name + " is open in another foundry";
            case files::FileLock::Outcome::FolderClosed:
                return name + ": " + lock.reason();
        }
        if (const std::optional<std::string> previous =
                files::read_kept_file(name_of(path_), folder_.fd()))
            if (std::optional<std::string> failure =
                    files::replace_whole_file(folder_, name_of(backup), *previous))
                return name + ": " + *failure;
    } catch (const platform::FileAccessError& error) {
        return error.what();
    } catch (const platform::FatalError& error) {
        return platform::shown_text(file_) + ": " + error.what();
    }
    return std::nullopt;
}

std::optional<std::string> KeptDesign::save() {
    // A signal that ends the program waits until FILE is whole, backup and all.
    const files::EndingSignalsHeld held;
    if (keeps_backup_)
        if (std::optional<std::string> failure = save_backup()) return failure;
    if (std::optional<std::string> failure =
            files::replace_whole_file(folder_, name_of(path_), design_file_text(choices())))
        return failure;
    keeps_backup_ = false;
    return std::nullopt;
}

}  // namespace foundry
