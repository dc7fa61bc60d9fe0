/*
 * Guards a save folder by holding a non-blocking exclusive flock on a lock file inside it, through
 * a descriptor that stays open as long as the returned object lives. Taking the lock ends in one
 * of three ways: a lock object, SaveFolderInUse when it is held elsewhere, or null after a warning
 * for other failures.
 */
#include "platform/store/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Debug.h"

namespace platform {

SaveFolderInUse::SaveFolderInUse(const std::string& folder)
    : std::runtime_error("another copy of the game is using the save folder '" + folder +
                         "'; close it first, or give this one another --save-dir") {}

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const std::string& folder) {
    // "saves" and "saves/" give the same path; an empty folder gives the bare file name, relative
    // to the working directory.
    const std::string path =
        folder.empty() || folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
    // Never truncated and never through a link: the file's only job is to be locked.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogWarning("save folder '" + folder + "' cannot be locked (open " + path + ": " +
                          std::strerror(errno) +
                          "); another copy of the game would not be kept out");
        return nullptr;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting; EINTR only means a signal came
    // first, so the call is repeated.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Kept before close, which may overwrite errno.
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) throw SaveFolderInUse(folder);
        Debug::LogWarning("save folder '" + folder + "' cannot be locked (flock: " +
                          std::strerror(e) + "); another copy of the game would not be kept out");
        return nullptr;
    }
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

SaveFolderLock::~SaveFolderLock() {
    ::close(fd_);
}

}  // namespace platform
