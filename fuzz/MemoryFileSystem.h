/*
 * Backs the store's file interface with a map from full path to contents, so a write shows up in
 * the next read at once. A writer appends straight into its map entry, which must therefore not be
 * renamed or removed while that writer is in use. Folders are not modelled, and syncing does
 * nothing.
 */
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <string>

#include "platform/store/SaveFileSystem.h"

namespace soul::fuzz {

/// Files in memory, so the fuzzer runs the whole loader without touching the disk.
class MemoryFileSystem : public platform::SaveFileSystem {
  public:
    // Public so a fuzz target can plant files before loading. Copying the whole object copies this
    // map, giving a second store an independent snapshot to reread.
    std::map<std::string, std::string> files;

    std::unique_ptr<platform::WritableFile> OpenForWrite(const std::string& path,
                                                         std::optional<unsigned>,
                                                         platform::IoStatus& status) override {
        if (files.count(path)) {
            status = {EEXIST, "exists " + path};
            return nullptr;
        }
        status = platform::IoStatus::Ok();
        // Indexing creates the entry, so the path exists, empty, from the moment it is opened.
        return std::make_unique<File>(files[path]);
    }
    platform::ReadResult Read(const std::string& path, size_t limit) override {
        platform::ReadResult r;
        auto it = files.find(path);
        if (it == files.end()) {
            r.status = platform::ReadStatus::Missing;
        } else if (it->second.size() > limit) {
            // A file of exactly `limit` bytes is still read: with a limit of 10, 11 bytes is too
            // large.
            r.status = platform::ReadStatus::TooLarge;
        } else {
            r.status = platform::ReadStatus::Ok;
            r.bytes = it->second;
        }
        return r;
    }
    bool Exists(const std::string& path) override { return files.count(path) > 0; }
    std::optional<unsigned> PermissionsOf(const std::string& path) override {
        if (!files.count(path)) return std::nullopt;
        return 0644u;
    }
    platform::IoStatus Rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return {ENOENT, "missing " + from};
        // Taken out before the erase destroys it; inserting last also keeps the file when both
        // paths are equal.
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return {};
    }
    platform::IoStatus MoveNoReplace(const std::string& from, const std::string& to) override {
        if (files.count(to)) return {EEXIST, "exists " + to};
        return Rename(from, to);
    }
    platform::IoStatus Link(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return {ENOENT, "missing " + from};
        if (files.count(to)) return {EEXIST, "exists " + to};
        // Copies the bytes, so later writes to one path don't reach the other.
        files[to] = it->second;
        return {};
    }
    platform::IoStatus Remove(const std::string& path) override {
        // A path that isn't there gives the same result as one removed.
        files.erase(path);
        return {};
    }
    platform::IoStatus SyncFolder(const std::string&) override { return {}; }
    platform::IoStatus CreateFolder(const std::string&) override { return {}; }

  private:
    class File : public platform::WritableFile {
      public:
        explicit File(std::string& target) : target_(target) {}
        platform::IoStatus Write(const std::string& bytes) override {
            target_ += bytes;
            return {};
        }
        platform::IoStatus Sync() override { return {}; }
        platform::IoStatus Close() override { return {}; }

      private:
        std::string& target_;
    };
};

}  // namespace soul::fuzz
