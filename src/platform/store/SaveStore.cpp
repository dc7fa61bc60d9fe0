/*
 * Forwards the static save calls to the current SaveFileStore, turning their key-then-file
 * arguments into the store's file-then-key order. The store is looked up anew on each call, so
 * nothing is cached here. Without one an error is logged, finds come back empty, stores and
 * deletes do nothing, and the bool calls return false.
 */
#include "platform/store/SaveStore.h"

#include <cassert>

#include "platform/core/Debug.h"
#include "platform/store/SaveFileStore.h"

namespace platform {
namespace {

// The assert vanishes under NDEBUG, so null can reach the callers and each of them must test for
// it.
SaveFileStore* Current() {
    SaveFileStore* store = SaveFileStore::current();
    assert(store && "no save store: call StartSaveStore at start-up");
    if (!store) Debug::LogError("no save store: nothing is loaded or saved");
    return store;
}

}  // namespace

// The base is built first, so the message copies both names before they are moved into the
// members.
SaveKeyMissing::SaveKeyMissing(std::string file, std::string key, const std::string& detail)
    : std::runtime_error("save file '" + file + "': key '" + key + "' " + detail),
      file_(std::move(file)),
      key_(std::move(key)) {}

// With no store `otherType` stays as the caller set it.
std::optional<SaveValue> SaveStore::Find(const std::string& key, const std::string& file,
                                         size_t type, bool& otherType) {
    SaveFileStore* store = Current();
    return store ? store->Find(file, key, type, otherType) : std::nullopt;
}

void SaveStore::Store(const std::string& key, SaveValue value, const std::string& file) {
    if (SaveFileStore* store = Current()) store->Store(file, key, std::move(value));
}

bool SaveStore::KeyExists(const std::string& key, const std::string& file) {
    SaveFileStore* store = Current();
    return store && store->Contains(file, key);
}

void SaveStore::DeleteFile(const std::string& file) {
    if (SaveFileStore* store = Current()) store->Delete(file);
}

bool SaveStore::Flush() {
    SaveFileStore* store = Current();
    return store && store->Flush();
}

void SaveStore::ThrowMissing(const std::string& key, const std::string& file, bool otherType) {
    throw SaveKeyMissing(file, key, otherType ? "holds another type" : "is missing");
}

}  // namespace platform
