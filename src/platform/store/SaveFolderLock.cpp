#include "platform/store/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/core/Debug.h"

namespace platform {
namespace {

std::string Why(const std::string& call, const std::string& path, int error) {
    return call + " " + path + ": " + std::strerror(error);
}

/// flock that waits for nothing; the errno of its failure, or 0.
int TryLock(int fd) {
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

/// Clears a link, folder or other non-file planted at the lock file's name; a folder is moved
/// aside, not deleted. Empty when the name is free or a regular file, else what failed.
std::string ClearWay(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? "" : Why("lstat", path, errno);
    }
    if (S_ISREG(st.st_mode)) return "";
    if (!S_ISDIR(st.st_mode)) {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Why("unlink", path, errno);
        Debug::LogWarning("removed what was in the way of the lock file '" + path + "'");
        return "";
    }
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string aside = path + ".folder-" + stamp + "-" + std::to_string(::getpid());
    if (::rename(path.c_str(), aside.c_str()) != 0) return Why("rename", path, errno);
    Debug::LogWarning("the folder at the lock file's name was moved to '" + aside + "'");
    return "";
}

}  // namespace

SaveFolderInUse::SaveFolderInUse(const std::string& folder)
    : std::runtime_error("another copy of the game is using the save folder '" + folder +
                         "'; close it first, or give this one another --save-dir") {}

SaveFolderInUse::SaveFolderInUse(const std::string& folder, const std::string& reason)
    : std::runtime_error("the save folder '" + folder + "' cannot be locked (" + reason +
                         "), so another copy of the game could not be kept out of it; mend or "
                         "remove its " +
                         SaveFolderLock::kFileName + ", or give this one another --save-dir") {}

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const std::string& folder) {
    const std::string dir = folder.empty() ? "." : folder;
    const std::string path =
        folder.empty() || folder.back() == '/' ? folder + kFileName : folder + "/" + kFileName;
    // The folder itself is locked first: nothing can be planted in its place, and it keeps
    // two starting copies from mending the lock file at once.
    const int folderFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        Debug::LogWarning("save folder '" + folder + "' cannot be locked (" +
                          Why("open", dir, errno) +
                          "); another copy of the game would not be kept out");
        return nullptr;
    }
    const int folderError = TryLock(folderFd);
    if (folderError == EWOULDBLOCK) {
        ::close(folderFd);
        throw SaveFolderInUse(folder);
    }

    // The lock file keeps out older copies, which lock only it.
    std::string why = ClearWay(path);
    int fd = -1;
    int openError = 0;
    if (why.empty()) {
        // Never truncated and never through a link: the file's only job is to be locked.
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        openError = fd < 0 ? errno : 0;
        if (fd < 0) why = Why("open", path, openError);
    }
    if (fd < 0 && openError == EROFS && folderError == 0) {
        // Nothing can be saved in a read-only folder; the folder's lock is enough.
        return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(folderFd, -1));
    }
    if (fd >= 0) {
        const int error = TryLock(fd);
        if (error == EWOULDBLOCK) {
            ::close(fd);
            ::close(folderFd);
            throw SaveFolderInUse(folder);
        }
        if (error != 0) {
            why = Why("flock", path, error);
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        ::close(folderFd);
        throw SaveFolderInUse(folder, why);
    }
    return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(folderFd, fd));
}

SaveFolderLock::~SaveFolderLock() {
    if (fd_ >= 0) ::close(fd_);
    ::close(folderFd_);
}

}  // namespace platform
