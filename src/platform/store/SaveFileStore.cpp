#include "platform/store/SaveFileStore.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/core/Debug.h"
#include "platform/store/PosixSaveFileSystem.h"
#include "platform/store/SaveFolderLock.h"

namespace platform {
namespace {

// The store made last. Each one remembers its predecessor and hands the role back when destroyed.
SaveFileStore* g_current = nullptr;

// Counted in bytes, so a name in a non-Latin script reaches the limit with fewer characters.
constexpr size_t kMaxNameBytes = 200;
// Frames to wait before retrying a failed write at a frame end: a full disk is not asked
// sixty times a second. Pause, quit and Flush() always retry at once.
constexpr int64_t kFirstRetryFrames = 30;
constexpr int64_t kMaxRetryFrames = 1800;

bool EndsWith(const std::string& s, std::string_view suffix) {
    // The size test keeps the subtraction below from wrapping when the suffix is longer than the
    // name.
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix.data(), suffix.size()) == 0;
}

// Bit for bit, so -0.0 replacing 0.0 still reaches the file.
bool SameValue(const SaveValue& a, const SaveValue& b) {
    const float* fa = std::get_if<float>(&a);
    const float* fb = std::get_if<float>(&b);
    if (fa && fb) return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(*fb);
    // Values of different types are never equal, so an int 1 replacing a float 1.0 counts as a
    // change.
    return a == b;
}

}  // namespace

// `safe_` keeps a reference to `*fs_`, so `fs_` must be built before it and outlive it. A null
// `fs` selects the POSIX file system.
SaveFileStore::SaveFileStore(std::string folder, std::unique_ptr<SaveFileSystem> fs)
    : fs_(fs ? std::move(fs) : std::make_unique<PosixSaveFileSystem>()),
      safe_(*fs_, std::move(folder)),
      previous_(g_current) {
    const IoStatus created = fs_->CreateFolder(safe_.folder());
    if (!created.ok()) {
        Debug::LogWarning("save folder '" + safe_.folder() + "' cannot be created: " +
                          created.what + "; progress is kept in memory only");
    }
    g_current = this;
}

void SaveFileStore::LockFolder() {
    // Further calls keep a lock already held; while there is none, each call tries again.
    if (!lock_) lock_ = SaveFolderLock::Take(safe_.folder());
}

SaveFileStore::~SaveFileStore() {
    // One last attempt that ignores retry waits; values that still cannot be written are gone with
    // the store.
    if (pending()) Flush();
    if (g_current == this) g_current = previous_;
}

SaveFileStore* SaveFileStore::current() {
    return g_current;
}

// A name must be a single path component that cannot be mistaken for a side file. A save called
// "slot.bak", for example, would be the backup of "slot". `why` gets the first rule broken.
bool SaveFileStore::IsValidFileName(const std::string& name, std::string& why) {
    if (name.empty()) {
        why = "empty";
    } else if (name.size() > kMaxNameBytes) {
        why = "longer than " + std::to_string(kMaxNameBytes) + " bytes";
    } else if (name.find_first_of("/\\") != std::string::npos) {
        why = "contains a path separator";
    } else if (name.find("..") != std::string::npos || name == ".") {
        why = "contains '..'";
    } else if (std::any_of(name.begin(), name.end(), [](char c) {
                   // Without the cast, bytes of multi-byte characters would be negative where char
                   // is signed and would count as control characters.
                   return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
               })) {
        why = "contains a control character";
    } else if (!SaveFileCodec::IsValidUtf8(name)) {
        why = "not valid UTF-8";
    } else if (EndsWith(name, ".bak") || EndsWith(name, ".tmp") || EndsWith(name, ".lock") ||
               name.find(".corrupt-") != std::string::npos ||
               name.find(".unreadable-") != std::string::npos) {
        why = "uses a name the store keeps for its own copies";
    } else {
        return true;
    }
    return false;
}

size_t SaveFileStore::EntrySize(const std::string& key, const SaveValue& value) {
    return SaveFileCodec::EncodeEntry(key, value).size();
}

SaveFileStore::File* SaveFileStore::Open(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return &it->second;
    std::string why;
    if (!IsValidFileName(name, why)) {
        if (refusedNames_.insert(name).second) {
            Debug::LogWarning("save file name '" + name + "' refused: " + why);
        }
        return nullptr;
    }
    File file;
    const SafeFile::Source source =
        safe_.Read(name, [&file](std::string_view bytes, std::string& reason) {
            return Decode(bytes, file, reason);
        });
    if (safe_.IsBlocked(name)) {
        unreadable_.push_back(name);
        unreadableNoticeUntil_ = frame_ + kUnreadableNoticeFrames;
    }
    file.fromDisk = source == SafeFile::Source::Primary;
    // Read from the backup: write the good copy back as the file itself.
    file.dirty = source == SafeFile::Source::Backup;
    return &files_.emplace(name, std::move(file)).first->second;
}

bool SaveFileStore::Decode(std::string_view bytes, File& file, std::string& why) {
    if (!SaveFileCodec::Decode(bytes, file.values, why)) return false;
    file.entryBytes = 0;
    // Measured by encoding again, not from the bytes read, since a version 1 file may be spaced
    // differently from what will be written. Separators and header are left out; FileSize adds
    // them.
    for (const auto& [key, value] : file.values) file.entryBytes += EntrySize(key, value);
    return true;
}

// `otherType` is only ever set to true, so the caller must start it at false. It stays true even
// when the backup then supplies a value of the right type.
std::optional<SaveValue> SaveFileStore::Find(const std::string& file, const std::string& key,
                                             size_t type, bool& otherType) {
    File* f = Open(file);
    if (!f) return std::nullopt;
    auto it = f->values.find(key);
    if (it == f->values.end()) return std::nullopt;
    if (it->second.index() == type) return it->second;
    otherType = true;
    // Only the first mismatch in a file goes to TypeFault; later ones just return nothing.
    if (!f->typeFault) {
        f->typeFault = true;
        TypeFault(file, *f, key,
                  "key '" + key + "' is stored as " + SaveFileCodec::TypeName(it->second.index()) +
                      " but read as " + SaveFileCodec::TypeName(type));
        // TypeFault may have replaced the whole map, which leaves the old iterator invalid.
        it = f->values.find(key);
        if (it != f->values.end() && it->second.index() == type) return it->second;
    }
    return std::nullopt;
}

// A value read from the file as it is on disk: the file is damaged, moved aside before it
// can be rotated over the backup, and the backup is used, with what the game has stored
// since on top. A value the game stored itself is only reported.
void SaveFileStore::TypeFault(const std::string& name, File& file, const std::string& key,
                              const std::string& why) {
    // After a successful write or a Delete, the values no longer stand for an unread disk file, so
    // there is nothing to move aside.
    if (!file.fromDisk || file.deleted || file.stored.count(key) > 0) {
        Debug::LogWarning("save file '" + name + "': " + why);
        return;
    }
    File backup;
    const SafeFile::Source source =
        safe_.Reject(name, why, [&backup](std::string_view bytes, std::string& reason) {
            return Decode(bytes, backup, reason);
        });
    // The bad copy is no longer the current file: it must not be rejected twice, and the values in
    // memory have to be written out again.
    file.fromDisk = false;
    file.dirty = true;
    if (source != SafeFile::Source::Backup) {
        Debug::LogWarning("save file '" + name + "': no good backup; its other values are kept");
        return;
    }
    // `at` cannot fail, since Store adds a key to both sets and Delete empties both. If the game
    // stored a = 5 and the backup holds a = 0, b = 2, the result is a = 5, b = 2.
    for (const std::string& k : file.stored) backup.values[k] = file.values.at(k);
    file.values = std::move(backup.values);
    file.entryBytes = 0;
    for (const auto& [k, value] : file.values) file.entryBytes += EntrySize(k, value);
}

std::optional<SaveValue> SaveFileStore::Find(const std::string& file, const std::string& key) {
    File* f = Open(file);
    if (!f) return std::nullopt;
    auto it = f->values.find(key);
    if (it == f->values.end()) return std::nullopt;
    return it->second;
}

bool SaveFileStore::Contains(const std::string& file, const std::string& key) {
    File* f = Open(file);
    return f && f->values.count(key) > 0;
}

SaveValues SaveFileStore::Values(const std::string& file) {
    const File* f = Open(file);
    return f ? f->values : SaveValues{};
}

// True means the value is held in memory, not that it is on disk. Key and value are checked before
// EntrySize, because encoding throws on invalid UTF-8.
bool SaveFileStore::Store(const std::string& file, const std::string& key, SaveValue value) {
    File* f = Open(file);
    if (!f) return false;
    std::string why;
    if (!SaveFileCodec::IsValidUtf8(key)) {
        Debug::LogWarning("save key in '" + file + "' refused: not valid UTF-8");
        return false;
    }
    if (!SaveFileCodec::IsStorable(value, why)) {
        Debug::LogWarning("save of '" + key + "' in '" + file + "' refused: " + why);
        return false;
    }
    auto it = f->values.find(key);
    // The key is not added to `stored` here, so it still counts as read from disk.
    if (it != f->values.end() && SameValue(it->second, value)) return true;  // nothing to write
    const size_t oldSize = it == f->values.end() ? 0 : EntrySize(key, it->second);
    const size_t newSize = EntrySize(key, value);
    const size_t count = f->values.size() + (it == f->values.end() ? 1 : 0);
    // Works out the size the file would have before changing anything, so a refusal leaves the old
    // value in place. Changing "chapter" from 3 to 12 takes its entry from 34 to 35 bytes. A file
    // of exactly kMaxBytes is allowed.
    if (SaveFileCodec::FileSize(count, f->entryBytes - oldSize + newSize) > SafeFile::kMaxBytes) {
        Debug::LogWarning("save of '" + key + "' in '" + file +
                          "' refused: the file would pass 1 MiB");
        return false;
    }
    f->entryBytes = f->entryBytes - oldSize + newSize;
    f->values[key] = std::move(value);
    f->stored.insert(key);
    f->dirty = true;
    return true;
}

// The disk is untouched until the next write. `deleted` stays set even if values are stored before
// then, so that write also drops the old backup.
void SaveFileStore::Delete(const std::string& file) {
    File* f = Open(file);
    if (!f) return;
    f->values.clear();
    f->stored.clear();
    f->entryBytes = 0;
    f->fromDisk = false;
    f->deleted = true;
    f->dirty = true;
}

bool SaveFileStore::pending() const {
    return std::any_of(files_.begin(), files_.end(), [](const auto& f) { return f.second.dirty; });
}

bool SaveFileStore::FlushFile(const std::string& name, File& file) {
    if (safe_.IsBlocked(name)) return false;  // reported once when it was read
    IoStatus status;
    if (file.deleted && file.values.empty()) {
        status = safe_.Remove(name);
    } else {
        const std::string bytes = SaveFileCodec::Encode(file.values);
        // Never replace a good file with one this store could not read back.
        SaveValues check;
        std::string why;
        if (!SaveFileCodec::Decode(bytes, check, why) || check != file.values) {
            status = {EINVAL, "encoding does not read back (" + why + ")"};
        } else {
            status = safe_.Write(name, bytes, !file.deleted);
        }
    }
    if (status.ok()) {
        if (file.failures > 0) {
            Debug::Log("save file '" + name + "' written after " + std::to_string(file.failures) +
                       " failed attempts");
        }
        file.dirty = file.deleted = file.fromDisk = false;
        file.failures = 0;
        return true;
    }
    lastError_ = status.error != 0 ? std::strerror(status.error) : status.what;
    // One report per run of failures; the values stay in memory for the next try.
    if (file.failures == 0) {
        Debug::LogWarning("save file '" + name + "' not written: " + status.what +
                          "; will retry, progress kept in memory");
    }
    ++file.failures;
    const int64_t wait =
        std::min(kFirstRetryFrames << std::min(file.failures - 1, 6), kMaxRetryFrames);
    file.retryFrame = frame_ + wait;
    return false;
}

std::string SaveFileStore::notice() const {
    const bool failing = std::any_of(files_.begin(), files_.end(), [](const auto& f) {
        return f.second.dirty && f.second.failures >= kNoticeAfterFailures;
    });
    if (failing) {
        return "Saving failed (" + lastError_ +
               "). Your progress is kept while the game runs and saved as soon as the disk "
               "allows.";
    }
    if (frame_ >= unreadableNoticeUntil_) return "";
    std::string names;
    for (const std::string& name : unreadable_) names += (names.empty() ? "'" : ", '") + name + "'";
    if (unreadable_.size() == 1) {
        return "Your save " + names +
               " could not be read. It is kept as it is, but this run's progress in it will "
               "not be saved.";
    }
    return "Your saves " + names +
           " could not be read. They are kept as they are, but this run's progress in them "
           "will not be saved.";
}

bool SaveFileStore::Flush() {
    bool all = true;
    for (auto& [name, file] : files_) {
        // Carries on after a failure, so one bad file does not hold back the others.
        if (file.dirty && !FlushFile(name, file)) all = false;
    }
    return all;
}

void SaveFileStore::OnPhase(FramePhase phase) {
    if (phase != FramePhase::FrameEnd) return;
    // Waits are counted in frame ends, so they stand still while no frames run. All changes made
    // to a file within one frame share a single write.
    ++frame_;
    for (auto& [name, file] : files_) {
        if (file.dirty && frame_ >= file.retryFrame) FlushFile(name, file);
    }
}

// Runs on pausing and on resuming alike. A mobile system may end a paused app without another
// call, so this can be the last chance to write.
void SaveFileStore::OnApplicationPause(bool) {
    Flush();
}

void SaveFileStore::OnApplicationQuit() {
    Flush();
}

}  // namespace platform
