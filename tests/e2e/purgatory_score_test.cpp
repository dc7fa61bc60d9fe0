#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ExitCode.h"
#include "economy/ScoreBar.h"
#include "platform/core/Core.h"
#include "platform/services/LeaderboardOverlay.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/StartGameServices.h"
#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/DeathManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/GameProcess.h"
#include "support/SceneFixture.h"

// A purgatory run's end as a player meets it: the score screen, its high score, the
// leaderboard, and the run kept beside it so the score can be checked.
namespace soul::test {
namespace {

using namespace platform;
namespace fs = std::filesystem;

vec2 CentreOf(const char* name) {
    GameObject* obj = FindGameObject(name);
    EXPECT_NE(obj, nullptr) << name;
    return obj ? obj->GetComponent<RectTransform>()->GetScreenRect().center() : vec2(0.0f);
}

std::string TextOf(const char* path) {
    GameObject* screen = FindGameObject("ArcadeScreen");
    Transform* t = screen ? screen->transform().Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<Text>()->text : "<no " + std::string(path) + ">";
}

TEST(PurgatoryScoreScreen, ARunsEndCountsItsScoreKeepsTheBestAndOffersTheWaysOn) {
    TempFolder dir;
    SceneFixture fx;
    StartGameContent(fx, dir.path());
    LocalGameServices& services = StartGameServices(fx.engine(), {"PURGATORY"});
    LeaderboardOverlay::Install(services);
    SaveStore::Save("highScore", 30, StatsHolder::kSettingsFile);

    fx.engine().LoadSceneNow("ArcadeMode");
    fx.Step(0.5f);
    ASSERT_TRUE(StatsHolder::instance->Arcade) << "straight in, the scene plays as purgatory";
    EXPECT_TRUE(services.signedIn());
    fx.Tap(CentreOf("GOT IT"));
    fx.Step(3.0f);
    ASSERT_TRUE(ScoreBar::instance) << "the run counts a score";
    ScoreBar::instance->multiplier = 3;
    ScoreBar::instance->AddScore(15);  // the souls of the run, at x3
    ShipMain::instance->InflictDamage(vec2(0.0f), 1.0e6f);

    // The death's fade and the run's reset, then the screen.
    for (int f = 0; f < 60 * 12 && !FindGameObject("ArcadeScreen"); ++f) fx.Frames(1);
    ASSERT_NE(FindGameObject("ArcadeScreen"), nullptr) << "the score screen is up";
    fx.Frames(1);
    EXPECT_EQ(TextOf("Best"), "30");
    EXPECT_EQ(FindGameObject("NewBest"), nullptr);
    fx.Step(1.2f);
    const std::string midway = TextOf("Score");
    EXPECT_NE(midway, "45") << "still counting";
    EXPECT_EQ(FindGameObject("PLAY AGAIN"), nullptr) << "the ways on wait for the count";
    fx.Step(1.0f);
    EXPECT_EQ(TextOf("Score"), "45");
    EXPECT_EQ(TextOf("Best"), "45");
    EXPECT_NE(FindGameObject("NewBest"), nullptr) << "the new high score is celebrated";
    EXPECT_EQ(StatsHolder::instance->highScore, 45);
    EXPECT_EQ(SaveStore::Load("highScore", 0, StatsHolder::kSettingsFile), 45);
    const std::vector<LeaderboardEntry> board = services.Entries("PURGATORY");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].score, 45);

    fx.Tap(CentreOf("LEADERBOARD"));
    fx.Frames(1);
    EXPECT_NE(FindObjectOfType<LeaderboardOverlay>(), nullptr) << "the board is shown";
    fx.Tap(CentreOf("Close"));
    fx.Frames(1);
    EXPECT_EQ(FindObjectOfType<LeaderboardOverlay>(), nullptr);

    DeathManager* before = DeathManager::instance.get();
    fx.Tap(CentreOf("PLAY AGAIN"));
    fx.Frames(1);
    EXPECT_EQ(fx.scene().name(), "ArcadeMode");
    EXPECT_NE(DeathManager::instance.get(), before) << "a fresh run";
    EXPECT_EQ(ScoreBar::instance->score, 0);
    StatsHolder::instance.reset();
}

/// A save folder as earlier runs leave it: the purgatory tutorial seen, a high score of `best`.
void PlayedSaveFolder(const std::string& folder, int best) {
    SceneFixture fx;
    StartSaveStore(fx.engine(), folder);
    SaveStore::Save("highScore", best, StatsHolder::kSettingsFile);
    SaveStore::Save("hudOpacity", 0.65f, StatsHolder::kSettingsFile);
    SaveStore::Save("showTutorial", false, StatsHolder::kArcadeFile);
    ASSERT_TRUE(SaveStore::Flush());
}

std::vector<LeaderboardEntry> BoardIn(const std::string& folder) {
    return LocalGameServices(folder, {"PURGATORY"}).Entries("PURGATORY");
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PurgatoryHighScoreReplay, ARecordedBestIsKeptBesideTheBoardAndReplaysToItsHash) {
    TempFolder dir;
    const std::string played = dir / "played", check = dir / "check";
    constexpr int kStoredBest = 1;
    PlayedSaveFolder(played, kStoredBest);

    // The bot plays until the ship dies and the score screen has counted (it lives a few
    // minutes on this seed).
    const Ran run =
        RunGame(SOUL_GAME_BINARY,
                {"--headless", "--scene", "ArcadeMode", "--seed", "4", "--autoplay", "--seconds",
                 "540", "--save-dir", played, "--record", dir / "whole.replay"},
                dir / "run.log", {}, dir.path());
    ASSERT_EQ(run.code, kExitOk) << run.output;
    const std::vector<LeaderboardEntry> board = BoardIn(played);
    ASSERT_EQ(board.size(), 1u) << "a new best is submitted to PURGATORY\n" << run.output;
    const int64_t score = board[0].score;
    EXPECT_GT(score, kStoredBest);
    const std::string kept = played + "/PURGATORY.replay";
    ASSERT_TRUE(fs::exists(kept)) << "the run behind the best is kept beside the board";
    EXPECT_LT(fs::file_size(kept), fs::file_size(dir / "whole.replay"))
        << "it ends where the score was made, not where the program stopped";

    // Checked in a folder that has never seen a run: the replay brings the saves it started
    // from (here the tutorial already seen), plays to the same state and makes the same score.
    fs::create_directories(check);
    const Ran replay =
        RunGame(SOUL_GAME_BINARY, {"--headless", "--replay", kept, "--save-dir", check, "--hash"},
                dir / "replay.log", {}, dir.path());
    EXPECT_EQ(replay.code, kExitOk) << replay.output;
    EXPECT_NE(replay.output.find("replay: the state hash matches the recorded one"),
              std::string::npos)
        << replay.output;
    const std::vector<LeaderboardEntry> replayed = BoardIn(check);
    ASSERT_EQ(replayed.size(), 1u) << replay.output;
    EXPECT_EQ(replayed[0].score, score);

    // Without --save-dir it plays in a folder of its own: the player's saves stay as they were.
    const std::string boardBefore = Bytes(played + "/Leaderboards.json");
    const std::string statsBefore = Bytes(played + "/Stats.es3");
    const Ran again = RunGame(SOUL_GAME_BINARY, {"--headless", "--replay", kept}, dir / "again.log",
                              {}, dir.path());
    EXPECT_EQ(again.code, kExitOk) << again.output;
    EXPECT_NE(again.output.find("replay: the state hash matches the recorded one"),
              std::string::npos)
        << again.output;
    EXPECT_EQ(Bytes(played + "/Leaderboards.json"), boardBefore);
    EXPECT_EQ(Bytes(played + "/Stats.es3"), statsBefore);
    EXPECT_FALSE(fs::exists(dir / "saves")) << "no save folder made where it was started";
}

}  // namespace
}  // namespace soul::test
