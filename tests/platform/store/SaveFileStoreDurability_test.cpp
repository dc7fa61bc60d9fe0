#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/core/Debug.h"
#include "platform/store/FaultyFileSystem.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveNoticeOverlay.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "support/SceneFixture.h"

using platform::SaveFileStore;
using platform::SaveStore;
using soul::test::FaultyFileSystem;
using soul::test::TempFolder;
using Op = FaultyFileSystem::Op;

namespace {

// Key(0) is "k0", the key that the kill test also looks up by its literal name.
std::string Key(int k) {
    std::string key = "k";
    key += std::to_string(k);
    return key;
}

struct DurabilityTest : ::testing::Test {
    TempFolder dir;
    std::shared_ptr<FaultyFileSystem::Faults> faults = std::make_shared<FaultyFileSystem::Faults>();

    // Stores made here share the fixture's faults, and a test may hand the result to the engine or
    // keep it and call Flush itself.
    std::unique_ptr<SaveFileStore> MakeStore() {
        return std::make_unique<SaveFileStore>(dir.path(),
                                               std::make_unique<FaultyFileSystem>(faults));
    }
};

TEST_F(DurabilityTest, WritesOfAFrameCoalesceIntoOneAtTheFrameEnd) {
    soul::test::SceneFixture fx;
    fx.engine().AddService(MakeStore());
    fx.Frames(1);
    for (int i = 0; i < 100; ++i) SaveStore::Save("souls", i, "SaveData.es3");
    SaveStore::Save("music", -3.0f, "Stats.es3");
    // Until the frame ends the values exist only in memory.
    EXPECT_FALSE(dir.Exists("SaveData.es3"));

    fx.Frames(1);
    EXPECT_EQ(faults->calls[Op::Open], 2);  // one write per changed file
    SaveFileStore reader(dir.path());
    EXPECT_EQ(std::get<int>(*reader.Find("SaveData.es3", "souls")), 99);

    fx.Frames(3);                                  // nothing changed: nothing written
    SaveStore::Save("souls", 99, "SaveData.es3");  // the value it already has
    fx.Frames(1);
    EXPECT_EQ(faults->calls[Op::Open], 2);
}

TEST_F(DurabilityTest, PauseQuitAndStartUpWriteAtOnce) {
    soul::test::SceneFixture fx;
    platform::SaveFileStore& store = platform::StartSaveStore(fx.engine(), dir.path());
    EXPECT_EQ(store.folder(), dir.path());
    EXPECT_EQ(platform::Application::persistentDataPath, dir.path());

    SaveStore::Save("chapter", 2, "SaveData.es3");
    // No frame runs between the save and the check, so the pause itself must write the file.
    fx.engine().ApplicationPause(true);
    EXPECT_NE(dir.Read("SaveData.es3").find("\"chapter\""), std::string::npos);

    SaveStore::Save("chapter", 3, "SaveData.es3");
    fx.engine().ApplicationQuit();
    SaveFileStore reader(dir.path());
    EXPECT_EQ(std::get<int>(*reader.Find("SaveData.es3", "chapter")), 3);
}

TEST_F(DurabilityTest, WithoutASaveDirTheUserDataFolderIsUsed) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    const std::string folder = platform::ChooseSaveFolder("");
    // Restored before the expectations, so later tests see the old environment even if one fails.
    // A variable that was absent is removed, since an empty one is not the same as none.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // rfind limited to position 0 tests for a prefix: the folder must lie inside the one named by
    // the variable.
    EXPECT_EQ(folder.rfind(dir.path(), 0), 0u) << folder;
    EXPECT_NE(folder.find("SoulArcade"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(platform::ChooseSaveFolder("/some/dir"), "/some/dir");
}

TEST_F(DurabilityTest, EachWriteKeepsThePreviousVersionAsBackup) {
    auto store = MakeStore();
    SaveStore::Save("chapter", 1, "S");
    ASSERT_TRUE(store->Flush());
    const std::string first = dir.Read("S");
    SaveStore::Save("chapter", 2, "S");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(dir.Read("S.bak"), first);
    // The listing would also show a leftover S.tmp or S.bak.tmp, as both begin with S.
    EXPECT_EQ(dir.Files("S"), (std::vector<std::string>{"S", "S.bak"}));  // no temporaries left
}

TEST_F(DurabilityTest, AFailedWriteKeepsTheOldFileAndALaterFlushSucceeds) {
    // The folder and the faults carry over between rounds, so each round saves 1 over the 2 left
    // by the last one before it arms its own failure.
    for (Op op : {Op::Open, Op::Write, Op::Sync, Op::Close, Op::Rename}) {
        SCOPED_TRACE(static_cast<int>(op));
        auto store = MakeStore();
        SaveStore::Save("chapter", 1, "S");
        ASSERT_TRUE(store->Flush());
        const std::string before = dir.Read("S");

        platform::Debug::Capture log;
        // A failing write still puts half the data into the temporary, as a full disk would, and
        // that half must not become the file.
        faults->armed[op] = op == Op::Write ? ENOSPC : EIO;
        SaveStore::Save("chapter", 2, "S");
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->Flush());
        EXPECT_EQ(dir.Read("S"), before);
        EXPECT_FALSE(dir.Exists("S.tmp"));
        EXPECT_FALSE(dir.Exists("S.bak.tmp"));
        EXPECT_EQ(log.Count("not written"), 1);            // reported once, not per attempt
        EXPECT_EQ(SaveStore::Load("chapter", 0, "S"), 2);  // the game keeps playing on

        // No new save follows. The store must have kept the change and write it once the disk
        // works again.
        faults->armed.clear();
        EXPECT_TRUE(store->Flush());
        EXPECT_FALSE(store->pending());
        SaveFileStore reader(dir.path());
        EXPECT_EQ(std::get<int>(*reader.Find("S", "chapter")), 2);
    }
}

TEST_F(DurabilityTest, AFolderSyncFailureIsRetried) {
    auto store = MakeStore();
    platform::Debug::Capture log;
    // A rename lasts through a crash only once its folder is synced, so a flush that fails here
    // must count as not done.
    faults->armed[Op::SyncFolder] = EIO;
    SaveStore::Save("chapter", 1, "S");
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->pending());
    EXPECT_TRUE(log.Contains("not written"));
    faults->armed.clear();
    EXPECT_TRUE(store->Flush());
}

TEST_F(DurabilityTest, FrameEndRetriesAFailedWriteLater) {
    soul::test::SceneFixture fx;
    fx.engine().AddService(MakeStore());
    platform::Debug::Capture log;
    faults->armed[Op::Sync] = EIO;
    SaveStore::Save("chapter", 4, "S");
    fx.Frames(1);
    // Taken as a starting point, so the test depends on no particular number of syncs per attempt.
    const int attempts = faults->calls[Op::Sync];
    fx.Frames(5);
    EXPECT_EQ(faults->calls[Op::Sync], attempts);  // a failing disk is not hammered every frame
    faults->armed.clear();
    // Sixty more frames must be enough for the wait between attempts to run out.
    fx.Frames(60);
    SaveFileStore reader(dir.path());
    EXPECT_EQ(std::get<int>(*reader.Find("S", "chapter")), 4);
}

// One failed write that the retry fixes is no news; saves that keep failing are shown in the
// game until one gets through.
TEST_F(DurabilityTest, SavesThatKeepFailingAreShownToThePlayerUntilOneGetsThrough) {
    soul::test::SceneFixture fx;
    SaveFileStore& store = fx.engine().AddService(MakeStore());
    platform::Debug::Capture log;
    for (const auto& [op, error] : {std::pair{Op::Write, ENOSPC}, std::pair{Op::Open, ENOENT}}) {
        SCOPED_TRACE(error);
        faults->armed[op] = error;
        SaveStore::Save("chapter", error, "S");
        fx.Frames(1);
        EXPECT_TRUE(store.pending());
        EXPECT_EQ(platform::SaveNoticeOverlay::text(), "");
        fx.Frames(SaveFileStore::kNoticeAfterFailures * 60);
        EXPECT_NE(platform::SaveNoticeOverlay::text().find(std::strerror(error)), std::string::npos)
            << platform::SaveNoticeOverlay::text();
        faults->armed.clear();
        fx.Frames(2000);
        EXPECT_FALSE(store.pending());
        EXPECT_EQ(platform::SaveNoticeOverlay::text(), "");
    }
}

TEST_F(DurabilityTest, WithoutHardLinksTheBackupIsMovedAndLoadingStillWorks) {
    auto store = MakeStore();
    SaveStore::Save("chapter", 1, "S");
    ASSERT_TRUE(store->Flush());
    const std::string first = dir.Read("S");
    {
        // A failing disk is not a file system without hard links: nothing is moved.
        platform::Debug::Capture log;
        // With either error the flush has to give up before it touches S, so the old bytes stay
        // and no backup appears.
        for (int error : {EIO, ENOSPC}) {
            faults->armed[Op::Link] = error;
            SaveStore::Save("chapter", 5, "S");
            EXPECT_FALSE(store->Flush());
            EXPECT_EQ(dir.Read("S"), first);
            EXPECT_FALSE(dir.Exists("S.bak"));
        }
        // Sets the value in memory back to the one on disk before the next part begins.
        SaveStore::Save("chapter", 1, "S");
    }
    // EPERM is what link() returns on a file system without hard links. The old file must then
    // become the backup by being moved.
    faults->armed[Op::Link] = EPERM;
    SaveStore::Save("chapter", 2, "S");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(dir.Read("S.bak"), first);

    // The rename of the new file fails after the old one became the backup: reads fall back.
    platform::Debug::Capture log;
    faults->armed[Op::Rename] = EIO;
    SaveStore::Save("chapter", 3, "S");
    EXPECT_FALSE(store->Flush());
    // The store is destroyed while the rename still fails. With the faults cleared first, its last
    // write could put 3 on disk and the fallback would not be tested.
    store.reset();
    faults->armed.clear();
    SaveFileStore reader(dir.path());
    // S itself is missing now, so the 2 comes from S.bak.
    EXPECT_EQ(std::get<int>(*reader.Find("S", "chapter")), 2);
}

TEST_F(DurabilityTest, NothingIsWrittenThroughALink) {
    TempFolder outside;
    outside.Write("victim", "precious");
    struct Planted {
        const char* name;
        std::string target;
    };
    // The links sit on the names the store uses for its temporaries and its backup. The dangling
    // one matters because opening it to create a file would make its target appear outside the
    // folder.
    for (const Planted& p :
         {Planted{"S.tmp", outside / "victim"}, Planted{"S.tmp", outside / "nothing-here"},
          Planted{"S.bak.tmp", outside / "victim"}, Planted{"S.bak", outside / "victim"}}) {
        SCOPED_TRACE(std::string(p.name) + " -> " + p.target);
        auto store = MakeStore();
        SaveStore::Save("chapter", 1, "S");
        ASSERT_TRUE(store->Flush());
        std::filesystem::remove(dir / p.name);
        std::filesystem::create_symlink(p.target, dir / p.name);
        // Two saves follow the planting, so the names are used again after the link has been dealt
        // with.
        SaveStore::Save("chapter", 2, "S");
        ASSERT_TRUE(store->Flush());
        SaveStore::Save("chapter", 3, "S");
        ASSERT_TRUE(store->Flush());
        EXPECT_EQ(outside.Read("victim"), "precious");
        EXPECT_FALSE(std::filesystem::exists(outside / "nothing-here"));
        EXPECT_EQ(std::get<int>(*SaveFileStore(dir.path()).Find("S", "chapter")), 3);
        // The store has to go before its files do, or it could write them again into the next
        // round.
        store.reset();
        std::filesystem::remove(dir / "S");
        std::filesystem::remove(dir / "S.bak");
    }

    // A save file that is itself a link is read through it, then replaced by a plain file.
    outside.Write("linked", platform::SaveFileCodec::Encode({{"chapter", 4}}));
    std::filesystem::create_symlink(outside / "linked", dir / "L");
    auto store = MakeStore();
    EXPECT_EQ(SaveStore::Load("chapter", 0, "L"), 4);
    SaveStore::Save("chapter", 5, "L");
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "L"));
    // Replacing the link must leave the file it pointed to unchanged.
    EXPECT_EQ(outside.Read("linked"), platform::SaveFileCodec::Encode({{"chapter", 4}}));
}

TEST_F(DurabilityTest, AFolderInTheWayOfATemporaryOrBackupIsMovedAside) {
    auto store = MakeStore();
    SaveStore::Save("chapter", 1, "S");
    ASSERT_TRUE(store->Flush());
    const std::string first = dir.Read("S");
    // The inner folder keeps each blocker from being empty, so a plain removal fails, and a file
    // cannot be renamed over a folder.
    for (const char* blocker : {"S.tmp", "S.bak", "S.bak.tmp"}) {
        std::filesystem::create_directories(dir / (std::string(blocker) + "/inside"));
    }
    platform::Debug::Capture log;
    SaveStore::Save("chapter", 2, "S");
    ASSERT_TRUE(store->Flush());
    EXPECT_EQ(dir.Read("S.bak"), first);
    for (const char* blocker : {"S.tmp", "S.bak", "S.bak.tmp"}) {
        EXPECT_EQ(dir.Files(std::string(blocker) + ".corrupt-").size(), 1u) << blocker;
    }
    EXPECT_EQ(std::get<int>(*SaveFileStore(dir.path()).Find("S", "chapter")), 2);
}

TEST_F(DurabilityTest, ReplacingAFileKeepsItsPermissionBits) {
    auto store = MakeStore();
    SaveStore::Save("chapter", 1, "S");
    ASSERT_TRUE(store->Flush());
    // The new version is a different file put in place by a rename, so it has these bits only if
    // the store carries them over.
    ASSERT_EQ(chmod((dir / "S").c_str(), 0600), 0);
    SaveStore::Save("chapter", 2, "S");
    ASSERT_TRUE(store->Flush());
    struct stat st {};
    ASSERT_EQ(stat((dir / "S").c_str(), &st), 0);
    // The mask drops the bits for the file type and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DurabilityTest, ACreatedSaveFolderIsMadeDurableInItsParent) {
    const std::string folder = dir / "a/b";
    SaveFileStore store(folder, std::make_unique<FaultyFileSystem>(faults));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // A new folder's entry lives in its parent: syncing dir secures a, and syncing dir/a secures
    // b.
    EXPECT_EQ(faults->syncedFolders, (std::vector<std::string>{dir.path(), dir / "a"}));
}

// The child saves generation after generation until it is killed at a random moment; the file
// must then hold one whole generation, never a mix and never nothing.
TEST_F(DurabilityTest, KillingTheProcessMidSaveNeverLosesTheFile) {
    constexpr int kKeys = 8;
    constexpr int kKills = 200;
    {
        // Generation 0 gives the first child a file to read, and makes a missing file an error
        // from the first kill on.
        SaveFileStore seed(dir.path());
        for (int k = 0; k < kKeys; ++k) seed.Store("Run.es3", Key(k), 0);
        seed.Store("Run.es3", "tag", std::string("generation 0"));
        ASSERT_TRUE(seed.Flush());
    }
    // Kills land anywhere in the child's first three flushes, however fast this disk is.
    const auto flushMicros = [this] {
        SaveFileStore probe(dir.path());
        std::vector<int64_t> times;
        for (int i = 0; i < 5; ++i) {
            // The value changes with each round, so every flush has something to write. A separate
            // file keeps the probe away from Run.es3.
            for (int k = 0; k < kKeys; ++k) probe.Store("Probe.es3", Key(k), i);
            const auto start = std::chrono::steady_clock::now();
            probe.Flush();
            times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
        }
        std::sort(times.begin(), times.end());
        // The median of five, so one unusually slow or fast flush does not skew the delays.
        return times[2];
    }();
    std::mt19937 rng(12345);
    // With a median of 400 microseconds, kills fall between 0 and 1200 after the signal from the
    // child.
    std::uniform_int_distribution<int64_t> delayMicros(0, 3 * flushMicros);
    int lastGeneration = 0;
    int advanced = 0;
    // The counter hides the system call of the same name, which is why that is called as ::kill
    // below.
    for (int kill = 0; kill < kKills; ++kill) {
        // Every other kill waits for a finished save first, so later saves are cut too however
        // slow this machine is at the moment.
        const bool afterASave = kill % 2 == 1;
        // `ready` tells the parent that the child is about to save, `saved` that its first flush
        // has returned.
        int ready[2];
        int saved[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SaveFileStore store(dir.path());
            // Continues from the generation on disk, so the numbers keep rising from one child to
            // the next.
            int generation = std::get<int>(*store.Find("Run.es3", "k0"));
            // Tell the parent the loop starts, so its random delay lands inside the loop.
            if (write(ready[1], "r", 1) != 1) _exit(1);
            // The loop has no end of its own; the child saves until it is killed.
            for (bool first = true;; first = false) {
                ++generation;
                for (int k = 0; k < kKeys; ++k) {
                    store.Store("Run.es3", Key(k), generation);
                }
                store.Store("Run.es3", "tag", "generation " + std::to_string(generation));
                store.Flush();
                if (first && write(saved[1], "s", 1) != 1) _exit(1);
            }
        }
        // With its own write ends closed, the parent's read returns 0 if the child dies early, and
        // the test fails instead of waiting forever.
        close(ready[1]);
        close(saved[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        if (afterASave) {
            // This byte means that one flush is complete, so the file must hold a newer generation
            // whatever the kill interrupts.
            ASSERT_EQ(read(saved[0], &byte, 1), 1);
        }
        usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        close(saved[0]);
        // A child that gave up through _exit(1) did not die from the signal and fails here.
        ASSERT_TRUE(WIFSIGNALED(status));

        platform::Debug::Capture log;
        SaveFileStore reader(dir.path());
        const auto first = reader.Find("Run.es3", "k0");
        ASSERT_TRUE(first.has_value()) << "kill " << kill << " lost the file";
        const int generation = std::get<int>(*first);
        // All eight keys and the tag were stored together, so a single differing value would mean
        // a mix of two saves.
        for (int k = 1; k < kKeys; ++k) {
            ASSERT_EQ(std::get<int>(*reader.Find("Run.es3", Key(k))), generation);
        }
        ASSERT_EQ(std::get<std::string>(*reader.Find("Run.es3", "tag")),
                  "generation " + std::to_string(generation));
        // Equal is allowed, because a kill can land before the first flush has replaced the file.
        // Going backwards would mean a lost save.
        ASSERT_GE(generation, lastGeneration);
        if (afterASave) {
            ASSERT_GT(generation, lastGeneration) << "kill " << kill;
        }
        // The odd kills, 100 of the 200, each add one here; the even ones do so when they happen
        // to land late enough.
        if (generation > lastGeneration) ++advanced;
        ASSERT_FALSE(log.Contains("damaged")) << "kill " << kill;
        lastGeneration = generation;
    }
    RecordProperty("killsAfterASave", advanced);
    RecordProperty("flushMicros", static_cast<int>(flushMicros));
    // At least the kills that waited for a save came after one; the others landed anywhere.
    EXPECT_GE(advanced, kKills / 2) << "flush takes " << flushMicros << " us";
}

}  // namespace
