#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/SaveFileSystem.h"

namespace platform {

/// Crash-safe whole-file reads and writes of small files in one folder. A write goes to
/// `<name>.tmp`, is fsynced, the old file is kept as `<name>.bak`, the temporary file is
/// renamed over the old one and the folder is fsynced: a crash leaves the old or the new
/// file, never half of one. Nothing is ever written through a link.
class SafeFile {
  public:
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kReadAttempts = 3;

    enum class Source { Missing, Primary, Backup };
    /// Accepts or refuses a file's bytes; `why` explains a refusal.
    using Accept = std::function<bool(std::string_view bytes, std::string& why)>;

    /// `fs` must outlive this object.
    SafeFile(SaveFileSystem& fs, std::string folder);

    /// Reads `name`, falling back to its backup when it is missing, refused or unreadable. A
    /// refused file is moved aside as `<name>.corrupt-<time>` and reported; with no good copy
    /// it reads as Missing. A file that cannot be read (after kReadAttempts tries) is left
    /// where it is and `name` blocked for this run, so the next start reads it again.
    Source Read(const std::string& name, const Accept& accept);

    /// `name` was read whole but its contents turned out wrong: it is moved aside like a
    /// refused file and its backup is read instead (Backup), or nothing is (Missing).
    Source Reject(const std::string& name, const std::string& why, const Accept& accept);

    /// Replaces `name` with `bytes`. `keepBackup` false drops the old backup instead of
    /// keeping the replaced file (after a delete, the old contents must not come back).
    IoStatus Write(const std::string& name, const std::string& bytes, bool keepBackup = true);

    /// Removes `name`, its backup and any temporary file; missing files are not an error.
    IoStatus Remove(const std::string& name);

    /// Whether `name` is left alone for this run: a copy of it could not be read, so writing
    /// would destroy it.
    bool IsBlocked(const std::string& name) const { return blocked_.count(name) > 0; }

    const std::string& folder() const { return folder_; }
    std::string PathOf(const std::string& fileName) const;

  private:
    enum class Outcome { Accepted, Missing, Damaged, Unreadable };

    Outcome TryRead(const std::string& fileName, const Accept& accept, std::string& why);
    Source ReadBackup(const std::string& name, bool primaryPresent, const Accept& accept);
    /// Moves a bad copy of `name` (the file itself or a side file) out of the way.
    void SetAside(const std::string& name, const std::string& fileName, Outcome outcome,
                  const std::string& why);
    bool MoveAside(const std::string& fileName, const std::string& kind, const std::string& problem,
                   bool reportFailure = true);
    /// Makes room for a new file at `fileName`: removes it, or moves aside what cannot be.
    IoStatus ClearWay(const std::string& fileName);
    /// Renames, moving a folder in the way at `to` aside first.
    IoStatus RenameInto(const std::string& from, const std::string& to);
    IoStatus KeepBackup(const std::string& name);
    /// Keeps a damaged copy that could not be moved aside when it was read, before its name is
    /// replaced or removed: moved aside now, or else copied; an error while neither works.
    IoStatus KeepDamaged(const std::string& fileName);
    bool CopyAside(const std::string& fileName);

    SaveFileSystem& fs_;
    std::string folder_;
    std::set<std::string> blocked_;
    // Damaged files (the file itself or its backup) still at their names: see KeepDamaged.
    std::set<std::string> unkept_;
};

}  // namespace platform
