#include "platform/store/SafeFile.h"

#include <cerrno>
#include <ctime>

#include "platform/core/Debug.h"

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

}  // namespace

SafeFile::SafeFile(SaveFileSystem& fs, std::string folder) : fs_(fs), folder_(std::move(folder)) {
    if (folder_.empty()) folder_.push_back('.');
}

std::string SafeFile::PathOf(const std::string& fileName) const {
    return folder_.back() == '/' ? folder_ + fileName : folder_ + "/" + fileName;
}

SafeFile::Source SafeFile::Read(const std::string& name, const Accept& accept) {
    std::string why;
    bool present = false;
    if (TryRead(name, accept, why, present)) return Source::Primary;
    if (present) MoveAside(name, why);

    const std::string backup = name + kBackupSuffix;
    bool backupPresent = false;
    std::string backupWhy;
    if (TryRead(backup, accept, backupWhy, backupPresent)) {
        if (present) Debug::LogWarning("save file '" + name + "': using its backup");
        return Source::Backup;
    }
    if (backupPresent) MoveAside(backup, backupWhy);
    return Source::Missing;
}

bool SafeFile::TryRead(const std::string& fileName, const Accept& accept, std::string& why,
                       bool& present) {
    ReadResult r = fs_.Read(PathOf(fileName), kMaxBytes);
    present = r.status != ReadStatus::Missing;
    switch (r.status) {
        case ReadStatus::Missing:
            return false;
        case ReadStatus::Error:
            // Unreadable is not damaged: leave it where it is for the player to rescue.
            present = false;
            Debug::LogWarning("save file '" + fileName + "' cannot be read: " + r.io.what);
            return false;
        case ReadStatus::TooLarge:
            why = "larger than 1 MiB";
            return false;
        case ReadStatus::NotAFile:
            why = "not a regular file";
            return false;
        case ReadStatus::Ok:
            break;
    }
    return accept(r.bytes, why);
}

void SafeFile::MoveAside(const std::string& fileName, const std::string& why) {
    const std::string base = fileName + ".corrupt-" + TimeStamp();
    std::string target = base;
    IoStatus moved = fs_.MoveNoReplace(PathOf(fileName), PathOf(target));
    for (int n = 2; !moved.ok() && moved.error == EEXIST && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
        moved = fs_.MoveNoReplace(PathOf(fileName), PathOf(target));
    }
    if (moved.ok()) {
        fs_.SyncFolder(folder_);
        Debug::LogWarning("save file '" + fileName + "' is damaged (" + why +
                          "); moved aside as '" + target + "'");
    } else {
        Debug::LogWarning("save file '" + fileName + "' is damaged (" + why +
                          ") and could not be moved aside: " + moved.what);
    }
}

IoStatus SafeFile::Write(const std::string& name, const std::string& bytes, bool keepBackup) {
    const std::string path = PathOf(name);
    const std::string temp = path + kTempSuffix;

    IoStatus status;
    std::unique_ptr<WritableFile> file = fs_.OpenForWrite(temp, status);
    if (!file) return status;
    status = file->Write(bytes);
    if (status.ok()) status = file->Sync();
    const IoStatus closed = file->Close();
    if (status.ok()) status = closed;
    if (!status.ok()) {
        fs_.Remove(temp);
        return status;
    }

    status = keepBackup ? KeepBackup(name) : fs_.Remove(path + kBackupSuffix);
    if (status.ok()) status = fs_.Rename(temp, path);
    if (!status.ok()) {
        fs_.Remove(temp);
        return status;
    }
    return fs_.SyncFolder(folder_);
}

IoStatus SafeFile::KeepBackup(const std::string& name) {
    const std::string path = PathOf(name);
    const std::string backup = path + kBackupSuffix;
    const std::string backupTemp = backup + kTempSuffix;
    // A second name for the current file keeps it whole while the new one is renamed over it.
    fs_.Remove(backupTemp);
    IoStatus linked = fs_.Link(path, backupTemp);
    if (linked.ok()) return fs_.Rename(backupTemp, backup);
    if (linked.error == ENOENT) return IoStatus::Ok();  // nothing to keep yet
    // No hard links here (FAT, some network shares): move the file instead. Until the new
    // one is renamed in, only the backup exists, and reading falls back to it.
    return fs_.Rename(path, backup);
}

IoStatus SafeFile::Remove(const std::string& name) {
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
