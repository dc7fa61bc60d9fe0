#include <gtest/gtest.h>

#include "presentation/CamController.h"
#include "presentation/MusicManager.h"
#include "run/GameChanger.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::CamController;
using soul::GameChanger;
using soul::MusicManager;
using soul::test::SceneFixture;

struct MusicArena {
    SceneFixture fx;
    GameChanger* gc = nullptr;
    MusicManager* music = nullptr;
    float danger = 0.0f;
    bool shipInDanger = false;

    MusicArena() {
        GameChanger::dangerCounter = [this] { return danger; };
        CamController::shipInDanger = [this] { return shipInDanger; };
        fx.Build([&](Scene& s) {
            music = &s.CreateObject("music").AddComponent<MusicManager>();
            gc = &s.CreateObject("arena").AddComponent<GameChanger>();
            gc->mQ = {0.9f, 0.7f, 0.0f, 0.1f};
            gc->mI = {1.0f, 0.8f, 1.0f, 0.5f};
        });
    }
    ~MusicArena() {
        GameChanger::dangerCounter = nullptr;
        CamController::shipInDanger = nullptr;
    }
    bool Intense() const {
        return music->metalTrackVolume == 1.0f && music->metalTrackFade == 1.0f;
    }
    bool Quiet() const { return music->metalTrackVolume == 0.0f && music->metalTrackFade == 0.2f; }
};

TEST(GameChangerMusicTest, TheQuietMixIsSetOnTheFirstFrame) {
    MusicArena a;
    a.fx.Frames(1);
    EXPECT_TRUE(a.Quiet());
    EXPECT_FLOAT_EQ(a.music->bassTrackVolume, 0.9f);
    EXPECT_FLOAT_EQ(a.music->choirTrackVolume, 0.1f);
}

TEST(GameChangerMusicTest, OneDangerousFrameHoldsTheIntenseMixForThreeRealSeconds) {
    MusicArena a;
    a.fx.Frames(1);
    a.danger = 5.5f;
    a.fx.Frames(1);
    EXPECT_TRUE(a.Intense());
    EXPECT_FLOAT_EQ(a.gc->resetMusicCounter, 0.0f);
    a.danger = 5.0f;         // not above 5
    Time::timeScale = 0.0f;  // the counter runs on real time
    a.fx.Step(2.9f);
    EXPECT_TRUE(a.Intense());
    a.fx.Step(0.2f);
    EXPECT_TRUE(a.Quiet());
    Time::timeScale = 1.0f;
}

TEST(GameChangerMusicTest, TheShipInDangerAndTheOverride) {
    MusicArena a;
    a.shipInDanger = true;
    a.fx.Frames(1);
    EXPECT_TRUE(a.Intense());
    a.shipInDanger = false;
    a.gc->overrideMusicSwitcher = true;  // a boss owns the music
    a.music->SetTrackVolumes(0, 0, 0, 0);
    a.fx.Step(4.0f);
    EXPECT_FLOAT_EQ(a.music->bassTrackVolume, 0.0f);
    EXPECT_FLOAT_EQ(a.gc->resetMusicCounter, 0.0f);
}

}  // namespace
