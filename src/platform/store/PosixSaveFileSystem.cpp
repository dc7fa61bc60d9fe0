/*
 * Carries out the file operations that safe saving is built from: exclusive creation, bounded
 * reads, renames, hard links and syncing of files and folders. Failures come back as the errno
 * value with a readable message, and callers choose their next step by that number. Calls that a
 * signal may interrupt are repeated where repeating is harmless. A file opened for writing owns
 * its descriptor; all other descriptors are closed before the call that opened them returns.
 */
#include "platform/store/PosixSaveFileSystem.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace platform {
namespace {

IoStatus Fail(const std::string& call, const std::string& path) {
    // Saved first, because building the message below may itself change errno.
    const int e = errno;
    return {e, call + " " + path + ": " + std::strerror(e)};
}

class PosixWritableFile : public WritableFile {
  public:
    PosixWritableFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixWritableFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    IoStatus Write(const std::string& bytes) override {
        size_t done = 0;
        // A write may take only part of the data: if 4 of 10 bytes are accepted, the next round
        // offers the remaining 6 from offset 4.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return Fail("write", path_);
            }
            done += static_cast<size_t>(n);
        }
        return IoStatus::Ok();
    }

    // Returns once the system reports the contents as stored. Renaming a file into place before
    // this could leave a new name with incomplete data after a power loss.
    IoStatus Sync() override {
        while (::fsync(fd_) != 0) {
            if (errno != EINTR) return Fail("fsync", path_);
        }
        return IoStatus::Ok();
    }

    IoStatus Close() override {
        const int fd = fd_;
        // Cleared before closing so that the destructor does not close the same number again,
        // which by then may belong to another file.
        fd_ = -1;
        // Retrying close after EINTR may close a descriptor another thread just opened.
        if (::close(fd) != 0 && errno != EINTR) return Fail("close", path_);
        return IoStatus::Ok();
    }

  private:
    int fd_;
    std::string path_;
};

}  // namespace

// Returns null with the error in `status`, or an open file with `status` ok. An existing name
// makes it fail with EEXIST, so callers must clear a leftover file first.
std::unique_ptr<WritableFile> PosixSaveFileSystem::OpenForWrite(const std::string& path,
                                                                std::optional<unsigned> mode,
                                                                IoStatus& status) {
    // Exclusive and never through a link: a name planted here cannot redirect the write.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        status = Fail("open", path);
        return nullptr;
    }
    // The mode given to open is cut down by the process umask, while fchmod sets it exactly. With
    // a umask of 077, a file meant to stay 0644 would otherwise end up 0600.
    if (mode && ::fchmod(fd, static_cast<mode_t>(*mode & 0777)) != 0) {
        // The message is made before the clean-up calls, which could overwrite errno.
        status = Fail("chmod", path);
        ::close(fd);
        ::unlink(path.c_str());
        return nullptr;
    }
    status = IoStatus::Ok();
    return std::make_unique<PosixWritableFile>(fd, path);
}

ReadResult PosixSaveFileSystem::Read(const std::string& path, size_t limit) {
    ReadResult r;
    // Non-blocking so a fifo planted under a save name cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Missing is kept apart from other errors because callers treat an absent file as normal,
        // but one that cannot be opened as possibly holding data.
        r.status = errno == ENOENT ? ReadStatus::Missing : ReadStatus::Error;
        r.io = Fail("open", path);
        return r;
    }
    struct stat st {};
    // Asks about the open descriptor and not the path, so the checks below concern the very file
    // that is read.
    if (::fstat(fd, &st) != 0) {
        r.io = Fail("fstat", path);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        r.status = ReadStatus::NotAFile;
        r.io = {EINVAL, path + " is not a regular file"};
        return r;
    }
    if (static_cast<uint64_t>(st.st_size) > limit) {
        ::close(fd);
        r.status = ReadStatus::TooLarge;
        r.io = {EFBIG, path + " is larger than " + std::to_string(limit) + " bytes"};
        return r;
    }
    // Read one byte past the limit so a file that grew since fstat is still caught.
    std::string bytes(limit + 1, '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.io = Fail("read", path);
            ::close(fd);
            return r;
        }
        // End of file. A file that shrank since fstat simply gives fewer bytes, and the string is
        // cut to `done` below.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done > limit) {
        r.status = ReadStatus::TooLarge;
        r.io = {EFBIG, path + " is larger than " + std::to_string(limit) + " bytes"};
        return r;
    }
    bytes.resize(done);
    r.status = ReadStatus::Ok;
    r.bytes = std::move(bytes);
    return r;
}

// Uses lstat, so a dangling link counts as existing: its name is taken even though it leads
// nowhere.
bool PosixSaveFileSystem::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Follows links and answers only for regular files; with no value, OpenForWrite leaves the mode to
// the umask.
std::optional<unsigned> PosixSaveFileSystem::PermissionsOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<unsigned>(st.st_mode & 0777);
}

IoStatus PosixSaveFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return Fail("rename", from + " -> " + to);
    return IoStatus::Ok();
}

IoStatus PosixSaveFileSystem::MoveNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return IoStatus::Ok();
    }
    // Only these two errors mean the flag or the call is not supported. Others, such as EEXIST for
    // a taken target, are real answers and go back to the caller.
    if (errno != EINVAL && errno != ENOSYS) return Fail("rename", from + " -> " + to);
    // File systems without RENAME_NOREPLACE: link refuses an existing target just the same.
    if (::link(from.c_str(), to.c_str()) != 0) return Fail("link", from + " -> " + to);
    // Between link and unlink both names exist, so a crash there leaves an extra name and loses no
    // data.
    if (::unlink(from.c_str()) != 0) return Fail("unlink", from);
    return IoStatus::Ok();
}

IoStatus PosixSaveFileSystem::Link(const std::string& from, const std::string& to) {
    if (::link(from.c_str(), to.c_str()) != 0) return Fail("link", from + " -> " + to);
    return IoStatus::Ok();
}

// A file that is already gone counts as removed, so clean-up can be repeated.
IoStatus PosixSaveFileSystem::Remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Fail("unlink", path);
    return IoStatus::Ok();
}

// Creating or renaming a file changes its folder, and that change can be lost in a power failure
// until the folder itself is synced.
IoStatus PosixSaveFileSystem::SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Fail("open", folder);
    IoStatus status;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        // Some file systems cannot sync a folder; the rename is as durable as they allow.
        if (errno != EINVAL) status = Fail("fsync", folder);
        break;
    }
    ::close(fd);
    return status;
}

IoStatus PosixSaveFileSystem::CreateFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The missing levels, outermost first, so each new one can be made durable in its parent.
    fs::path target = fs::path(folder).lexically_normal();
    // A trailing slash leaves an empty last part: "a/b/" has to become "a/b", or its parent would
    // be "a/b" itself.
    if (!target.has_filename() && target.has_parent_path()) target = target.parent_path();
    std::vector<fs::path> missing;
    // Walks up until a level exists. For "a/b/c" with only "a" present, it collects "a/b" and then
    // "a/b/c", each put at the front.
    for (fs::path p = target; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
        missing.insert(missing.begin(), p);
        // The root is its own parent, so without this check the walk could go on forever.
        if (p == p.parent_path()) break;
    }
    for (const fs::path& p : missing) {
        // EEXIST is accepted because something else may have created the level since the walk
        // above.
        if (::mkdir(p.c_str(), 0755) != 0 && errno != EEXIST) return Fail("mkdir", p.string());
        // A single relative name such as "saves" has no parent part; its entry lives in the
        // current folder.
        const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
        const IoStatus synced = SyncFolder(parent.empty() ? "." : parent.string());
        if (!synced.ok()) return synced;
    }
    return IoStatus::Ok();
}

}  // namespace platform
