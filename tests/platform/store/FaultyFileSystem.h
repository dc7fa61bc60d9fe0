#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <string>

#include "platform/store/PosixSaveFileSystem.h"

namespace soul::test {

/// The real file system with failures on demand: each armed operation fails with its errno
/// until disarmed. Counts the calls that reach the disk.
class FaultyFileSystem : public platform::PosixSaveFileSystem {
  public:
    enum class Op { Open, Write, Sync, Close, Rename, Link, SyncFolder };

    struct Faults {
        std::map<Op, int> armed;
        std::map<Op, int> calls;
    };

    /// `faults` is shared with the test, which keeps arming and reading it.
    explicit FaultyFileSystem(std::shared_ptr<Faults> faults) : faults_(std::move(faults)) {}

    std::unique_ptr<platform::WritableFile> OpenForWrite(const std::string& path,
                                                         platform::IoStatus& status) override {
        if (Hit(Op::Open, status)) return nullptr;
        auto real = PosixSaveFileSystem::OpenForWrite(path, status);
        if (!real) return nullptr;
        return std::make_unique<File>(std::move(real), *this);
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
        return true;
    }

    std::shared_ptr<Faults> faults_;
};

}  // namespace soul::test
