#pragma once
// Every file the programs write (a design, PRINT.FIL, ERROR.DAT) is written whole or not at
// all: a temporary file in the same folder, named after the file and this program, is
// flushed to the disk and renamed over the name, every step relative to the folder opened
// once. A reader never takes a cut file for a
// complete one, and whatever stood at the name (a link, a FIFO) is replaced, never written
// through.

#include <signal.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/process.hpp"

namespace files {

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT while it lives, so that a save they would cut
// short is finished first; one that came meanwhile acts as it ends. Holds nest.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

// A folder opened once, so that every step of a save in it (the temporary file, the rename,
// the flush, the removal of leftovers) happens in that folder: a path that names another
// one meanwhile (a folder swapped for a link) cannot redirect a save.
class OpenFolder {
  public:
    // `error()` is the errno when the folder could not be opened.
    explicit OpenFolder(const std::filesystem::path& folder);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    int fd() const { return fd_; }
    int error() const { return error_; }

  private:
    int fd_ = -1;
    int error_ = 0;
};

// The folder a file named `path` is in ("." for a bare name).
std::filesystem::path folder_of(const std::filesystem::path& path);

// Why a file could not be written at `name` in `folder`, nullopt when nothing stands in the
// way: a folder that takes no new file, a file there the user may not write, a folder or a
// device at the name (a device is never replaced by a file), a name too long for its
// temporary file.
std::optional<std::string> replace_obstacle(const OpenFolder& folder, const std::string& name);
// The same at `path`, its folder opened for the question.
std::optional<std::string> replace_obstacle(const std::filesystem::path& path);
// False when the temporary file's name for `path` would be too long.
bool temporary_name_fits(const std::filesystem::path& path);

// Whether a file written whole goes to the disk before it replaces the old one: a design
// must survive a power cut; PRINT.FIL is read and removed at once and need not.
enum class Flush { ToDisk, NotNeeded };

// A file written whole in parts, as they come (a document too large to be held at once):
// the parts go to the temporary file in `folder`, which replaces `name` at commit. Until
// then, and when anything failed, the file is as it was; the temporary is removed however
// the writer ends, and when a signal ends the program meanwhile. `folder` outlives it.
class WholeFileWriter {
  public:
    WholeFileWriter(const OpenFolder& folder, std::string name);
    ~WholeFileWriter();
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;

    // Why the file cannot be written, once anything failed; later parts are dropped.
    const std::optional<std::string>& failure() const { return failure_; }
    void write(std::string_view bytes);
    // Puts the file in place; the reason when it or anything before failed.
    std::optional<std::string> commit(Flush flush = Flush::ToDisk);

  private:
    void fail(int error);

    const OpenFolder& folder_;
    std::string name_;
    std::string temporary_;
    int fd_ = -1;
    std::optional<std::string> failure_;
    bool marked_ = false;
    std::optional<SignalExitStep> removed_on_signal_;
};

// Makes `content` the whole of the file `name` in `folder`. A file that was there keeps its
// permission bits (and its owner, where the user may give it one). Returns the reason when
// it failed, in which case the file is as it was and no temporary file is left.
std::optional<std::string> replace_whole_file(const OpenFolder& folder, const std::string& name,
                                              std::string_view content,
                                              Flush flush = Flush::ToDisk);
// The same at `path`, its folder opened once for the save.
std::optional<std::string> replace_whole_file(const std::filesystem::path& path,
                                              std::string_view content,
                                              Flush flush = Flush::ToDisk);

// Makes `content` the whole of a new file `name` in the open folder `folder`: written to a
// temporary file there (named as replace_whole_file names it), flushed, then given the name
// only if no file has it yet, so that nothing is ever written over. Returns 0, or the errno
// that stopped it (EEXIST: the name is taken); no temporary file is left. Safe in a signal
// handler: it allocates nothing and makes only system calls.
int write_new_whole_file(int folder, const char* name, std::string_view content);

// replace_whole_file for a file handed on to another program: a failure is a
// platform::FileAccessError naming `name`.
void write_whole_file(const std::filesystem::path& path, std::string_view content,
                      const std::string& name, Flush flush = Flush::ToDisk);

// Removes what replace_whole_file(folder, name) left when a kill cut it short: files with
// the name of its temporary whose content is the start of `first_line` or begins with it.
// Only for a program that alone writes `name` (it holds its lock).
void remove_left_temporaries(const OpenFolder& folder, const std::string& name,
                             std::string_view first_line);

}  // namespace files
