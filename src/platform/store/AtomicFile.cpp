#include "platform/store/AtomicFile.h"

#include <filesystem>
#include <memory>

namespace platform {

IoStatus WriteTemporary(SaveFileSystem& fs, const std::string& temp, const std::string& bytes,
                        std::optional<unsigned> mode) {
    IoStatus status;
    std::unique_ptr<WritableFile> file = fs.OpenForWrite(temp, mode, status);
    if (!file) return status;
    status = file->Write(bytes);
    if (status.ok()) status = file->Sync();
    // A full disk or a network file system may only say so when the file is closed.
    const IoStatus closed = file->Close();
    if (status.ok()) status = closed;
    if (!status.ok()) fs.Remove(temp);
    return status;
}

IoStatus WriteAtomically(SaveFileSystem& fs, const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".tmp";
    IoStatus status = fs.Remove(temp);
    if (!status.ok()) return status;
    status = WriteTemporary(fs, temp, bytes, std::nullopt);
    if (!status.ok()) return status;
    status = fs.Rename(temp, path);
    if (!status.ok()) {
        fs.Remove(temp);
        return status;
    }
    std::string folder = std::filesystem::path(path).parent_path().string();
    return fs.SyncFolder(folder.empty() ? "." : folder);
}

}  // namespace platform
