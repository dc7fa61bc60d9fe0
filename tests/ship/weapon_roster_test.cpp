#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ship/BladeScript.h"
#include "ship/Claymore.h"
#include "ship/FlameThrower.h"
#include "ship/GrenadeLauncher.h"
#include "ship/Kamikaze.h"
#include "ship/KamikazeShell.h"
#include "ship/RosterTestScene.h"
#include "ship/ShipFlameThrower.h"
#include "ship/ShipMinigun.h"
#include "ship/ShipShotgun.h"
#include "ship/ShipSniper.h"
#include "ship/ShipStandardGun.h"
#include "ship/ShipWarpGun.h"

namespace {

using namespace platform;
using soul::test::Clear;
using soul::test::Count;
using soul::test::RosterScene;
using soul::test::TakeShots;

/// The bought levels of every weapon in the shipped table (level 0 is not owned).
const std::vector<int> kLevels{1, 2, 3, 4};

float Speed(const RosterScene& r) {
    return glm::length(r.t.ship->myRB->velocity());
}

/// The shot's heading relative to the ship's facing, in degrees.
float Deviation(const GameObject& shot, const RosterScene& r) {
    return DeltaAngle(r.t.ship->transform().eulerZ(), shot.transform().eulerZ());
}

TEST(WeaponRosterTest, StandardGunFiresByItselfAtItsLevelsRateAndCreeps) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("standard", level);
        const float rate = r.stats().rateOfFire;
        Clear(*r.t.bullets);
        const float y0 = r.t.ship->transform().position().y;
        r.t.fx.Step(2.0f);  // nobody touches the screen
        const int shots = Count(*r.t.bullets);
        // A shot is due once the timer is strictly past: each interval is a whole frame count.
        EXPECT_LE(shots, static_cast<int>(2.0f / rate));
        EXPECT_GE(shots, static_cast<int>(2.0f / (rate + r.t.fx.frameTime())) - 1);
        EXPECT_NEAR(r.t.ship->transform().position().y - y0, 5.0f * 2.0f, 0.2f);
        EXPECT_TRUE(r.Playing("Laser"));
    }
    RosterScene off("standard", 1, [](auto& s) { s.rateOfFire = 100.0f; });
    Clear(*off.t.bullets);
    off.t.fx.Step(2.0f);
    EXPECT_EQ(Count(*off.t.bullets), 0);
}

TEST(WeaponRosterTest, StandardGunAtAQuarterSecondFiresFourTimesASecond) {
    RosterScene r("standard", 1, [](auto& s) { s.rateOfFire = 0.25f; });
    r.t.fx.setFrameTime(0.01f);
    Clear(*r.t.bullets);
    r.t.fx.Step(1.0f);
    EXPECT_GE(Count(*r.t.bullets), 3);
    EXPECT_LE(Count(*r.t.bullets), 4);
    Clear(*r.t.bullets);
    // A tap turns and dashes; the fire goes on.
    r.weapon().OnClick(r.t.ship->transform().position() + vec3(8, 0, 0));
    EXPECT_NEAR(r.t.ship->myRB->velocity().x, 15.0f, 1e-3f);
    r.t.fx.Step(1.0f);
    EXPECT_GE(Count(*r.t.bullets), 3);
    EXPECT_LE(Count(*r.t.bullets), 4);
}

TEST(WeaponRosterTest, MinigunRevsUpThenSpraysWithinItsSpreadUntilDry) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("minigun", level);
        r.t.fx.setFrameTime(0.011f);  // no rev-up time of the table is a whole number of frames
        r.t.fx.Frames(1);             // first run: a full magazine
        auto& gun = r.as<soul::ShipMinigun>();
        const auto& st = r.stats();
        ASSERT_EQ(gun.ammo, st.maxAmmo);
        // Spin-up: the first shot comes in the first hold frame past miscOne real seconds.
        const int firstFrame = static_cast<int>(std::floor(st.miscOne / 0.011f)) + 1;
        gun.OnClick(vec3(0, 8, 0));
        Clear(*r.t.bullets);
        int frame = 0;
        while (Count(*r.t.bullets) == 0 && frame < 200) {
            gun.OnHold(vec3(0, 8, 0));
            ++frame;
            r.t.fx.Frames(1);
        }
        EXPECT_EQ(frame, firstFrame);
        // Then one round per rateOfFire of game time, each within the spread.
        r.Hold(1.0f);
        const auto shots = TakeShots(*r.t.bullets);
        EXPECT_NEAR(static_cast<float>(shots.size()), 1.0f / st.rateOfFire + 1.0f,
                    1.0f / st.rateOfFire * 0.25f);
        float widest = 0.0f;
        for (const GameObject* s : shots) {
            EXPECT_LE(std::fabs(Deviation(*s, r)), st.spread + 1e-3f);
            widest = std::max(widest, std::fabs(Deviation(*s, r)));
        }
        EXPECT_GT(widest, st.spread * 0.5f);
        EXPECT_EQ(gun.ammo, st.maxAmmo - static_cast<int>(shots.size()));
        // Held on, it empties the magazine and falls silent.
        r.Hold(st.maxAmmo * st.rateOfFire * 1.5f);
        EXPECT_EQ(gun.ammo, 0);
        gun.OnClickUp(vec3(0, 8, 0));
        EXPECT_FALSE(r.Playing("MiniGun"));
        Clear(*r.t.bullets);
        gun.OnClick(vec3(0, 8, 0));
        EXPECT_TRUE(r.Playing("dryfire"));
        r.Hold(1.0f);
        EXPECT_EQ(Count(*r.t.bullets), 0);
        EXPECT_FALSE(r.Playing("MiniGun"));
    }
}

TEST(WeaponRosterTest, MinigunsFirstHoldFiresSilentlyAndLaterHoldsSpinAndRoar) {
    RosterScene r("minigun", 1);
    r.t.fx.Frames(1);
    r.Press(1.0f);
    EXPECT_GT(Count(*r.t.bullets), 0);
    EXPECT_FALSE(r.Playing("MiniGun"));
    EXPECT_LT(Speed(r), 1.0f);  // it fired, so the release does not dash
    r.weapon().OnClick(vec3(0, 8, 0));
    r.Hold(0.3f);
    EXPECT_TRUE(r.Playing("spin"));
    r.Hold(0.5f);
    EXPECT_TRUE(r.Playing("MiniGun"));
    r.weapon().OnClickUp(vec3(0, 8, 0));
    EXPECT_FALSE(r.Playing("MiniGun"));
    EXPECT_FALSE(r.Playing("spin"));
    // A tap that never fired dashes at 30.
    r.Press(0.1f, vec3(-8, 0, 0));
    EXPECT_NEAR(r.t.ship->myRB->velocity().x, -30.0f, 1e-3f);
}

TEST(WeaponRosterTest, ShotgunFansItsPelletsFiveDegreesApartAndRunsDry) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("shotgun", level);
        r.t.fx.Frames(1);
        const auto& st = r.stats();
        Clear(*r.t.bullets);
        r.weapon().OnClick(vec3(0, 8, 0));
        const auto pellets = TakeShots(*r.t.bullets);
        ASSERT_EQ(static_cast<float>(pellets.size()), st.spread);
        std::vector<float> angles;
        for (const GameObject* p : pellets) angles.push_back(Deviation(*p, r));
        std::sort(angles.begin(), angles.end());
        for (size_t i = 0; i < angles.size(); ++i)
            EXPECT_NEAR(angles[i], -2.5f * st.spread + 5.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(Speed(r), 30.0f, 1e-3f);
        EXPECT_EQ(r.weapon().ammo, st.maxAmmo - 1);
        EXPECT_TRUE(r.Playing("ShotGun"));
        // The last shell, then the dry click: no pellets, only the turn.
        for (int i = 1; i < st.maxAmmo; ++i) r.weapon().OnClick(vec3(0, 8, 0));
        Clear(*r.t.bullets);
        r.weapon().OnClick(vec3(8, 0, 0));
        EXPECT_EQ(Count(*r.t.bullets), 0);
        EXPECT_EQ(r.weapon().ammo, 0);
        EXPECT_TRUE(r.Playing("dryfire"));
        EXPECT_NEAR(r.t.ship->transform().up().x, 1.0f, 1e-4f);
    }
    RosterScene four("shotgun", 1, [](auto& s) { s.spread = 4; });
    four.t.fx.Frames(1);
    Clear(*four.t.bullets);
    four.weapon().OnClick(vec3(0, 8, 0));
    std::vector<float> angles;
    for (const GameObject* p : TakeShots(*four.t.bullets)) angles.push_back(Deviation(*p, four));
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), 4u);
    EXPECT_NEAR(angles[0], -10.0f, 1e-3f);
    EXPECT_NEAR(angles[1], -5.0f, 1e-3f);
    EXPECT_NEAR(angles[2], 0.0f, 1e-3f);
    EXPECT_NEAR(angles[3], 5.0f, 1e-3f);
}

TEST(WeaponRosterTest, SniperAimsInSlowMotionOnFuelAndFiresTheRailOnRelease) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("sniper", level);
        r.t.fx.Frames(1);
        const auto& st = r.stats();
        auto& sniper = r.as<soul::ShipSniper>();
        ASSERT_TRUE(sniper.sights);
        // A quick tap only dashes.
        r.Press(0.1f);
        EXPECT_NEAR(Speed(r), 20.0f, 1e-3f);
        EXPECT_EQ(Count(*r.p.rails), 0);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);

        // Aiming: slow motion after 0.2 s, fuel drawn at miscOne per real second.
        sniper.OnClick(vec3(0, 8, 0));
        EXPECT_TRUE(sniper.sights->activeSelf());
        r.Hold(0.3f);
        EXPECT_TRUE(sniper.isAiming());
        EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
        const float before = r.fuel->fuel();
        r.Hold(0.5f);
        EXPECT_NEAR(before - r.fuel->fuel(), st.miscOne * 0.5f, 0.03f);
        // The gauge runs dry: the aim goes on at full speed.
        r.Hold(r.fuel->fuel() / st.miscOne + 0.1f);
        EXPECT_FLOAT_EQ(r.fuel->fuel(), 0.0f);
        r.t.fx.Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_TRUE(sniper.isAiming());
        sniper.OnClickUp(vec3(0, 8, 0));
        EXPECT_EQ(Count(*r.p.rails), 1);
        EXPECT_EQ(sniper.ammo, st.maxAmmo - 1);
        EXPECT_FALSE(sniper.sights->activeSelf());
        // Recharging again at one unit per real second.
        r.t.fx.Step(0.5f);
        EXPECT_NEAR(r.fuel->fuel(), 0.5f, 0.03f);
    }
}

TEST(WeaponRosterTest, WarpGunTapFiresLongHoldWarpsAndInBetweenOnlySlowsTime) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("warp", level);
        r.t.fx.Frames(1);
        auto& warp = r.as<soul::ShipWarpGun>();
        const int full = r.stats().maxAmmo;
        Clear(*r.t.bullets);
        r.Press(0.1f);
        EXPECT_EQ(Count(*r.t.bullets), 1);
        EXPECT_EQ(warp.ammo, full - 1);
        Clear(*r.t.bullets);

        // Held half a second: time slows while held, the release neither fires nor warps.
        warp.OnClick(vec3(0, 8, 0));
        r.Hold(0.5f);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
        warp.OnClickUp(vec3(0, 8, 0));
        r.t.fx.Frames(1);
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        EXPECT_EQ(Count(*r.t.bullets), 0);
        EXPECT_EQ(warp.ammo, full - 1);
        EXPECT_LT(glm::length(vec2(r.t.ship->transform().position())), 3.0f);

        // Held past a second: the ship warps to the touch, costing ammunition nothing. The
        // warp burns a frame at 60 fuel a second, which empties the base gauge, and the
        // empty gauge ends the slow-down at once though the touch is still held.
        r.t.ship->myRB->SetVelocity(vec2(0.0f));
        warp.OnClick(vec3(6, 4, 0));
        r.Hold(1.0f, vec3(6, 4, 0));
        int frames = 0;
        while (!warp.hasWarped() && frames++ < 10) r.Hold(r.t.fx.frameTime(), vec3(6, 4, 0));
        ASSERT_TRUE(warp.hasWarped());
        EXPECT_NEAR(glm::distance(vec2(r.t.ship->transform().position()), vec2(6, 4)), 0.0f, 0.05f);
        EXPECT_TRUE(r.Playing("WarpGunWarp"));
        EXPECT_NEAR(r.fuel->fuel(), 0.0f, 0.02f);
        r.Hold(0.1f, vec3(6, 4, 0));
        EXPECT_FALSE(warp.isSlow());
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        warp.OnClickUp(vec3(6, 4, 0));
        EXPECT_EQ(Count(*r.t.bullets), 0);
        EXPECT_EQ(warp.ammo, full - 1);
    }
}

TEST(WeaponRosterTest, WarpGunsSlowMotionEndsWhenAStunTakesOver) {
    RosterScene r("warp", 1);
    r.t.fx.Frames(1);
    r.weapon().OnClick(vec3(0, 8, 0));
    r.Hold(0.5f);
    ASSERT_FLOAT_EQ(Time::timeScale, 0.05f);
    r.t.ship->Stun(vec2(0, -3), 1.0f, 10.0f, 1.0f);
    EXPECT_EQ(r.t.Active(), soul::ShipMain::kStunned);
    r.t.fx.Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    // Back from the stun, the next short hold starts from nothing and does not warp.
    r.t.fx.Step(1.2f);
    ASSERT_EQ(r.t.Active(), "warp");
    r.Press(0.5f, vec3(5, 5, 0));
    EXPECT_FALSE(r.as<soul::ShipWarpGun>().hasWarped());
    EXPECT_GT(glm::distance(vec2(r.t.ship->transform().position()), vec2(5, 5)), 1.0f);
}

TEST(WeaponRosterTest, WarpStaysInsideTheArena) {
    RosterScene r("warp", 1);
    r.t.fx.Frames(1);
    r.Press(1.1f, vec3(80, -50, 0));  // past the walls at 20 and -15
    const vec3 at = r.t.ship->transform().position();
    EXPECT_LT(at.x, 20.0f);
    EXPECT_GT(at.y, -15.0f);
}

TEST(WeaponRosterTest, FlameThrowerBurnsOneUnitAndOnePuffPerTenthOfASecond) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("flamethrower", level);
        r.t.fx.Frames(1);
        auto& flamer = r.as<soul::ShipFlameThrower>();
        ASSERT_TRUE(flamer.thrower);
        const int full = flamer.ammo;
        ASSERT_EQ(full, r.stats().maxAmmo);
        flamer.OnClick(vec3(0, 8, 0));
        EXPECT_TRUE(r.Playing("FlameThrower"));
        EXPECT_TRUE(flamer.thrower->flame->isPlaying());
        r.Hold(1.0f);
        // About ten a second (each counter restarts at 0 in the frame it passes 1).
        EXPECT_GE(full - flamer.ammo, 8);
        EXPECT_LE(full - flamer.ammo, 10);
        EXPECT_EQ(Count(*r.p.flame), full - flamer.ammo);
        EXPECT_NEAR(Speed(r), 15.0f, 0.5f);
        flamer.OnClickUp(vec3(0, 8, 0));
        EXPECT_FALSE(r.Playing("FlameThrower"));
        // Held to the end of the tank, it goes out by itself.
        flamer.OnClick(vec3(0, 8, 0));
        r.Hold(full * 0.125f + 0.5f);
        EXPECT_EQ(flamer.ammo, 0);
        EXPECT_FALSE(r.Playing("FlameThrower"));
    }
}

TEST(WeaponRosterTest, GrenadeLauncherThrowsOnlyAfterAHoldOfOverHalfASecond) {
    struct Case {
        float hold;
        bool throws;
    };
    for (Case c : {Case{0.2f, false}, Case{0.5f, false}, Case{0.6f, true}}) {
        SCOPED_TRACE(c.hold);
        RosterScene r("grenade", 2);
        r.t.fx.setFrameTime(0.125f);  // 0.5 s is four frames, exactly
        r.t.fx.Frames(1);
        auto& launcher = r.as<soul::GrenadeLauncher>();
        const int full = launcher.ammo;
        launcher.OnClick(vec3(0, 8, 0));
        EXPECT_NEAR(Speed(r), 20.0f, 1e-3f);
        r.Hold(c.hold);
        EXPECT_EQ(launcher.shell->activeSelf(), c.throws);
        launcher.OnClickUp(vec3(0, 8, 0));
        EXPECT_EQ(Count(*r.p.grenade), c.throws ? 1 : 0);
        EXPECT_EQ(launcher.ammo, full - (c.throws ? 1 : 0));
        EXPECT_FALSE(launcher.shell->activeSelf());
    }
}

TEST(WeaponRosterTest, ClaymoreDrawsItsBladeOnFuelInSlowMotionAndFoldsWhenDry) {
    for (int level : kLevels) {
        SCOPED_TRACE(level);
        RosterScene r("claymore", level);
        r.t.fx.Frames(1);
        auto& sword = r.as<soul::Claymore>();
        const auto& st = r.stats();
        ASSERT_TRUE(sword.bladeScript && sword.claymoreAnim);
        EXPECT_FLOAT_EQ(sword.bladeScript->blade->transform().localScale().y, st.miscOne);
        r.Press(0.1f, vec3(8, 0, 0));
        EXPECT_NEAR(Speed(r), 10.0f, 1e-3f);
        EXPECT_FALSE(sword.bladeOut());

        sword.OnClick(vec3(0, 8, 0));
        r.Hold(0.3f);
        EXPECT_TRUE(sword.bladeOut());
        EXPECT_TRUE(sword.claymoreAnim->GetBool("out"));
        EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
        const float before = r.fuel->fuel();
        r.Hold(0.2f);
        EXPECT_LT(r.fuel->fuel(), before);
        // Held on, the gauge runs dry and the blade folds; time runs at full speed again.
        r.Hold(1.0f / st.miscThree);
        EXPECT_FALSE(sword.claymoreAnim->GetBool("out"));
        r.Hold(0.5f);  // the refill does not draw it again while the touch stays down
        EXPECT_FALSE(sword.bladeOut());
        sword.OnClickUp(vec3(0, 8, 0));
        r.t.fx.Frames(1);
        EXPECT_FALSE(sword.bladeOut());
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    }
}

TEST(WeaponRosterTest, KamikazeBlastIsSizedAndPoweredByItsCharge) {
    struct Case {
        int level;
        float hold;
    };
    for (Case c : {Case{1, 0.6f}, Case{2, 0.75f}, Case{4, 1.5f}}) {
        SCOPED_TRACE(c.level);
        RosterScene r("kamikaze", c.level);
        r.t.fx.setFrameTime(0.01f);
        r.t.fx.Frames(1);
        auto& kami = r.as<soul::Kamikaze>();
        const int full = kami.ammo;
        kami.OnClick(vec3(0, 8, 0));
        EXPECT_TRUE(kami.kamikaze->activeSelf());
        r.Hold(c.hold);
        EXPECT_TRUE(kami.isCocked());
        const float power = kami.kamikazeScript->power;
        EXPECT_NEAR(power, std::min(c.hold, 1.0f), 0.03f);
        kami.OnClickUp(vec3(0, 8, 0));
        const auto blasts = TakeShots(*r.p.kamikaze);
        ASSERT_EQ(blasts.size(), 1u);
        const float maxSize = kami.kamikazeScript->maxSize;
        EXPECT_NEAR(blasts[0]->transform().localScale().x, maxSize * power, 1e-4f);
        const auto* damage = blasts[0]->GetComponentInChildren<soul::Explosion>();
        EXPECT_NEAR(damage->maxDamage, r.stats().damage * power, 1e-3f);
        EXPECT_NEAR(Speed(r), kami.maxLaunchSpeed * power, 0.05f);
        EXPECT_EQ(kami.ammo, full - 1);
        EXPECT_FALSE(kami.kamikaze->activeSelf());
    }
    // Released before it cocks: nothing goes off and the charge is kept.
    RosterScene r("kamikaze", 1);
    r.t.fx.Frames(1);
    const int full = r.weapon().ammo;
    r.Press(0.3f);
    EXPECT_EQ(Count(*r.p.kamikaze), 0);
    EXPECT_EQ(r.weapon().ammo, full);
}

TEST(WeaponRosterTest, FuelGaugeRefillsAtOnePerRealSecondUpToItsCapacityAndCollapsesEmpty) {
    RosterScene r("sniper", 1);
    r.t.fx.Frames(1);
    soul::FuelCounter& fuel = *r.fuel;
    EXPECT_FLOAT_EQ(fuel.maxFuel, 1.0f);
    fuel.recharge = false;
    for (int i = 0; i < 60; ++i) {
        fuel.UseFuel(2.0f);
        r.t.fx.Frames(1);
    }
    EXPECT_FALSE(fuel.UseFuel(2.0f));
    r.t.fx.Frames(1);
    EXPECT_FLOAT_EQ(fuel.transform().localScale().y, 0.0f);
    fuel.recharge = true;
    soul::TimeManager::instance->StartTimeOverride(0.1f, 3);  // refill runs on real time
    r.t.fx.Step(0.25f);
    EXPECT_NEAR(fuel.fuel(), 0.25f, 0.03f);
    EXPECT_NEAR(fuel.transform().localScale().x, fuel.fuel(), 1e-4f);
    r.t.fx.Step(2.0f);
    EXPECT_FLOAT_EQ(fuel.fuel(), 1.0f);
}

TEST(WeaponRosterTest, EveryWeaponOfTheTableIsMadeByItsTypeName) {
    for (const auto& entry : soul::test::ShippedWeapons()) {
        SCOPED_TRACE(entry.name);
        RosterScene r(entry.name, 1);
        ASSERT_TRUE(r.t.ship->activeWeapon);
        EXPECT_EQ(r.t.ship->activeWeapon->myName, entry.name);
        EXPECT_EQ(r.t.Places().size(), 3u);
    }
}

}  // namespace

TEST(WeaponRosterTest, ShopPricesRiseLevelByLevel) {
    for (const auto& w : soul::test::ShippedWeapons()) {
        SCOPED_TRACE(w.name);
        for (size_t i = 2; i < w.stats.size(); ++i)
            EXPECT_GT(w.stats[i].price, w.stats[i - 1].price);
    }
}
