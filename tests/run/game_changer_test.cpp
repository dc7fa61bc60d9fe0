/*
 * Tests the arena controller: resizing the battle area, passing camera zooms on, ending a wave and
 * switching on spikes. SetBattleBounds changes the described size, the corners and the ground at
 * once, while the walls slide towards the new lines at wallMoveSpeed in game time, so the two can
 * disagree for a while. The tests therefore check the description straight after the call and the
 * walls after stepping time. Ending a wave goes through the enemy register first and the sequencer
 * second.
 */
#include "run/GameChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "presentation/CamController.h"
#include "run/EnemyManager.h"
#include "run/TestSequencer.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"

namespace {

using namespace platform;
using soul::CamController;
using soul::EventController;
using soul::GameChanger;
using soul::test::SceneFixture;

/// An arena whose walls the scene placed at `startW` x `startH`.
struct Arena {
    SceneFixture fx;
    GameChanger* gc = nullptr;
    CamController* cam = nullptr;
    BoxCollider2D* ground = nullptr;

    // The frame time can be chosen because the slide test needs arrivals to fall on whole frames.
    explicit Arena(float startW = 40, float startH = 30, float frameTime = 1.0f / 60.0f)
        : fx(1, frameTime) {
        fx.Build([&](Scene& s) {
            cam = &s.CreateObject("rig").AddComponent<CamController>();
            GameObject& g = s.CreateObject("ground");
            ground = &g.AddComponent<BoxCollider2D>();
            ground->SetIsTrigger(true);
            gc = &s.CreateObject("arena").AddComponent<GameChanger>();
            soul::test::PlaceTestWalls(s, *gc, startW, startH);
            gc->battleGround = ground;
            // In units per game second; the travel times and distances expected below are worked
            // out from this 10.
            gc->wallMoveSpeed = 10;
        });
    }

    // Drops the z coordinate, which the size test checks on the wall itself.
    vec2 top() const { return vec2(gc->topWall->position()); }
    vec2 bot() const { return vec2(gc->botWall->position()); }
    vec2 right() const { return vec2(gc->rightWall->position()); }
    vec2 left() const { return vec2(gc->leftWall->position()); }
};

TEST(GameChangerTest, CreationLeavesTheWallsWhereTheScenePutThemButDescribes21By12) {
    Arena a(40, 30);
    a.fx.Step(2.0f);
    // Half of 30 and half of 40: the walls keep the scene's places although the arena describes 21
    // x 12, and two seconds of play don't move them. They start sliding once a size is asked for.
    EXPECT_EQ(a.top(), vec2(0, 15));
    EXPECT_EQ(a.bot(), vec2(0, -15));
    EXPECT_EQ(a.right(), vec2(20, 0));
    EXPECT_EQ(a.left(), vec2(-20, 0));
    EXPECT_FLOAT_EQ(a.gc->width, 21);
    EXPECT_FLOAT_EQ(a.gc->height, 12);
    EXPECT_EQ(a.gc->topLeft, vec2(-10.5f, 6));
    EXPECT_EQ(a.gc->botRight, vec2(10.5f, -6));
    EXPECT_EQ(a.ground->size(), vec2(21, 12));
    EXPECT_EQ(GameChanger::instance.get(), a.gc);
    EXPECT_EQ(a.gc->camCont.get(), a.cam);
}

TEST(GameChangerTest, SecondSizeInOneFrameWinsAndWallsHeadStraightForIt) {
    Arena a(40, 30);
    a.gc->SetBattleBounds(60, 50);
    a.gc->SetBattleBounds(30, 12);
    EXPECT_FLOAT_EQ(a.gc->width, 30);
    EXPECT_FLOAT_EQ(a.gc->height, 12);
    EXPECT_EQ(a.gc->topRight, vec2(15, 6));
    EXPECT_EQ(a.ground->size(), vec2(30, 12));
    a.fx.Frames(1);
    // Inward at once: the 60 x 50 request left no trace.
    EXPECT_NEAR(a.top().y, 15 - 10.0f / 60, 1e-4f);
    EXPECT_NEAR(a.right().x, 20 - 10.0f / 60, 1e-4f);
}

TEST(GameChangerTest, SlideFrom40By30To30By12TakesTopWallNineTenthsSideWallsHalfASecond) {
    // At 0.05 seconds a frame, a wall moves 0.5 units each time: the top one needs 18 frames for
    // its 9 units, the side ones 10 frames for their 5.
    Arena a(40, 30, 0.05f);
    a.gc->SetBattleBounds(30, 12);
    // Top and bottom walls cover 9 units, side walls 5, at 10 units per second.
    for (int frame = 1; frame <= 20; ++frame) {
        a.fx.Frames(1);
        const float t = frame * 0.05f;
        // The small margin absorbs rounding in frame * 0.05, so the frame of arrival itself is
        // tested as arrived. The loop runs on to frame 20 to show that the walls don't overshoot.
        if (t < 0.9f - 1e-4f) {
            EXPECT_GT(a.top().y, 6.0f + 1e-3f) << t;
        } else {
            EXPECT_NEAR(a.top().y, 6.0f, 1e-4f) << t;
        }
        if (t < 0.5f - 1e-4f) {
            EXPECT_GT(a.right().x, 15.0f + 1e-3f) << t;
        } else {
            EXPECT_NEAR(a.right().x, 15.0f, 1e-4f) << t;
        }
        // Centred on the origin all the way.
        EXPECT_FLOAT_EQ(a.top().y, -a.bot().y);
        // Opposite walls must mirror each other on each frame, not just at the end, or the arena
        // would drift off centre during the slide.
        EXPECT_FLOAT_EQ(a.right().x, -a.left().x);
        EXPECT_EQ(a.top().x, 0.0f);
        EXPECT_EQ(a.right().y, 0.0f);
    }
    EXPECT_NEAR(a.top().y, 6, 1e-5f);
    EXPECT_NEAR(a.right().x, 15, 1e-5f);
}

TEST(GameChangerTest, WallsHoldStillWhileGameTimeIsStoppedAndCrawlInSlowMotion) {
    Arena a(40, 30);
    a.gc->SetBattleBounds(30, 12);
    Time::timeScale = 0.0f;
    a.fx.Step(1.0f);
    EXPECT_EQ(a.top(), vec2(0, 15));
    EXPECT_EQ(a.right(), vec2(20, 0));
    Time::timeScale = 0.5f;
    a.fx.Step(0.5f);
    // Half a real second at half speed is 0.25 game seconds, so the wall covers 2.5 of its 9
    // units.
    EXPECT_NEAR(a.top().y, 15 - 2.5f, 1e-3f);
}

TEST(GameChangerTest, EverySizeEndsCentredWithWallsOnItsInnerLines) {
    Arena a(21, 12);
    // One arena goes through the whole list, so each slide starts from the size before it; the
    // list both grows and shrinks each side.
    const std::vector<vec2> sizes = {{30, 12}, {30, 20}, {40, 30}, {42, 24}, {60, 50},
                                     {60, 40}, {35, 20}, {40, 40}, {50, 24}, {21, 12}};
    for (vec2 size : sizes) {
        a.gc->SetBattleBounds(size.x, size.y);
        // The longest trip is 13 units, from height 24 to 50, which takes 1.3 seconds; four leave
        // plenty of room. The checks that follow are exact, so the walls have to land on their
        // lines and not merely come near.
        a.fx.Step(4.0f);
        const std::string label = std::to_string(size.x) + " x " + std::to_string(size.y);
        EXPECT_EQ(a.top(), vec2(0, size.y / 2)) << label;
        EXPECT_EQ(a.bot(), vec2(0, -size.y / 2)) << label;
        EXPECT_EQ(a.right(), vec2(size.x / 2, 0)) << label;
        EXPECT_EQ(a.left(), vec2(-size.x / 2, 0)) << label;
        EXPECT_EQ(a.gc->topLeft, vec2(-size.x / 2, size.y / 2)) << label;
        EXPECT_EQ(a.gc->botLeft, vec2(-size.x / 2, -size.y / 2)) << label;
        EXPECT_EQ(a.gc->botRight, vec2(size.x / 2, -size.y / 2)) << label;
        EXPECT_EQ(a.gc->topRight, vec2(size.x / 2, size.y / 2)) << label;
        EXPECT_EQ(a.gc->topWall->position().z, 0.0f);
    }
}

TEST(GameChangerTest, SetCamSizeLeavesTheRestingSizeAlone) {
    Arena a;
    // Differs from the 12 asked for below, so a call that overwrote the resting size would be
    // noticed.
    a.cam->defaultCamSize = 7;
    a.gc->SetCamSize(12, 3);
    EXPECT_FLOAT_EQ(a.cam->targetCamSize, 12);
    EXPECT_FLOAT_EQ(a.cam->zoomSpeed, 3);
    EXPECT_FLOAT_EQ(a.cam->defaultCamSize, 7);
}

/// Notes how many waves the sequencer had started when the wave's end killed it.
class Straggler : public soul::BaseEnemy {
  public:
    // Stays at -1 while the enemy lives, so a 0 later proves both that it died and that no wave
    // had started by then.
    int wavesAtDeath = -1;
    void OnDeath() override {
        wavesAtDeath = EventController::instance->waveNumber;
        BaseEnemy::OnDeath();
    }
};

TEST(GameChangerTest, NextWaveKillsTheWaveThenStartsTheNextOne) {
    {
        Arena a;
        a.gc->NextWave();  // no register and no sequencer: nothing to do, no fault
    }
    SceneFixture fx;
    GameChanger* gc = nullptr;
    EventController* ec = nullptr;
    Straggler* first = nullptr;
    Straggler* second = nullptr;
    fx.Build([&](Scene& s) {
        gc = &s.CreateObject("arena").AddComponent<GameChanger>();
        s.CreateObject("register").AddComponent<soul::EnemyManager>();
        ec = &soul::test::AddTestSequencer(s);
        first = &s.CreateObject("first").AddComponent<Straggler>();
        second = &s.CreateObject("second").AddComponent<Straggler>();
    });
    fx.Frames(1);
    gc->NextWave();
    // 0 means that both enemies died before the sequencer moved on. In the other order they would
    // have seen wave 1, and the kill could have hit enemies of the new wave.
    EXPECT_EQ(first->wavesAtDeath, 0);
    EXPECT_EQ(second->wavesAtDeath, 0);
    EXPECT_EQ(ec->waveNumber, 1);
}

TEST(GameChangerTest, ActivateSpikesSwitchesOnEverySpikeStillThere) {
    Arena a;
    GameObject& s1 = a.fx.Create("spike1");
    GameObject& s2 = a.fx.Create("spike2");
    GameObject& gone = a.fx.Create("spike3");
    for (GameObject* s : {&s1, &s2, &gone}) {
        s->SetActive(false);
        a.gc->Spikes.push_back(s);
    }
    // The test leaves the entry in Spikes, so ActivateSpikes has to pass over an object that is
    // gone and still reach the others.
    Destroy(gone);
    // Lets the destruction take effect before the spikes are switched on.
    a.fx.Frames(1);
    a.gc->ActivateSpikes();
    EXPECT_TRUE(s1.activeSelf());
    EXPECT_TRUE(s2.activeSelf());
}

}  // namespace
