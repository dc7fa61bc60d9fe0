#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

/// Another copy of the game holds the save folder; this one must leave it alone.
class SaveFolderInUse : public std::runtime_error {
  public:
    explicit SaveFolderInUse(const std::string& folder);
};

/// Keeps other copies of the game out of a save folder while it lives: an advisory lock
/// (flock) on the folder's lock file, released by the system however the process ends.
class SaveFolderLock {
  public:
    static constexpr const char* kFileName = "soul-arcade.lock";

    /// Locks `folder`, which must exist. Throws SaveFolderInUse when another process holds
    /// it; returns null (reported) when the folder cannot be locked at all, for a game that
    /// goes on unguarded rather than not at all.
    static std::unique_ptr<SaveFolderLock> Take(const std::string& folder);

    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  private:
    explicit SaveFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace platform
