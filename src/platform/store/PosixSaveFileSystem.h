/*
 * Declares the file operations on the real system; the class has no fields, so nothing carries
 * over between calls.
 */
#pragma once

#include "platform/store/SaveFileSystem.h"

namespace platform {

/// The real file system through POSIX calls.
class PosixSaveFileSystem : public SaveFileSystem {
  public:
    // The returned file owns the descriptor and closes it when destroyed, if Close was not called.
    std::unique_ptr<WritableFile> OpenForWrite(const std::string& path,
                                               std::optional<unsigned> mode,
                                               IoStatus& status) override;
    ReadResult Read(const std::string& path, size_t limit) override;
    bool Exists(const std::string& path) override;
    std::optional<unsigned> PermissionsOf(const std::string& path) override;
    IoStatus Rename(const std::string& from, const std::string& to) override;
    // Fails with EEXIST if the target is taken, which lets callers try another name.
    IoStatus MoveNoReplace(const std::string& from, const std::string& to) override;
    IoStatus Link(const std::string& from, const std::string& to) override;
    IoStatus Remove(const std::string& path) override;
    IoStatus SyncFolder(const std::string& folder) override;
    // Creates missing parent folders as well, and succeeds if the folder is already there.
    IoStatus CreateFolder(const std::string& folder) override;
};

}  // namespace platform
