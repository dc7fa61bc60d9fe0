#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

/// The outcome of one file-system call: ok, or the errno-style reason it failed.
struct IoStatus {
    int error = 0;  // 0 on success, else an errno value
    std::string what;

    bool ok() const { return error == 0; }
    static IoStatus Ok() { return {}; }
};

/// A file being written; every call reports its own failure so a fault can be traced to it.
class WritableFile {
  public:
    virtual ~WritableFile() = default;
    virtual IoStatus Write(const std::string& bytes) = 0;
    /// Flushes the file's data to the device (fsync).
    virtual IoStatus Sync() = 0;
    virtual IoStatus Close() = 0;
};

enum class ReadStatus { Ok, Missing, TooLarge, NotAFile, Error };

struct ReadResult {
    ReadStatus status = ReadStatus::Error;
    std::string bytes;
    IoStatus io;
};

/// The few file operations the save store needs. Tests wrap it to inject failures.
class SaveFileSystem {
  public:
    virtual ~SaveFileSystem() = default;
    /// Creates `path`, which must not exist yet (EEXIST otherwise, a link included), for
    /// writing. `mode` gives its permission bits; without it new files get the usual ones.
    virtual std::unique_ptr<WritableFile> OpenForWrite(const std::string& path,
                                                       std::optional<unsigned> mode,
                                                       IoStatus& status) = 0;
    /// Reads a regular file whole; larger than `limit` bytes reads as TooLarge.
    virtual ReadResult Read(const std::string& path, size_t limit) = 0;
    virtual bool Exists(const std::string& path) = 0;
    /// The permission bits of the regular file at `path` (through a link), else nullopt.
    virtual std::optional<unsigned> PermissionsOf(const std::string& path) = 0;
    /// Atomically replaces `to` with `from`.
    virtual IoStatus Rename(const std::string& from, const std::string& to) = 0;
    /// Moves `from` to `to` only if `to` does not exist (error EEXIST otherwise).
    virtual IoStatus MoveNoReplace(const std::string& from, const std::string& to) = 0;
    /// A second name for an existing file (a hard link).
    virtual IoStatus Link(const std::string& from, const std::string& to) = 0;
    /// Removes a file; a missing file is not an error.
    virtual IoStatus Remove(const std::string& path) = 0;
    /// Makes renames and removals in `folder` durable (fsync of the folder).
    virtual IoStatus SyncFolder(const std::string& folder) = 0;
    /// Creates `folder` and its parents when missing, each made durable in its own parent.
    virtual IoStatus CreateFolder(const std::string& folder) = 0;
};

}  // namespace platform
