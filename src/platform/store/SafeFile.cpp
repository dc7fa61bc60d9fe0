#include "platform/store/SafeFile.h"

#include <cerrno>
#include <ctime>

#include "platform/core/Debug.h"
#include "platform/store/AtomicFile.h"

namespace platform {
namespace {

constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kBackupSuffix = ".bak";

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The errors that mean this file system keeps no second name for a file.
bool NoHardLinks(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

// What rename says when a folder sits at the target.
bool FolderInTheWay(int error) {
    return error == EISDIR || error == ENOTEMPTY || error == EEXIST;
}

}  // namespace

SafeFile::SafeFile(SaveFileSystem& fs, std::string folder) : fs_(fs), folder_(std::move(folder)) {
    // Keeps folder_ non-empty, which PathOf relies on when it looks at the last character.
    if (folder_.empty()) folder_.push_back('.');
}

std::string SafeFile::PathOf(const std::string& fileName) const {
    return folder_.back() == '/' ? folder_ + fileName : folder_ + "/" + fileName;
}

SafeFile::Source SafeFile::Read(const std::string& name, const Accept& accept) {
    std::string why;
    const Outcome primary = TryRead(name, accept, why);
    if (primary == Outcome::Accepted) return Source::Primary;
    if (primary != Outcome::Missing) SetAside(name, name, primary, why);
    // The flag tells a file that was there but unusable from one that was absent; only the first
    // is worth a warning when the backup steps in.
    return ReadBackup(name, primary != Outcome::Missing, accept);
}

// For a caller that finds the contents wrong after a read had accepted them: the file is treated
// as damaged and the backup gets its turn.
SafeFile::Source SafeFile::Reject(const std::string& name, const std::string& why,
                                  const Accept& accept) {
    SetAside(name, name, Outcome::Damaged, why);
    return ReadBackup(name, true, accept);
}

SafeFile::Source SafeFile::ReadBackup(const std::string& name, bool primaryPresent,
                                      const Accept& accept) {
    const std::string backup = name + kBackupSuffix;
    std::string why;
    const Outcome outcome = TryRead(backup, accept, why);
    if (outcome == Outcome::Accepted) {
        if (primaryPresent) Debug::LogWarning("save file '" + name + "': using its backup");
        return Source::Backup;
    }
    // A backup that cannot be used is moved aside too, or the next write would replace it. The
    // result is still Missing, so the caller starts afresh.
    if (outcome != Outcome::Missing) SetAside(name, backup, outcome, why);
    return Source::Missing;
}

SafeFile::Outcome SafeFile::TryRead(const std::string& fileName, const Accept& accept,
                                    std::string& why) {
    // A failed read says nothing about the bytes (EINTR, EIO, no file descriptors or memory
    // left for a moment): read again before giving up on them.
    ReadResult r = fs_.Read(PathOf(fileName), kMaxBytes);
    for (int attempt = 1; r.status == ReadStatus::Error && attempt < kReadAttempts; ++attempt) {
        r = fs_.Read(PathOf(fileName), kMaxBytes);
    }
    switch (r.status) {
        case ReadStatus::Missing:
            return Outcome::Missing;
        case ReadStatus::Error:
            why = r.io.what;
            return Outcome::Unreadable;
        case ReadStatus::TooLarge:
            why = "larger than 1 MiB";
            return Outcome::Damaged;
        case ReadStatus::NotAFile:
            why = "not a regular file";
            return Outcome::Damaged;
        case ReadStatus::Ok:
            break;
    }
    return accept(r.bytes, why) ? Outcome::Accepted : Outcome::Damaged;
}

void SafeFile::SetAside(const std::string& name, const std::string& fileName, Outcome outcome,
                        const std::string& why) {
    if (outcome == Outcome::Unreadable) {
        // It may hold good progress: it stays where it is, untouched, and is read again at
        // the next start; until then nothing is written at its name.
        if (blocked_.insert(name).second) {
            Debug::LogWarning("save file '" + fileName + "' cannot be read (" + why + "); '" +
                              name +
                              "' is not written in this run, so that its progress is not lost; "
                              "the game goes on from memory");
        }
        return;
    }
    if (!MoveAside(fileName, "corrupt", "is damaged (" + why + ")")) unkept_.insert(fileName);
}

IoStatus SafeFile::KeepDamaged(const std::string& fileName) {
    if (unkept_.count(fileName) == 0) return IoStatus::Ok();
    if (!MoveAside(fileName, "corrupt", "is damaged", false) && !CopyAside(fileName)) {
        return {EIO, "'" + fileName + "' is damaged and could not be kept aside yet"};
    }
    unkept_.erase(fileName);
    return IoStatus::Ok();
}

// Where a file cannot be moved (no hard links and no exclusive rename), a copy keeps it.
bool SafeFile::CopyAside(const std::string& fileName) {
    const ReadResult r = fs_.Read(PathOf(fileName), kMaxBytes);
    if (r.status == ReadStatus::Missing) return true;  // gone already: nothing to keep
    if (r.status != ReadStatus::Ok) return false;
    const std::string target = fileName + ".corrupt-" + TimeStamp() + "-copy";
    IoStatus status;
    std::unique_ptr<WritableFile> copy = fs_.OpenForWrite(PathOf(target), std::nullopt, status);
    if (!copy) return false;
    status = copy->Write(r.bytes);
    if (status.ok()) status = copy->Sync();
    const IoStatus closed = copy->Close();
    if (status.ok()) status = closed;
    if (status.ok()) status = fs_.SyncFolder(folder_);
    if (!status.ok()) {
        fs_.Remove(PathOf(target));
        return false;
    }
    Debug::LogWarning("save file '" + fileName + "' is damaged; copied aside as '" + target + "'");
    return true;
}

bool SafeFile::MoveAside(const std::string& fileName, const std::string& kind,
                         const std::string& problem, bool reportFailure) {
    const std::string base = fileName + "." + kind + "-" + TimeStamp();
    std::string target = base;
    IoStatus moved = fs_.MoveNoReplace(PathOf(fileName), PathOf(target));
    for (int n = 2; !moved.ok() && moved.error == EEXIST && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
        moved = fs_.MoveNoReplace(PathOf(fileName), PathOf(target));
    }
    if (moved.ok()) {
        fs_.SyncFolder(folder_);
        Debug::LogWarning("save file '" + fileName + "' " + problem + "; moved aside as '" +
                          target + "'");
        return true;
    }
    if (reportFailure) {
        Debug::LogWarning("save file '" + fileName + "' " + problem +
                          " and could not be moved aside: " + moved.what);
    }
    return false;
}

// Frees a temporary name, since OpenForWrite and Link both refuse an existing one. A leftover from
// an interrupted write is deleted; something that cannot be deleted, such as a folder, is moved
// aside.
IoStatus SafeFile::ClearWay(const std::string& fileName) {
    const IoStatus removed = fs_.Remove(PathOf(fileName));
    if (removed.ok() || !fs_.Exists(PathOf(fileName))) return IoStatus::Ok();
    if (MoveAside(fileName, "corrupt", "is in the way (" + removed.what + ")")) {
        return IoStatus::Ok();
    }
    return removed;
}

// A folder at the target is moved out of the way and the rename is tried once more; other errors
// are returned unchanged.
IoStatus SafeFile::RenameInto(const std::string& from, const std::string& to) {
    IoStatus status = fs_.Rename(PathOf(from), PathOf(to));
    if (!status.ok() && FolderInTheWay(status.error) &&
        MoveAside(to, "corrupt", "is in the way (" + status.what + ")")) {
        status = fs_.Rename(PathOf(from), PathOf(to));
    }
    return status;
}

IoStatus SafeFile::Write(const std::string& name, const std::string& bytes, bool keepBackup) {
    if (IsBlocked(name)) {
        return {EACCES, "'" + name + "' is left alone in this run: it could not be read"};
    }
    const std::string temp = name + kTempSuffix;
    IoStatus status = ClearWay(temp);
    if (!status.ok()) return status;

    status = WriteTemporary(fs_, PathOf(temp), bytes, fs_.PermissionsOf(PathOf(name)));
    if (!status.ok()) return status;

    // A damaged file is kept aside before anything takes its name: never rotated into the
    // backup, never renamed over.
    const bool damaged = unkept_.count(name) > 0;
    status = KeepDamaged(name);
    if (status.ok() && !keepBackup) {
        status = KeepDamaged(name + kBackupSuffix);
        if (status.ok()) status = fs_.Remove(PathOf(name + kBackupSuffix));
    } else if (status.ok() && !damaged) {
        status = KeepBackup(name);
    }
    if (status.ok()) status = fs_.Rename(PathOf(temp), PathOf(name));
    if (!status.ok()) {
        fs_.Remove(PathOf(temp));
        return status;
    }
    return fs_.SyncFolder(folder_);
}

IoStatus SafeFile::KeepBackup(const std::string& name) {
    const std::string backup = name + kBackupSuffix;
    const std::string backupTemp = backup + kTempSuffix;
    IoStatus kept = KeepDamaged(backup);
    if (!kept.ok()) return kept;
    // A second name for the current file keeps it whole while the new one is renamed over it.
    IoStatus status = ClearWay(backupTemp);
    if (!status.ok()) return status;
    const IoStatus linked = fs_.Link(PathOf(name), PathOf(backupTemp));
    if (linked.ok()) {
        status = RenameInto(backupTemp, backup);
        if (!status.ok()) fs_.Remove(PathOf(backupTemp));
        return status;
    }
    if (linked.error == ENOENT) return IoStatus::Ok();  // nothing to keep yet
    if (!NoHardLinks(linked.error)) return linked;
    // No hard links here (FAT, some network shares): move the file instead. Until the new
    // one is renamed in, only the backup exists, and reading falls back to it.
    return RenameInto(name, backup);
}

IoStatus SafeFile::Remove(const std::string& name) {
    if (IsBlocked(name)) {
        return {EACCES, "'" + name + "' is left alone in this run: it could not be read"};
    }
    for (const std::string& fileName : {name + kBackupSuffix, name}) {
        const IoStatus kept = KeepDamaged(fileName);
        if (!kept.ok()) return kept;
    }
    const std::string path = PathOf(name);
    // Backup first: a crash half-way leaves the file as it was, never a stale backup alone.
    for (const std::string& p :
         {path + kBackupSuffix + kTempSuffix, path + kBackupSuffix, path + kTempSuffix, path}) {
        IoStatus status = fs_.Remove(p);
        if (!status.ok()) return status;
    }
    return fs_.SyncFolder(folder_);
}

}  // namespace platform
