#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/PosixSaveFileSystem.h"

namespace soul::test {

/// The real file system with failures on demand: each armed operation fails with its errno
/// until disarmed (or, with a count in `times`, that many times), and so does reading each
/// file named in `unreadable`. Counts the calls that reach the disk.
class FaultyFileSystem : public platform::PosixSaveFileSystem {
  public:
    enum class Op { Open, Write, Sync, Close, Rename, Move, Link, SyncFolder, Read };

    struct Faults {
        std::map<Op, int> armed;
        std::map<Op, int> times;  // an armed op found here fails only this many more times
        // An armed operation is counted too, so this gives the number of attempts, not of
        // successes.
        std::map<Op, int> calls;
        std::map<std::string, int> unreadable;  // file name (no folder) -> errno
        // Filled before the fault check, so a sync that is made to fail is listed as well.
        std::vector<std::string> syncedFolders;
    };

    /// `faults` is shared with the test, which keeps arming and reading it.
    explicit FaultyFileSystem(std::shared_ptr<Faults> faults) : faults_(std::move(faults)) {}

    std::unique_ptr<platform::WritableFile> OpenForWrite(const std::string& path,
                                                         std::optional<unsigned> mode,
                                                         platform::IoStatus& status) override {
        if (Hit(Op::Open, status)) return nullptr;
        auto real = PosixSaveFileSystem::OpenForWrite(path, mode, status);
        if (!real) return nullptr;
        return std::make_unique<File>(std::move(real), *this);
    }
    platform::ReadResult Read(const std::string& path, size_t limit) override {
        if (platform::IoStatus s; Hit(Op::Read, s)) {
            platform::ReadResult r;
            r.status = platform::ReadStatus::Error;
            r.io = s;
            return r;
        }
        const auto it = faults_->unreadable.find(path.substr(path.rfind('/') + 1));
        if (it == faults_->unreadable.end()) return PosixSaveFileSystem::Read(path, limit);
        platform::ReadResult r;
        r.status = platform::ReadStatus::Error;
        r.io = {it->second, "read " + path + ": injected failure"};
        return r;
    }
    platform::IoStatus MoveNoReplace(const std::string& from, const std::string& to) override {
        platform::IoStatus s;
        return Hit(Op::Move, s) ? s : PosixSaveFileSystem::MoveNoReplace(from, to);
    }
    platform::IoStatus Rename(const std::string& from, const std::string& to) override {
        platform::IoStatus s;
        return Hit(Op::Rename, s) ? s : PosixSaveFileSystem::Rename(from, to);
    }
    platform::IoStatus Link(const std::string& from, const std::string& to) override {
        platform::IoStatus s;
        return Hit(Op::Link, s) ? s : PosixSaveFileSystem::Link(from, to);
    }
    platform::IoStatus SyncFolder(const std::string& folder) override {
        faults_->syncedFolders.push_back(folder);
        platform::IoStatus s;
        return Hit(Op::SyncFolder, s) ? s : PosixSaveFileSystem::SyncFolder(folder);
    }

  private:
    class File : public platform::WritableFile {
      public:
        File(std::unique_ptr<platform::WritableFile> real, FaultyFileSystem& fs)
            : real_(std::move(real)), fs_(fs) {}
        platform::IoStatus Write(const std::string& bytes) override {
            platform::IoStatus s;
            // A full disk takes part of the data before it fails.
            if (fs_.Hit(Op::Write, s)) {
                // Of 10 bytes the first 5 reach the file. The result is dropped because the
                // injected error is returned either way.
                real_->Write(bytes.substr(0, bytes.size() / 2));
                return s;
            }
            return real_->Write(bytes);
        }
        platform::IoStatus Sync() override {
            platform::IoStatus s;
            return fs_.Hit(Op::Sync, s) ? s : real_->Sync();
        }
        platform::IoStatus Close() override {
            platform::IoStatus s;
            // The real file is closed even when a failure is armed, so the test leaks no
            // descriptor.
            const platform::IoStatus real = real_->Close();
            return fs_.Hit(Op::Close, s) ? s : real;
        }

      private:
        std::unique_ptr<platform::WritableFile> real_;
        FaultyFileSystem& fs_;
    };

    bool Hit(Op op, platform::IoStatus& status) {
        ++faults_->calls[op];
        auto it = faults_->armed.find(op);
        if (it == faults_->armed.end()) return false;
        status = {it->second, "injected failure"};
        if (auto left = faults_->times.find(op);
            left != faults_->times.end() && --left->second <= 0) {
            faults_->times.erase(left);
            faults_->armed.erase(it);
        }
        return true;
    }

    std::shared_ptr<Faults> faults_;
};

}  // namespace soul::test
