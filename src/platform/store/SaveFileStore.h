#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/store/SafeFile.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/SaveFileSystem.h"

namespace platform {

class SaveFolderLock;

/// The save files of one folder, kept in memory and written safely. A save is visible to
/// every later load at once; changed files are written at the end of the frame, and at once
/// on application pause, quit and Flush(). A failed write keeps the values in memory and
/// the old file on disk, and is retried. Game code uses the SaveStore calls; one store is
/// current at a time (the latest constructed). Main thread only.
class SaveFileStore : public EngineService {
  public:
    /// `fs` null uses the real file system. The folder is created when missing.
    explicit SaveFileStore(std::string folder, std::unique_ptr<SaveFileSystem> fs = nullptr);
    ~SaveFileStore() override;
    SaveFileStore(const SaveFileStore&) = delete;
    SaveFileStore& operator=(const SaveFileStore&) = delete;

    /// The store SaveStore calls reach, or null.
    static SaveFileStore* current();

    /// Keeps every other copy of the game out of the folder while this store lives; throws
    /// SaveFolderInUse, having touched no file, when another one already holds it.
    void LockFolder();

    /// The stored value, or nullopt when the file or key is missing (or the name is refused).
    std::optional<SaveValue> Find(const std::string& file, const std::string& key);
    /// The stored value when it has the type of SaveValue alternative `type`. A value of
    /// another type (`otherType` set) read from disk means the file is damaged: it is
    /// reported and moved aside, and its backup is used when that is good (with what the
    /// game stored since on top); otherwise its other values stay.
    std::optional<SaveValue> Find(const std::string& file, const std::string& key, size_t type,
                                  bool& otherType);
    /// Stores at once in memory; false (reported) when the name or value is refused, and the
    /// old value stays.
    bool Store(const std::string& file, const std::string& key, SaveValue value);
    bool Contains(const std::string& file, const std::string& key);
    /// Every value of `file`; empty when it is missing or its name is refused.
    SaveValues Values(const std::string& file);
    /// Forgets every value of `file`; the file goes from disk with the next write.
    void Delete(const std::string& file);

    /// Writes every changed file now; true when all of them reached the disk.
    bool Flush();
    /// Whether some change has not reached the disk yet (after a flush: the save failed).
    bool pending() const;
    /// What the player should be told about the saves now, empty while all is well: that
    /// saving keeps failing (until a write gets through), or for a while after a file was
    /// found unreadable, that it is not saved this run.
    std::string notice() const;
    static constexpr int kNoticeAfterFailures = 2;
    static constexpr int64_t kUnreadableNoticeFrames = 600;
    const std::string& folder() const { return safe_.folder(); }

    void OnPhase(FramePhase phase) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Plain names only: no separators, "..", control characters or our side-file suffixes.
    static bool IsValidFileName(const std::string& name, std::string& why);

  private:
    struct File {
        SaveValues values;
        size_t entryBytes = 0;  // encoded entry lines, separators not counted
        bool dirty = false;
        bool deleted = false;  // deleted since its last write: keep no backup of the old file
        // The values came from the file itself, which has not been rewritten since.
        bool fromDisk = false;
        std::set<std::string> stored;  // keys the game has stored since the file was read
        bool typeFault = false;        // a value of another type was found and dealt with
        int failures = 0;
        int64_t retryFrame = 0;
    };

    File* Open(const std::string& name);
    bool FlushFile(const std::string& name, File& file);
    void TypeFault(const std::string& name, File& file, const std::string& key,
                   const std::string& why);
    static bool Decode(std::string_view bytes, File& file, std::string& why);
    static size_t EntrySize(const std::string& key, const SaveValue& value);

    std::unique_ptr<SaveFileSystem> fs_;
    std::unique_ptr<SaveFolderLock> lock_;
    SafeFile safe_;
    std::map<std::string, File> files_;
    std::set<std::string> refusedNames_;
    int64_t frame_ = 0;
    std::string lastError_;                // why the latest failed write failed, for the notice
    std::vector<std::string> unreadable_;  // blocked for this run, in the order found
    int64_t unreadableNoticeUntil_ = 0;
    SaveFileStore* previous_ = nullptr;
};

}  // namespace platform
