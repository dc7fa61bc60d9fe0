/*
 * Holds a save folder through one SaveFileStore, then forks a child that runs the whole game on
 * the same folder. The child's stderr comes back through a pipe, so the parent can check both its
 * message and its exit status. A snapshot of the files taken before the fork shows whether the
 * child changed anything. The lock lasts as long as the store that took it, which the last lines
 * test.
 */
#include "platform/store/SaveFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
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

}  // namespace
