#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/pickups/PickupLayers.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/ship/PerkObjects.h"
#include "economy/ScoreBar.h"
#include "platform/physics/LayerMask.h"
#include "run/MaceSetup.h"
#include "ship/AutoTurret.h"
#include "ship/Bullet.h"
#include "ship/FuelCounter.h"
#include "ship/Projectile.h"
#include "ship/ShipMace.h"
#include "ship/ShipTestScene.h"
#include "ship/SpinningTurret.h"

namespace soul::test {
namespace {

using namespace platform;

/// The ship's scene with what its abilities draw on: a fuel gauge of capacity 1, the time
/// shield's fuel draw of `draw` per real second, a score bar, and real bullets in "bullets".
struct AbilityScene {
    explicit AbilityScene(float draw = 1.0f, bool arcade = false)
        : t(ShipScene::Setup{.arcade = arcade}, [draw](StatsHolder& stats) {
              stats.upgrades.push_back(TestUpgrade("fuel", {{1.0f, 150.0f}}));
              stats.upgrades.push_back(TestUpgrade("magnet", {{0.0f, 0.0f}}));
              stats.upgradeDict.Fill();
              stats.upgradeDict["timesheild"].stats[0].valueTwo = draw;
              FindGameObject("bullets")->GetRequiredComponent<GenericPool>().pooledObject =
                  BulletTemplate();
              Instantiate(Prefab{"fuel", [](GameObject& o) { o.AddComponent<FuelCounter>(); }});
              Instantiate(Prefab{"score", [](GameObject& o) { o.AddComponent<ScoreBar>(); }});
          }) {
        sheild = t.ship->timeSheild.get();
        fuel = FuelCounter::instance.get();
    }

    /// A collider on `layer` at `at`: what the shield's check finds of an enemy.
    GameObject& OnLayer(const char* layer, vec2 at) {
        return OnLayer(LayerMask::NameToLayer(layer), at);
    }
    GameObject& OnLayer(int layer, vec2 at) {
        GameObject& o = t.fx.Create("near");
        o.SetLayer(layer);
        o.transform().SetPosition(vec3(at, 0.0f));
        o.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        return o;
    }

    std::vector<GameObject*> BulletsOut() const {
        std::vector<GameObject*> out;
        for (const auto& o : t.bullets->poolList) {
            if (o && o->activeSelf()) out.push_back(o.get());
        }
        return out;
    }

    /// The score bar's meter and multiplier as one running total of juice.
    float Juice() const {
        const ScoreBar& bar = *ScoreBar::instance;
        return static_cast<float>(bar.multiplier) * 100.0f + bar.fillAmount;
    }

    ShipScene t;
    ShipTimeSheild* sheild = nullptr;
    FuelCounter* fuel = nullptr;
};

TEST(TimeSheildTest, EnemiesAndTheirShotsSlowTheGameButTheShipsOwnShotsAndPickupsNever) {
    struct Case {
        const char* what;
        std::function<GameObject&(AbilityScene&, vec2)> make;
        bool slows;
    };
    const Case cases[] = {
        {"enemy", [](AbilityScene& s, vec2 at) -> GameObject& { return s.OnLayer("enemies", at); },
         true},
        {"snake",
         [](AbilityScene& s, vec2 at) -> GameObject& { return s.OnLayer("snakeboss", at); }, true},
        {"enemy shot",
         [](AbilityScene&, vec2 at) -> GameObject& {
             GameObject& shot = Instantiate(EnemyShotTemplate(), vec3(at, 0.0f));
             shot.GetRequiredComponent<Projectile>().SetProperties(0.0f, 100.0f, 1.0f, 1.0f,
                                                                   vec4(1.0f));
             return shot;
         },
         true},
        {"ship bullet",
         [](AbilityScene&, vec2 at) -> GameObject& {
             return Instantiate(BulletTemplate(), vec3(at, 0.0f));
         },
         false},
        {"pickup",
         [](AbilityScene& s, vec2 at) -> GameObject& { return s.OnLayer(PickupLayer(), at); },
         false},
        {"magnet zone",
         [](AbilityScene& s, vec2 at) -> GameObject& { return s.OnLayer(MagnetLayer(), at); },
         false},
    };
    UsePickupLayers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityScene s;
        GameObject& thing = c.make(s, vec2(6.0f, 0.0f));
        s.t.fx.Step(0.3f);
        EXPECT_FALSE(s.sheild->active) << "out of reach";
        thing.transform().SetPosition(vec3(1.5f, 0.5f, 0.0f));
        s.t.fx.Step(0.2f);
        EXPECT_EQ(s.sheild->active, c.slows);
        EXPECT_FLOAT_EQ(Time::timeScale, c.slows ? 0.3f : 1.0f);
        EXPECT_EQ(s.t.Playing("TimeSlow"), c.slows);
        thing.transform().SetPosition(vec3(-6.0f, 0.0f, 0.0f));
        s.t.fx.Step(0.5f);
        EXPECT_FALSE(s.sheild->active) << "gone again";
        EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
        s.t.fx.Step(0.5f);
        EXPECT_FALSE(s.t.Playing("TimeSlow")) << "its sound stops after the shield lets go";
    }
}

TEST(TimeSheildTest, FuelDrainsInRealTimeAndAnEmptyGaugeLetsGoUntilItRefills) {
    AbilityScene s(1.0f);
    GameObject& enemy = s.OnLayer("enemies", vec2(1.0f, 0.0f));
    s.t.fx.Step(0.15f);
    ASSERT_TRUE(s.sheild->active);
    EXPECT_FALSE(s.fuel->recharge);
    const float before = s.fuel->fuel();
    s.t.fx.Step(0.5f);
    // Half a real second at one unit per real second, though only 0.15 s of game time ran.
    EXPECT_NEAR(before - s.fuel->fuel(), 0.5f, 0.02f);

    s.t.fx.Step(0.6f);
    EXPECT_FALSE(s.sheild->active) << "the gauge ran dry";
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(s.fuel->recharge);
    s.t.fx.Step(1.0f);
    EXPECT_FALSE(s.sheild->active) << "a gauge that refills no faster than it pays stays dry";
    EXPECT_LE(s.fuel->fuel(), 0.02f);

    enemy.transform().SetPosition(vec3(8.0f, 0.0f, 0.0f));
    s.t.fx.Step(0.5f);
    EXPECT_GT(s.fuel->fuel(), 0.35f) << "refills at one unit per real second";
    enemy.transform().SetPosition(vec3(1.0f, 0.0f, 0.0f));
    s.t.fx.Step(0.15f);
    EXPECT_TRUE(s.sheild->active) << "back as soon as there is fuel";
}

TEST(TimeSheildTest, PerksAndTheWeaponSelectionDecideWhetherItDrawsAndCountsNearMisses) {
    struct Case {
        const char* what;
        const char* perk;
        bool selecting;
        bool slows;
        float drawnInHalfASecond;
    };
    const Case cases[] = {
        {"no perk", nullptr, false, true, 0.5f},
        {"time warrior draws a tenth", "time warrior", false, true, 0.05f},
        {"time slave never counts", "time slave", false, false, 0.0f},
        {"weapon selection holds it off", nullptr, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityScene s(1.0f, true);
        if (c.perk) s.t.Enable(c.perk);
        s.t.ship->overrideTimeSheild = c.selecting;
        // Six colliders close by: the count stops at five.
        for (int i = 0; i < 6; ++i) s.OnLayer("enemies", vec2(1.5f, -1.0f + 0.4f * i));
        s.t.fx.Step(0.15f);
        const bool slave = c.perk && std::string(c.perk) == "time slave";
        EXPECT_EQ(s.sheild->close(), slave ? 0 : ShipTimeSheild::kMaxClose);
        const float juice = s.Juice();
        const float fuel = s.fuel->fuel();
        const float start = Time::time;
        s.t.fx.Step(0.5f);
        EXPECT_EQ(s.sheild->active, c.slows);
        EXPECT_NEAR(fuel - s.fuel->fuel(), c.drawnInHalfASecond, 0.02f);
        if (slave) {
            EXPECT_LE(s.Juice(), juice) << "no near-miss juice";
        } else {
            EXPECT_NEAR(s.Juice() - juice, 50.0f * (Time::time - start), 1.0f)
                << "50 a game second for five close";
        }
    }
}

TEST(TimeSheildTest, YieldsToAHigherHolderAndTakesItsSlowMotionBackAfter) {
    struct Case {
        const char* what;
        std::function<void(TimeManager&)> hold, release;
    };
    const Case cases[] = {
        {"sniper aim", [](TimeManager& tm) { tm.StartTimeOverride(0.05f, 1); },
         [](TimeManager& tm) { tm.EndTimeOverride(1); }},
        {"freeze frame", [](TimeManager& tm) { tm.StartFreezeFrame(0.1f); }, [](TimeManager&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbilityScene s(0.1f);
        s.OnLayer("enemies", vec2(1.0f, 0.0f));
        s.t.fx.Step(0.2f);
        ASSERT_TRUE(s.sheild->active);
        c.hold(*s.t.tm);
        s.t.fx.Frames(2);
        EXPECT_NE(Time::timeScale, 0.3f) << "the higher holder has it";
        c.release(*s.t.tm);
        s.t.fx.Step(0.2f);
        EXPECT_TRUE(s.sheild->active);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
        EXPECT_EQ(s.t.tm->currentPriority(), ShipTimeSheild::kPriority);
    }

    // Asked while a higher holder has the scale, it waits and takes it once that one lets go.
    AbilityScene s(0.1f);
    s.t.tm->StartTimeOverride(0.05f, 1);
    s.OnLayer("enemies", vec2(1.0f, 0.0f));
    s.t.fx.Step(0.2f);
    EXPECT_FALSE(s.sheild->active);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.05f);
    s.t.tm->EndTimeOverride(1);
    s.t.fx.Step(0.2f);
    EXPECT_TRUE(s.sheild->active);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.3f);
}

/// An enemy on the register at `at`, with no collider (out of the time shield's sight).
BaseEnemy& Registered(ShipScene& t, vec2 at) {
    return t.Gripper(at, 0.0f, 0.0f, false);
}

/// The colour of a shot's streak.
vec3 BodyColour(const GameObject& shot) {
    for (const SpriteRenderer* r : shot.GetComponentsInChildren<SpriteRenderer>(true))
        if (r->gameObject().name == "Body") return vec3(r->color);
    return vec3(-1.0f);
}

float Facing(const Transform& t) {
    return DirectionAngle(vec2(t.up()));
}

TEST(TurretTest, ThePrecisionTurretAimsAtTheNearestEnemyAndFiresEveryFiveGameSeconds) {
    AbilityScene s;
    s.t.tm->StartTimeOverride(0.5f, 1);
    BaseEnemy& near = Registered(s.t, vec2(0.0f, -5.0f));
    Registered(s.t, vec2(7.0f, 0.0f));
    GameObject& turret = Instantiate(AutoTurretTemplate(), vec3(0.0f));
    const auto& stats = turret.GetRequiredComponent<AutoTurret>().turretStats;
    s.t.ship->transform().SetPosition(vec3(1.0f, 1.0f, 0.0f));
    s.t.fx.Step(1.0f);
    EXPECT_EQ(vec2(turret.transform().position()), vec2(1.0f, 1.0f)) << "rides on the ship";
    EXPECT_EQ(turret.GetRequiredComponent<AutoTurret>().aimedAt(), &near.gameObject());
    const vec2 toNear = vec2(near.transform().position() - turret.transform().position());
    EXPECT_NEAR(DeltaAngle(Facing(turret.transform()), DirectionAngle(toNear)), 0.0f, 1.0f);

    // Five game seconds are ten real ones at half speed.
    s.t.fx.Step(8.8f);
    EXPECT_TRUE(s.BulletsOut().empty());
    s.t.fx.Step(0.3f);
    std::vector<GameObject*> shots = s.BulletsOut();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(DeltaAngle(Facing(shots[0]->transform()), Facing(turret.transform())), 0.0f, 0.5f);
    const Bullet& bullet = shots[0]->GetRequiredComponent<Bullet>();
    EXPECT_FLOAT_EQ(bullet.myDamage, stats.damage) << "its own shot, not the active weapon's";
    EXPECT_EQ(vec2(shots[0]->transform().localScale()), vec2(stats.defaultSize));
    const vec3 gold = BodyColour(*shots[0]);
    EXPECT_GT(gold.g, gold.b) << "gold, not the ship's pink";

    // With nothing left on the register it keeps its aim and its rhythm.
    const float aim = Facing(turret.transform());
    for (BaseEnemy* e : FindObjectsOfType<BaseEnemy>()) e->gameObject().SetActive(false);
    for (GameObject* o : shots) o->SetActive(false);
    s.t.fx.Step(10.0f);
    EXPECT_EQ(s.BulletsOut().size(), 1u);
    EXPECT_NEAR(DeltaAngle(Facing(turret.transform()), aim), 0.0f, 0.5f);

    ShipMain::dead = true;
    s.t.fx.Frames(2);
    EXPECT_TRUE(FindObjectsOfType<AutoTurret>().empty()) << "gone with the ship";
    ShipMain::dead = false;
}

TEST(TurretTest, TheSpinningTurretSpinsAtItsRateAndSpraysFansOfThree) {
    AbilityScene s;
    s.t.tm->StartTimeOverride(0.5f, 1);
    GameObject& obj = Instantiate(SpinningTurretTemplate(), vec3(0.0f));
    SpinningTurret& turret = obj.GetRequiredComponent<SpinningTurret>();
    EXPECT_GE(turret.spin(), 50.0f);
    EXPECT_LE(turret.spin(), 249.0f);
    // Shots that stay where they are fired, so every fan can be counted.
    turret.turretStats.shotSpeed = 0.0f;
    turret.turretStats.range = 0.0f;
    s.t.ship->transform().SetPosition(vec3(-2.0f, 1.0f, 0.0f));
    const float before = AngleZ(obj.transform().rotation());
    s.t.fx.Step(0.5f);
    EXPECT_EQ(vec2(obj.transform().position()), vec2(-2.0f, 1.0f)) << "rides on the ship";
    EXPECT_NEAR(DeltaAngle(before, AngleZ(obj.transform().rotation())), turret.spin() * 0.25f, 1.5f)
        << "half a real second is a quarter of a game second";

    // A fan every 0.7 game seconds, the first half-way through: at half speed the fans come
    // 0.7, 2.1 and 3.5 real seconds in.
    s.t.fx.Step(0.4f);
    EXPECT_EQ(s.BulletsOut().size(), 3u);
    s.t.fx.Step(1.0f);
    EXPECT_EQ(s.BulletsOut().size(), 3u);
    s.t.fx.Step(0.3f);
    std::vector<GameObject*> shots = s.BulletsOut();
    ASSERT_EQ(shots.size(), 6u);
    std::vector<float> fan;
    for (size_t i = 3; i < 6; ++i) fan.push_back(Facing(shots[i]->transform()));
    EXPECT_NEAR(DeltaAngle(fan[0], fan[1]), SpinningTurret::kFanAngle, 0.5f);
    EXPECT_NEAR(DeltaAngle(fan[0], fan[2]), -SpinningTurret::kFanAngle, 0.5f);
    EXPECT_FLOAT_EQ(shots[4]->GetRequiredComponent<Bullet>().myDamage, turret.turretStats.damage);

    // Drawn in the turret's own colour; handed out again, the shot is the ship's once more.
    const vec3 shipPink = BodyColour(Instantiate(BulletTemplate()));
    const vec3 tinted = BodyColour(*shots[4]);
    EXPECT_GT(tinted.g, tinted.r) << "lime, not the ship's pink";
    for (GameObject* o : shots) o->SetActive(false);
    GameObject* plain = s.t.bullets->GetObject(vec3(0.0f), quat(1, 0, 0, 0));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(BodyColour(*plain), shipPink);

    ShipMain::dead = true;
    s.t.fx.Frames(2);
    EXPECT_TRUE(FindObjectsOfType<SpinningTurret>().empty()) << "gone with the ship";
    ShipMain::dead = false;
}

TEST(OneShotPerkTest, EachOfTheThreeTakenTwiceRidesTwiceWithTheShip) {
    AbilityScene s(1.0f, true);
    PerkManager& perks = *s.t.perks;
    AddOneShotTemplates(perks);
    const char* names[] = {"mace", "precision turret", "spinning turret"};
    for (int pick = 0; pick < 2; ++pick) {
        // The card screen clears the picked perk's one shot before it fires them.
        for (const char* n : names) {
            perks.GetPerk(n).enabled = true;
            perks.GetPerk(n).oneShot = false;
        }
        perks.ActivateOneShotPerks();
    }
    perks.ActivateOneShotPerks();  // nothing newly picked: nothing more
    const std::vector<ShipMace*> maces = FindObjectsOfType<ShipMace>();
    const std::vector<AutoTurret*> aimers = FindObjectsOfType<AutoTurret>();
    const std::vector<SpinningTurret*> spinners = FindObjectsOfType<SpinningTurret>();
    ASSERT_EQ(maces.size(), 2u);
    ASSERT_EQ(aimers.size(), 2u);
    ASSERT_EQ(spinners.size(), 2u);

    s.t.ship->transform().SetPosition(vec3(3.0f, -2.0f, 0.0f));
    s.t.fx.Frames(2);
    for (Component* c : std::vector<Component*>{maces[0], maces[1], aimers[0], aimers[1],
                                                spinners[0], spinners[1]}) {
        EXPECT_EQ(vec2(c->transform().position()), vec2(3.0f, -2.0f));
    }

    ShipMain::dead = true;
    s.t.fx.Frames(2);
    EXPECT_TRUE(FindObjectsOfType<MaceSetup>().empty());
    EXPECT_TRUE(FindObjectsOfType<AutoTurret>().empty());
    EXPECT_TRUE(FindObjectsOfType<SpinningTurret>().empty());
    ShipMain::dead = false;
}

}  // namespace
}  // namespace soul::test
