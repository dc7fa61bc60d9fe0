#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ship/ShipTestScene.h"

namespace {

using namespace platform;
using soul::HUD_Manager;
using soul::ShipMain;
using soul::test::ShipScene;
using soul::test::TestGun;

// A null pool entry counts as 0, because the test for null comes before activeSelf is called.
int ActiveCopies(const soul::GenericPool& pool) {
    int n = 0;
    for (const auto& copy : pool.poolList) n += copy && copy->activeSelf() ? 1 : 0;
    return n;
}

TEST(BaseWeaponTest, TurnsTowardTheTouchInEveryQuadrantAndAcrossTheSeam) {
    ShipScene t;
    // The ship stands off the origin, so a direction measured from the world's centre instead of
    // from the ship would fail.
    t.ship->transform().SetPosition(vec3(2, -1, 0));
    // One offset for each quadrant, then two almost due left, just above and just below the axis,
    // where an angle jumps between 180 and -180 degrees. Straight down and nearly straight up
    // close the list.
    const std::vector<vec2> offsets{{3, 4},      {-3, 4},      {-3, -4}, {3, -4},
                                    {-5, 0.01f}, {-5, -0.01f}, {0, -2},  {0.01f, 7}};
    TestGun& gun = t.Gun("gunA");
    for (vec2 d : offsets) {
        SCOPED_TRACE(testing::Message() << d.x << ", " << d.y);
        gun.rotateToMouse(vec3(vec2(2, -1) + d, 5.0f));  // depth is not used
        const vec2 up(t.ship->transform().up());
        // For the offset (3, 4) the length is 5, so up must be (0.6, 0.8).
        EXPECT_NEAR(up.x, glm::normalize(d).x, 1e-4f);
        EXPECT_NEAR(up.y, glm::normalize(d).y, 1e-4f);
        gun.SetVelocity(6.0f);
        // The speed is laid along the new heading: 6 along (0.6, 0.8) is a velocity of (3.6, 4.8).
        EXPECT_NEAR(glm::length(t.ship->myRB->velocity() - glm::normalize(d) * 6.0f), 0.0f, 1e-3f);
    }
}

TEST(BaseWeaponTest, EmptyMagazineDryFiresWithItsSoundAndNoBullet) {
    ShipScene t({.equipped = {{"dry", 0}}});
    t.fx.Frames(1);  // first run: a full magazine
    TestGun& gun = t.Gun("dry");
    ASSERT_EQ(gun.ammo, 3);
    EXPECT_EQ(gun.maxAmmo, 3);
    EXPECT_EQ(t.ammoText->text, "3");
    // Three taps use up the magazine exactly. The last good shot must not play the dry sound,
    // which belongs to the tap after it.
    for (int i = 0; i < 3; ++i) gun.OnClick(vec3(0, 5, 0));
    EXPECT_EQ(gun.goodClicks, 3);
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_EQ(ActiveCopies(*t.bullets), 3);
    EXPECT_FALSE(t.Playing("dryfire"));

    // This tap aims left while the earlier ones aimed up, so the turn can be seen even though
    // nothing is fired.
    gun.OnClick(vec3(-5, 0, 0));
    EXPECT_EQ(gun.goodClicks, 3);
    EXPECT_EQ(ActiveCopies(*t.bullets), 3);
    EXPECT_TRUE(t.Playing("dryfire"));
    EXPECT_NEAR(t.ship->transform().up().x, -1.0f, 1e-4f);  // still turns to the tap

    t.ship->RefillWeapons(0.5f);  // half of 3 is 1.5: rounds to 2
    EXPECT_EQ(gun.ammo, 2);
    EXPECT_EQ(t.ammoText->text, "2");
    // A refill beyond the magazine stops at maxAmmo: 2 plus five magazines still gives 3.
    t.ship->RefillWeapons(5.0f);
    EXPECT_EQ(gun.ammo, 3);
}

TEST(BaseWeaponTest, ShotLeavesTheMuzzleTurnedByItsOffset) {
    ShipScene t;
    // Turned by 90 degrees the ship's up axis points along -x, so a muzzle ahead of the ship has a
    // negative x. The shot's own angle is 90 + 30 = 120.
    t.ship->transform().SetEulerZ(90.0f);
    t.Gun("gunA").Shoot(30.0f);
    GameObject* shot = nullptr;
    for (const auto& copy : t.bullets->poolList)
        if (copy->activeSelf()) shot = copy.get();
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->transform().position().x, -0.7f, 1e-4f);
    EXPECT_NEAR(shot->transform().eulerZ(), 120.0f, 1e-3f);
}

TEST(BaseWeaponTest, LevelStatsAreReadAgainEachTimeTheWeaponIsSwitchedOn) {
    ShipScene t({.equipped = {{"gunA", 0}, {"gunB", 1}}});
    TestGun& a = t.Gun("gunA");
    ASSERT_FLOAT_EQ(a.myStats->damage, 2.0f);  // level 1
    t.ship->SwitchWeapons("gunB");
    // The level changes while gunA is switched off. Running frames must not refresh its stats;
    // only the switch back to it does, and then damage goes from 2 to 3.
    t.stats->weaponsDict["gunA"].level = 2;
    t.fx.Frames(2);
    EXPECT_FLOAT_EQ(a.myStats->damage, 2.0f);
    t.ship->SwitchWeapons("gunA");
    EXPECT_FLOAT_EQ(a.myStats->damage, 3.0f);
    EXPECT_EQ(a.weaponSprite, t.stats->weaponsDict["gunA"].weaponSprite);
}

TEST(StunnedWeaponTest, ReturnsControlAfterItsDelayAndNotBeforeEvenWithTimeStopped) {
    ShipScene t;
    t.ship->Stun(vec2(0, -3), 1.0f, 5.0f, 0.0f);
    EXPECT_FALSE(t.ship->myRB->freezeRotation());  // spins from the blow
    // The same number, 50, starts and ends this override. The five seconds stepped while time
    // stands still must not use up the one second of stun.
    t.tm->StartTimeOverride(0.0f, 50);
    t.fx.Step(5.0f);
    EXPECT_EQ(t.Active(), "stunned");
    t.tm->EndTimeOverride(50);
    // The two steps close in on the delay from both sides: at 0.9 seconds the stun still holds, at
    // 1.1 it is over.
    t.fx.Step(0.9f);
    EXPECT_EQ(t.Active(), "stunned");
    t.fx.Step(0.2f);
    EXPECT_EQ(t.Active(), "gunA");
    EXPECT_TRUE(t.ship->myRB->freezeRotation());
    EXPECT_FALSE(t.ship->inDanger);
}

TEST(StunnedWeaponTest, TapsSteerFasterEachTimeAndOnlySpeedUpTheShip) {
    ShipScene t;  // escape upgrade level 0: the stunned ship gains 2 a tap
    t.ship->Stun(vec2(0, -3), 5.0f, 0.0f, 0.0f);
    for (int i = 0; i < 3; ++i) t.stunned->OnClick(vec3(4, 0, 0));
    EXPECT_FLOAT_EQ(t.stunned->steeringSpeed(), 7.0f);
    EXPECT_NEAR(t.ship->myRB->velocity().x, 7.0f, 1e-4f);
    t.ship->myRB->SetVelocity(vec2(0, 20));
    t.stunned->OnClick(vec3(-4, 0, 0));
    EXPECT_FLOAT_EQ(t.stunned->steeringSpeed(), 9.0f);
    EXPECT_NEAR(t.ship->myRB->velocity().y, 20.0f, 1e-4f);  // already faster: left alone
    EXPECT_EQ(Time::timeScale, 1.0f);                       // a stun does not slow the game
    EXPECT_EQ(t.tm->targetTimeScale, 0.8f);
}

TEST(EscapeWeaponTest, PullsAndDragOverGripStrengthAndEscapeLevel) {
    struct Case {
        int escapeLevel;
        bool escapist;
        float grip;
        float pull;  // escapeForce after each tap
    };
    const std::vector<Case> cases{
        {0, false, 1.0f, 3.0f},
        {1, false, 1.0f, 4.0f},
        {2, false, 4.0f, 5.0f},
        {0, true, 2.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.escapeLevel << " grip " << c.grip);
        ShipScene t({.arcade = c.escapist},
                    [&](soul::StatsHolder& s) { s.upgradeDict["escape"].level = c.escapeLevel; });
        if (c.escapist) t.Enable("escapist");
        auto& g = t.Gripper(vec2(0, 1), c.grip, 0.0f, false);
        t.fx.Frames(1);
        t.ship->setGrip(g.gameObject());
        for (int tap = 1; tap <= 5; ++tap) {
            t.escape->OnClick(vec3(10, 0, 0));
            EXPECT_FLOAT_EQ(t.escape->escapeForce, c.pull * tap);
            EXPECT_NEAR(t.ship->myRB->velocity().x, c.pull * tap, 1e-3f);
        }
        // Held away from the catch point, the ship is dragged back at grip x 2 + 6 per second.
        t.ship->myRB->SetVelocity(vec2(0));
        t.fx.Step(0.3f);  // the freeze frame ends
        t.ship->transform().SetPosition(vec3(20, 0, 0));
        const float before = Time::time;
        t.fx.Frames(10);
        const float moved = 20.0f - t.ship->transform().position().x;
        EXPECT_NEAR(moved, (c.grip * 2 + 6) * (Time::time - before), 0.05f * moved);
        EXPECT_NEAR(Time::timeScale, 0.3f, 1e-6f);
        g.grip = 0.0f;
        t.fx.Frames(2);
        EXPECT_EQ(t.Active(), "gunA");
        EXPECT_FALSE(t.ship->gripped);
    }
}

// Every pair of grip and level plays one whole escape. The counts are compared with each other and
// not with fixed numbers, so only their order is pinned down.
TEST(EscapeWeaponTest, TapsNeededToBreakFreeRiseWithGripAndFallWithTheUpgrade) {
    // A gripper that lets go once the ship is farther away than its range.
    auto tapsToEscape = [](float grip, int escapeLevel) {
        ShipScene t({}, [&](soul::StatsHolder& s) { s.upgradeDict["escape"].level = escapeLevel; });
        auto& g = t.Gripper(vec2(0, 0.6f), grip, 0.0f, true);
        t.fx.Frames(1);
        t.ship->setGrip(g.gameObject());
        t.fx.Step(0.3f);
        int taps = 0;
        // The limit of 100 ends the loop if the ship cannot get away; the check for fewer than 100
        // taps then reports it.
        while (t.Active() == "escape" && taps < 100) {
            t.escape->OnClick(vec3(0, -10, 0));
            ++taps;
            t.fx.Step(0.25f);
            if (glm::length(vec2(t.ship->transform().position()) - vec2(0, 0.6f)) > 2.0f)
                g.grip = 0.0f;
            // These frames let the escape weapon act on a dropped grip before the loop looks at
            // the active weapon again.
            t.fx.Frames(2);
        }
        return taps;
    };
    const std::vector<float> grips{0.5f, 2.0f, 6.0f};
    std::vector<std::vector<int>> taps(3);
    for (int level = 0; level < 3; ++level) {
        for (float grip : grips) taps[level].push_back(tapsToEscape(grip, level));
    }
    // Taps are whole numbers, so neighbouring grips or levels may tie. Only the far ends of the
    // table are compared strictly, after the loops.
    for (int level = 0; level < 3; ++level) {
        for (size_t g = 0; g < grips.size(); ++g) {
            SCOPED_TRACE(testing::Message() << "level " << level << " grip " << grips[g]);
            EXPECT_LT(taps[level][g], 100);
            if (g > 0) {
                EXPECT_GE(taps[level][g], taps[level][g - 1]);
            }
            if (level > 0) {
                EXPECT_LE(taps[level][g], taps[level - 1][g]);
            }
        }
    }
    EXPECT_GT(taps[0][2], taps[0][0]);  // a strong grip takes more taps than a weak one
    EXPECT_LT(taps[2][2], taps[0][2]);  // the upgrade pays off against it
}

TEST(EscapeWeaponTest, VolatileBlastFreesTheShipAtOnce) {
    ShipScene t({.arcade = true});
    t.Enable("volatile");
    auto& g = t.Gripper(vec2(0, 1), 1.0f, 0.0f, true);
    t.fx.Frames(1);
    int blasts = 0;
    for (int i = 0; i < 30; ++i) {
        t.ship->setGrip(g.gameObject());
        // The pool is read straight after setGrip, with no frame between, so the draw and the
        // release must both happen inside that call.
        const bool blast = ActiveCopies(*t.blasts) == 1;
        if (blast) {
            ++blasts;
            // The blast frees the ship: the ordinary weapon is back, alone and switched on.
            EXPECT_EQ(t.Active(), "gunA");
            EXPECT_FALSE(t.ship->gripped);
            for (const auto& w : t.ship->weaponsList)
                EXPECT_EQ(w->enabled(), w == t.ship->activeWeapon) << w->myName;
            // Blasts are switched off again so that a count of 1 on the next round means a new
            // blast.
            for (const auto& copy : t.blasts->poolList) copy->SetActive(false);
        } else {
            EXPECT_EQ(t.Active(), "escape");
            t.ship->SwitchWeapons("gunA");
        }
        t.fx.Frames(1);
    }
    // With even, independent odds 30 draws average 15. The limits accept 6 to 24, which such draws
    // miss about 3 times in 10,000.
    EXPECT_GT(blasts, 5);  // about half the draws
    EXPECT_LT(blasts, 25);
}

TEST(WeaponSelectionTest, SlowMotionEndsWithTheSelectionOrAStunOrAGrip) {
    for (const std::string how : {"close", "stun", "grip"}) {
        SCOPED_TRACE(how);
        ShipScene t;
        t.hud->selecting = true;
        t.hud->StartSelectPause();
        t.fx.Frames(2);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
        EXPECT_FLOAT_EQ(t.tm->targetTimeScale, 0.05f);
        if (how == "close") {
            t.hud->ExitWeaponSelection();
            EXPECT_FALSE(t.hud->selecting);
        } else if (how == "stun") {
            t.ship->Stun(vec2(0, -2), 0.5f, 1.0f, 0.0f);
        } else {
            t.ship->setGrip(t.Gripper(vec2(0, 1), 1.0f, 0.0f, false).gameObject());
        }
        EXPECT_FALSE(t.hud->selectPause);
        t.fx.Step(0.5f);
        // Held, the game runs at the escape's own pace instead.
        EXPECT_FLOAT_EQ(Time::timeScale, how == "grip" ? 0.3f : 1.0f);
    }
}

}  // namespace
