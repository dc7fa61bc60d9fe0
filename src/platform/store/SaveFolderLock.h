#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

/// Another copy of the game holds the save folder; this one must leave it alone.
class SaveFolderInUse : public std::runtime_error {
  public:
    explicit SaveFolderInUse(const std::string& folder);
    /// The folder cannot be locked, for `reason`: no copy may use it unguarded.
    SaveFolderInUse(const std::string& folder, const std::string& reason);
};

/// Keeps other copies of the game out of a save folder while it lives: advisory locks
/// (flock) on the folder and on its lock file, released by the system however the process
/// ends. A link or folder planted at the lock file's name is cleared first.
class SaveFolderLock {
  public:
    static constexpr const char* kFileName = "soul-arcade.lock";

    /// Locks `folder`, which must exist. Throws SaveFolderInUse when another process holds
    /// it or its lock file cannot be locked (the reason said); returns null (reported) when
    /// the folder cannot even be opened, for a game that goes on unguarded rather than not
    /// at all where nothing can be saved anyway.
    static std::unique_ptr<SaveFolderLock> Take(const std::string& folder);

    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  private:
    SaveFolderLock(int folderFd, int fd) : folderFd_(folderFd), fd_(fd) {}
    int folderFd_;
    int fd_;  // -1 in a read-only folder
};

}  // namespace platform
