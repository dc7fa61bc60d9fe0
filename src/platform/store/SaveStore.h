#pragma once

#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/store/SaveFileCodec.h"

namespace platform {

/// A load without a default found no value of the asked type under the key.
class SaveKeyMissing : public std::runtime_error {
  public:
    SaveKeyMissing(std::string file, std::string key, const std::string& detail);
    const std::string& file() const { return file_; }
    const std::string& key() const { return key_; }

  private:
    std::string file_;
    std::string key_;
};

template <class T>
concept SaveType = std::same_as<T, int> || std::same_as<T, bool> || std::same_as<T, float> ||
    std::same_as<T, std::string>;

template <SaveType T>
constexpr size_t kSaveTypeIndex = std::same_as<T, int>     ? 0
                                  : std::same_as<T, bool>  ? 1
                                  : std::same_as<T, float> ? 2
                                                           : 3;

/// Typed values under case-sensitive keys in named save files, through the current
/// SaveFileStore. A save is visible to every later load at once; the files reach the disk
/// at the end of the frame.
class SaveStore {
  public:
    /// The stored value, or `def` when the file or key is missing. A value of another type
    /// marks the file as damaged (reported; its backup is used when good), else reads `def`.
    template <SaveType T>
    static T Load(const std::string& key, const T& def, const std::string& file) {
        bool otherType = false;
        const std::optional<SaveValue> v = Find(key, file, kSaveTypeIndex<T>, otherType);
        return v ? std::get<T>(*v) : def;
    }
    static std::string Load(const std::string& key, const char* def, const std::string& file) {
        return Load<std::string>(key, std::string(def), file);
    }

    /// The stored value; throws SaveKeyMissing when the file or key is missing, or holds
    /// another type (in the file and in its backup, as above).
    template <SaveType T>
    static T Load(const std::string& key, const std::string& file) {
        bool otherType = false;
        const std::optional<SaveValue> v = Find(key, file, kSaveTypeIndex<T>, otherType);
        if (v) return std::get<T>(*v);
        ThrowMissing(key, file, otherType);
    }

    /// Stores at once, creating the file when missing. A refused value (NaN, infinity,
    /// invalid UTF-8) is reported and the old one kept.
    template <SaveType T>
    static void Save(const std::string& key, const T& value, const std::string& file) {
        Store(key, SaveValue(value), file);
    }
    static void Save(const std::string& key, const char* value, const std::string& file) {
        Store(key, SaveValue(std::string(value)), file);
    }

    static bool KeyExists(const std::string& key, const std::string& file);
    /// Deletes the file and every value in it; no error when it does not exist.
    static void DeleteFile(const std::string& file);
    /// Writes every changed file now; true when all reached the disk.
    static bool Flush();

  private:
    static std::optional<SaveValue> Find(const std::string& key, const std::string& file,
                                         size_t type, bool& otherType);
    static void Store(const std::string& key, SaveValue value, const std::string& file);
    [[noreturn]] static void ThrowMissing(const std::string& key, const std::string& file,
                                          bool otherType);
};

}  // namespace platform
