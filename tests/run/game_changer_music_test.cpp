/*
 * Checks when the arena switches the music between its quiet and intense mixes. Each frame the
 * arena looks at the danger summed by the enemy register and at the ship's own danger flag; either
 * can bring in the intense mix, and a counter in real time then holds it before the quiet one
 * returns. Tests turn these inputs by hand and read the result from the music manager's metal
 * track, unless the override is set, which leaves the music to someone else.
 */
#include <gtest/gtest.h>

#include "enemies/BaseEnemy.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "presentation/MusicManager.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "support/SceneFixture.h"
#include "support/TestShip.h"

namespace {

using namespace platform;
using soul::BaseEnemy;
using soul::GameChanger;
using soul::MusicManager;
using soul::ShipMain;
using soul::test::SceneFixture;

/// An arena with its music, the ship, and one enemy in view whose danger a test sets.
struct MusicArena {
    SceneFixture fx;
    GameChanger* gc = nullptr;
    MusicManager* music = nullptr;
    ShipMain* ship = nullptr;
    BaseEnemy* threat = nullptr;

    MusicArena() {
        fx.Build([&](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.transform().SetPosition(vec3(0, 0, -10));
            cam.AddComponent<Camera>().orthographicSize = 6.0f;
            // Made before the arena, so the danger it reads is this frame's.
            s.CreateObject("Register").AddComponent<soul::EnemyManager>();
            ship = &soul::test::AddTestShip(s);
            music = &s.CreateObject("music").AddComponent<MusicManager>();
            gc = &s.CreateObject("arena").AddComponent<GameChanger>();
            gc->mQ = {0.9f, 0.7f, 0.0f, 0.1f};
            gc->mI = {1.0f, 0.8f, 1.0f, 0.5f};
            GameObject& enemy = s.CreateObject("threat");
            enemy.transform().SetPosition(vec3(2, 1, 0));
            auto& rend = enemy.AddComponent<SpriteRenderer>();
            rend.sprite = &SpriteFactory::Circle(0.5f);
            threat = &enemy.AddComponent<BaseEnemy>();
            threat->myRend = &rend;
            // No danger to begin with, so the first frames stay quiet until a test raises it.
            threat->dangerFactor = 0.0f;
        });
    }
    // Volume and fade are checked together, so a switch that changed only one of them counts as
    // neither mix. Exact comparison works because the values are assigned and not calculated.
    bool Intense() const {
        return music->metalTrackVolume == 1.0f && music->metalTrackFade == 1.0f;
    }
    bool Quiet() const { return music->metalTrackVolume == 0.0f && music->metalTrackFade == 0.2f; }
};

TEST(GameChangerMusicTest, TheQuietMixIsSetOnTheFirstFrame) {
    MusicArena a;
    a.fx.Frames(1);
    EXPECT_TRUE(a.Quiet());
    // The first and last of the four quiet volumes set in MusicArena, so a mix-up in their order
    // would show.
    EXPECT_FLOAT_EQ(a.music->bassTrackVolume, 0.9f);
    EXPECT_FLOAT_EQ(a.music->choirTrackVolume, 0.1f);
}

TEST(GameChangerMusicTest, OneDangerousFrameHoldsTheIntenseMixForThreeRealSeconds) {
    MusicArena a;
    a.fx.Frames(1);
    a.threat->dangerFactor = 5.5f;
    a.fx.Frames(1);
    EXPECT_TRUE(a.Intense());
    // Danger above 5 puts the counter back to zero, so the hold is measured from the last
    // dangerous frame and not the first.
    EXPECT_FLOAT_EQ(a.gc->resetMusicCounter, 0.0f);
    a.threat->dangerFactor = 5.0f;  // not above 5
    Time::timeScale = 0.0f;         // the counter runs on real time
    // At 2.9 seconds the hold is still on; the next 0.2 makes 3.1, past the limit of three.
    a.fx.Step(2.9f);
    EXPECT_TRUE(a.Intense());
    a.fx.Step(0.2f);
    EXPECT_TRUE(a.Quiet());
}

TEST(GameChangerMusicTest, TheShipInDangerAndTheOverride) {
    MusicArena a;
    a.ship->inDanger = true;  // stunned or gripped
    a.fx.Frames(1);
    EXPECT_TRUE(a.Intense());
    a.ship->inDanger = false;
    a.gc->overrideMusicSwitcher = true;  // a boss owns the music
    a.music->SetTrackVolumes(0, 0, 0, 0);
    // Longer than the three-second hold, so a switcher that was still at work would have put the
    // bass back to 0.9 by now.
    a.fx.Step(4.0f);
    EXPECT_FLOAT_EQ(a.music->bassTrackVolume, 0.0f);
    EXPECT_FLOAT_EQ(a.gc->resetMusicCounter, 0.0f);
}

}  // namespace
