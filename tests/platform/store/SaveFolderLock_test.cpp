#include "platform/store/SaveFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApp.h"
#include "platform/core/Debug.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"

using platform::SaveFileStore;
using platform::SaveStore;
using soul::test::TempFolder;

namespace {

std::map<std::string, std::string> Contents(const TempFolder& dir) {
    std::map<std::string, std::string> out;
    for (const std::string& name : dir.Files()) out[name] = dir.Read(name);
    return out;
}

// A second copy of the program on a folder in use: refused with its own exit status, while
// the first copy keeps saving and nothing of its files is touched.
TEST(SaveFolderLock, ASecondCopyOfTheGameIsRefusedWhileTheFirstKeepsSaving) {
    TempFolder dir;
    int saved = 0;
    {
        SaveFileStore first(dir.path());
        first.LockFolder();
        SaveStore::Save("chapter", ++saved, "SaveData.es3");
        ASSERT_TRUE(first.Flush());
        const auto before = Contents(dir);

        int err[2];
        ASSERT_EQ(pipe(err), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(err[0]);
            dup2(err[1], STDERR_FILENO);
            std::string saveDir = dir.path();
            std::vector<std::string> args = {"soul-arcade", "--headless", "--frames",
                                             "1",           "--save-dir", saveDir};
            std::vector<char*> argv;
            // The pointers lead into the strings of args, so args must not change from here on.
            // The closing null is not counted: six arguments, seven pointers.
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            // Ends the child without returning into gtest and without running destructors, which
            // would remove the folder the parent still uses.
            _exit(soul::RunGame(static_cast<int>(args.size()), argv.data()));
        }
        // While the parent holds a write end, read would not report the end of the data and the
        // loop below would hang.
        close(err[1]);
        std::string message;
        char buffer[256];
        for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
        close(err[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 4);
        EXPECT_NE(message.find("another copy of the game is using the save folder"),
                  std::string::npos)
            << message;
        EXPECT_EQ(Contents(dir), before);

        SaveStore::Save("chapter", ++saved, "SaveData.es3");
        ASSERT_TRUE(first.Flush());
    }
    // Once the first copy is gone the folder is free again.
    SaveFileStore next(dir.path());
    next.LockFolder();
    EXPECT_EQ(SaveStore::Load("chapter", 0, "SaveData.es3"), saved);
    EXPECT_THROW(SaveFileStore(dir.path()).LockFolder(), platform::SaveFolderInUse);
}

/// Runs the game on `saveDir` in a child process as an ordinary user; its exit status and
/// what it printed on stderr.
std::pair<int, std::string> RunAsUser(const std::string& saveDir) {
    int err[2];
    if (pipe(err) != 0) return {-1, "pipe"};
    const pid_t child = fork();
    if (child < 0) return {-1, "fork"};
    if (child == 0) {
        close(err[0]);
        dup2(err[1], STDERR_FILENO);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        std::string dir = saveDir;
        std::vector<std::string> args = {"soul-arcade", "--headless", "--frames",
                                         "1",           "--save-dir", dir};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        _exit(soul::RunGame(static_cast<int>(args.size()), argv.data()));
    }
    close(err[1]);
    std::string message;
    char buffer[256];
    for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, message};
}

// Whatever is planted at the lock file's name, at most one copy holds the folder: a link or a
// folder there is cleared (the folder kept aside, the link's target untouched) and locked.
TEST(SaveFolderLock, AnUnusableLockFileNeverLetsTwoCopiesRun) {
    namespace fs = std::filesystem;
    TempFolder elsewhere;
    const std::string target = elsewhere / "target";
    const std::string kept = elsewhere / "kept";
    elsewhere.Write("kept", "not a lock");
    struct Case {
        const char* what;
        std::function<void(const std::string& lock)> plant;
    };
    const Case cases[] = {
        {"a dangling link", [&](const std::string& lock) { fs::create_symlink(target, lock); }},
        {"a link to a file", [&](const std::string& lock) { fs::create_symlink(kept, lock); }},
        {"a folder",
         [](const std::string& lock) {
             fs::create_directory(lock);
             std::ofstream(lock + "/inside") << "mine";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const std::string lock = dir / platform::SaveFolderLock::kFileName;
        c.plant(lock);
        platform::Debug::Capture log;
        const auto first = platform::SaveFolderLock::Take(dir.path());
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock)));
        EXPECT_THROW(platform::SaveFolderLock::Take(dir.path()), platform::SaveFolderInUse);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(elsewhere.Read("kept"), "not a lock");
        const std::vector<std::string> aside =
            dir.Files(std::string(platform::SaveFolderLock::kFileName) + ".folder-");
        if (std::string(c.what) == "a folder") {
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(dir.Read(aside[0] + "/inside"), "mine");
        }
    }
}

// A lock file its user may not open: the game refuses with status 4 and the reason, and
// touches nothing.
TEST(SaveFolderLock, ALockFileThatCannotBeOpenedRefusesTheGameWithItsReason) {
    TempFolder dir;
    const std::string lock = dir / platform::SaveFolderLock::kFileName;
    std::ofstream(lock) << "";
    ASSERT_EQ(chmod(lock.c_str(), 0), 0);
    ASSERT_EQ(chown(lock.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
    const auto [code, message] = RunAsUser(dir.path());
    EXPECT_EQ(code, 4) << message;
    EXPECT_NE(message.find("cannot be locked"), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
    EXPECT_FALSE(dir.Exists("Stats.es3"));
}

}  // namespace
