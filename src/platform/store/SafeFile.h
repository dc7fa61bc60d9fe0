#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/store/SaveFileSystem.h"

namespace platform {

/// Crash-safe whole-file reads and writes of small files in one folder. A write goes to
/// `<name>.tmp`, is fsynced, the old file is kept as `<name>.bak`, the temporary file is
/// renamed over the old one and the folder is fsynced: a crash leaves the old or the new
/// file, never half of one.
class SafeFile {
  public:
    static constexpr size_t kMaxBytes = 1 << 20;

    enum class Source { Missing, Primary, Backup };
    /// Accepts or refuses a file's bytes; `why` explains a refusal.
    using Accept = std::function<bool(std::string_view bytes, std::string& why)>;

    /// `fs` must outlive this object.
    SafeFile(SaveFileSystem& fs, std::string folder);

    /// Reads `name`, falling back to its backup when it is missing or refused. A refused file
    /// is moved aside as `<name>.corrupt-<time>` and reported; with no good copy it reads
    /// as Missing.
    Source Read(const std::string& name, const Accept& accept);

    /// Replaces `name` with `bytes`. `keepBackup` false drops the old backup instead of
    /// keeping the replaced file (after a delete, the old contents must not come back).
    IoStatus Write(const std::string& name, const std::string& bytes, bool keepBackup = true);

    /// Removes `name`, its backup and any temporary file; missing files are not an error.
    IoStatus Remove(const std::string& name);

    const std::string& folder() const { return folder_; }
    std::string PathOf(const std::string& fileName) const;

  private:
    bool TryRead(const std::string& fileName, const Accept& accept, std::string& why,
                 bool& present);
    void MoveAside(const std::string& fileName, const std::string& why);
    IoStatus KeepBackup(const std::string& name);

    SaveFileSystem& fs_;
    std::string folder_;
};

}  // namespace platform
