#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "enemies/AcidShooter.h"
#include "enemies/ChargerEnemy.h"
#include "enemies/Impaler.h"
#include "enemies/Launcher.h"
#include "enemies/RunnerEnemy.h"
#include "enemies/StandaloneHealthManager.h"
#include "enemies/TickEnemy.h"
#include "enemies/WhiteBloodCell.h"
#include "enemies/circSheild.h"
#include "run/WaveManager.h"
#include "run/waves/RandomWave.h"
#include "ship/Grenade.h"
#include "ship/Projectile.h"
#include "support/EnemyScene.h"
#include "support/TestTemplates.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::AddTestPool;
using soul::test::EnemyScene;
using soul::test::RecordingEnemy;

/// A pooled enemy as the tests need it: a body, a circle, a sprite and the enemy `T`.
template <class T>
Prefab Plain(const char* name) {
    return {name, [name](GameObject& root) {
                root.tag = "ENEMY";
                auto& e = root.AddComponent<T>();
                e.enemyType = name;
                e.rbe = &root.AddComponent<Rigidbody2D>();
                root.AddComponent<CircleCollider2D>().SetRadius(0.4f);
                auto& rend = root.AddComponent<SpriteRenderer>();
                rend.sprite = &SpriteFactory::Circle(0.4f);
                e.myRend = &rend;
                e.maxHealth = 2.0f;
            }};
}

/// `T` with its stand-alone health on its own object.
template <class T>
T& Armoured(EnemyScene& t, vec2 at, float maxHealth = 10.0f) {
    return t.Enemy<T>(at, [maxHealth](T& e) {
        e.innactiveTime = 0.0f;
        e.turnRate = 60.0f;
        e.maxHealth = 30.0f;
        auto& shm = e.gameObject().template AddComponent<StandaloneHealthManager>();
        shm.MaxHealth = maxHealth;
        e.shm = &shm;
    });
}

TEST(ArmouredTest, TheImpalersBredChargersAreCountedSoItsWaveEndsOnlyWithThem) {
    EnemyScene t;
    GenericPool* chargers =
        AddTestPool(t.fx.scene(), t.pools->transform(), Plain<ChargerEnemy>("charger"), 1);
    t.fx.Frames(1);
    t.pools->enemyPools.Add({"charger", chargers});
    // Something the wave's end kills: its death shows the end came.
    auto& bystander = t.Enemy<RecordingEnemy<BaseEnemy>>({-5, -5}, [](auto& e) { e.trap = true; });
    t.reg->enemyCounter = 1;  // the wave announced the impaler
    Impaler& imp = Armoured<Impaler>(t, {0, 6});
    imp.SpawnCharger();
    imp.SpawnCharger();
    EXPECT_EQ(t.reg->enemyCounter, 3);
    EXPECT_EQ(imp.myState, Impaler::state::idle);
    EXPECT_FLOAT_EQ(imp.spawnCounter, 0.0f);
    ASSERT_EQ(EnemyScene::Out(*chargers), 2);
    std::vector<ChargerEnemy*> bred;
    for (const auto& o : chargers->poolList) bred.push_back(o->GetComponent<ChargerEnemy>());
    for (ChargerEnemy* c : bred) {
        EXPECT_FLOAT_EQ(c->chargeCounter, 2.0f);
        t.reg->HitEnemy(c->gameObject(), 1.0f, 0.0f, 0.0f, vec2(0));
        EXPECT_FLOAT_EQ(c->health, 2.0f) << "unhurt for its first half second";
    }
    t.fx.Step(0.55f);
    t.reg->HitEnemy(bred[0]->gameObject(), 1.0f, 0.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(bred[0]->health, 1.0f);

    for (ChargerEnemy* c : bred) c->DestroyEnemy();
    EXPECT_EQ(t.reg->enemyCounter, 1);
    EXPECT_EQ(bystander.deaths, 0);
    // Shot on its body, it dies through the base like any enemy.
    t.reg->HitEnemy(imp.gameObject(), 100.0f, 0.0f, 0.0f, vec2(0));
    imp.DestroyEnemy();
    EXPECT_EQ(t.reg->enemyCounter, 0);
    EXPECT_EQ(bystander.deaths, 1) << "the wave ended";
}

TEST(ArmouredTest, TheImpalerWindsUpChargesSettlesOnWallsAndRecoilsFromTheShip) {
    EnemyScene t;
    Impaler& imp = Armoured<Impaler>(t, {0, 6}, 10.0f);
    t.fx.Step(1.0f);
    EXPECT_EQ(imp.myState, Impaler::state::idle);
    EXPECT_NEAR(glm::length(imp.rbe->velocity()), Impaler::kPlod, 0.05f);
    t.fx.Step(1.1f);
    EXPECT_EQ(imp.myState, Impaler::state::stopped);
    imp.SendMessage("SetState", 3.0f);  // the wind-up animation ends
    t.fx.Frames(1);
    EXPECT_NEAR(glm::length(imp.rbe->velocity()), Impaler::kDash, 0.05f);
    imp.WallHit();
    EXPECT_EQ(imp.myState, Impaler::state::idle);
    EXPECT_FLOAT_EQ(imp.chargeCounter, 0.0f);

    const float before = t.ship->health();
    imp.SendMessage("SetState", 3.0f);
    imp.ShipHit();
    EXPECT_LT(t.ship->health(), before);
    EXPECT_EQ(imp.myState, Impaler::state::stopped);
    EXPECT_FLOAT_EQ(imp.chargeCounter, 2.0f);
    const vec2 v = imp.rbe->velocity();
    EXPECT_NEAR(glm::length(v), 5.0f, 0.05f);
    EXPECT_LT(glm::dot(v, vec2(imp.transform().up())), 0.0f) << "backwards";

    // Its health part at exactly 0 is not yet its death; below 0 is.
    imp.shm->health = 0.0f;
    imp.SendMessage("SetState", 1.0f);
    imp.SendMessage("SetState", 1.0f);
    t.fx.Frames(2);
    EXPECT_NE(imp.myState, Impaler::state::dead);
    EXPECT_TRUE(imp.gameObject().activeSelf());

    // Dead, switched off and handed out again by its pool, it acts again.
    imp.SendMessage("SetState", 4.0f);
    imp.DestroyEnemy();
    imp.gameObject().SetActive(true);
    EXPECT_EQ(imp.myState, Impaler::state::idle);
}

/// Runs a launcher held in place for `seconds`, standing in for its animations (each attack
/// returns to idle at once); the times of each attack's start.
std::map<Launcher::state, std::vector<float>> Attacks(EnemyScene& t, Launcher& l, float seconds) {
    std::map<Launcher::state, std::vector<float>> at;
    const vec3 home = l.transform().position();
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int f = 1; f <= frames; ++f) {
        l.transform().SetPosition(home);
        t.fx.Frames(1);
        if (l.myState != Launcher::state::idle) {
            at[l.myState].push_back(static_cast<float>(f) / 60.0f);
            l.SendMessage("SetState", 1.0f);
        }
    }
    return at;
}

TEST(ArmouredTest, TheLauncherPunchesCloseThrowsFarAndBeamsEvery6AndAHalfSeconds) {
    {
        EnemyScene t;
        Launcher& l = Armoured<Launcher>(t, {0, 5});
        auto at = Attacks(t, l, 17.0f);
        ASSERT_GE(at[Launcher::state::swiping].size(), 3u);
        EXPECT_NEAR(at[Launcher::state::swiping][0], 4.0f, 0.05f);
        const float gap = at[Launcher::state::swiping][1] - at[Launcher::state::swiping][0];
        EXPECT_GT(gap, 1.0f);
        EXPECT_LT(gap, 1.1f);
        EXPECT_TRUE(at[Launcher::state::throwing].empty());
        ASSERT_EQ(at[Launcher::state::beaming].size(), 1u);
        EXPECT_NEAR(at[Launcher::state::beaming][0], 15.5f, 0.05f);
    }
    {
        EnemyScene t;
        Launcher& l = Armoured<Launcher>(t, {0, 9});
        auto at = Attacks(t, l, 16.0f);
        EXPECT_TRUE(at[Launcher::state::swiping].empty());
        ASSERT_EQ(at[Launcher::state::throwing].size(), 3u);
        EXPECT_NEAR(at[Launcher::state::throwing][0], 9.0f, 0.05f);
        EXPECT_NEAR(at[Launcher::state::throwing][1], 12.0f, 0.05f);
        EXPECT_NEAR(at[Launcher::state::beaming][0], 15.5f, 0.05f);
    }
}

TEST(ArmouredTest, TheLaunchersBodyIsArmourAndOnlyItsHealthPartBelowZeroKillsIt) {
    EnemyScene t;
    Launcher& l = Armoured<Launcher>(t, {0, 5});
    t.fx.Frames(1);
    t.reg->HitEnemy(l.gameObject(), 100.0f, 10.0f, 0.0f, vec2(0));
    EXPECT_FLOAT_EQ(l.health, 30.0f);
    l.shm->health = 0.0f;
    t.fx.Frames(1);
    EXPECT_NE(l.myState, Launcher::state::dead);
    l.shm->health = -0.5f;
    t.fx.Frames(1);
    EXPECT_EQ(l.myState, Launcher::state::dead);
    const int coins = EnemyScene::Out(*t.coins);
    l.SendMessage("Delete");
    EXPECT_FALSE(l.gameObject().activeSelf());
    EXPECT_EQ(EnemyScene::Out(*t.coins), coins) << "no drops";
    // Its pool hands it out again: alive and attacking, its counters where they were.
    const float beam = l.beamCounter();
    l.gameObject().SetActive(true);
    EXPECT_EQ(l.myState, Launcher::state::idle);
    EXPECT_FLOAT_EQ(l.beamCounter(), beam);
}

TEST(ArmouredTest, TheLaunchersGrenadesLeaveAtMinus25Then0ThenPlus25) {
    EnemyScene t;
    const Prefab grenade{"enemy-grenade", [](GameObject& root) {
                             auto& g = root.AddComponent<Grenade>();
                             g.enemy = true;
                             g.myRB = &root.AddComponent<Rigidbody2D>();
                         }};
    GenericPool* grenades = AddTestPool(t.fx.scene(), t.pools->transform(), grenade, 3);
    t.fx.Frames(1);
    t.pools->pools.Add({"enemy-grenade", grenades});
    Launcher& l = Armoured<Launcher>(t, {0, 9});
    l.turnRate = 0.0f;  // keeps the facing it is given
    t.fx.Frames(1);
    l.transform().SetEulerZ(40.0f);
    l.Throw();
    t.fx.Frames(3);
    ASSERT_EQ(EnemyScene::Out(*grenades), 3);
    const float turns[] = {-25.0f, 0.0f, 25.0f};
    for (int i = 0; i < 3; ++i) {
        const GameObject& g = *grenades->poolList[static_cast<size_t>(i)];
        EXPECT_NEAR(AngleZ(g.transform().rotation()), 40.0f + turns[i], 0.01f) << i;
        EXPECT_FLOAT_EQ(g.GetComponent<Grenade>()->speed, 30.0f);
    }
}

TEST(ArmouredTest, AWhiteBloodCellBurstsThreeToFiveOfTheRandomWavesMixUncounted) {
    EnemyScene t;
    GenericPool* runners =
        AddTestPool(t.fx.scene(), t.pools->transform(), Plain<RunnerEnemy>("runner"), 5);
    GenericPool* ticks =
        AddTestPool(t.fx.scene(), t.pools->transform(), Plain<TickEnemy>("tick"), 5);
    t.fx.Frames(1);
    t.pools->enemyPools.Add({"runner", runners});
    t.pools->enemyPools.Add({"tick", ticks});
    auto& wave = t.fx.Create("random wave").AddComponent<RandomWave>();
    wave.enemies = {{"runner", 1, 0.0f, 1, 0}, {"tick", 1, 0.0f, 1, 10}};
    WaveManager::difficulty = 3;  // ticks come in only above 10
    auto& cell = t.fx.Create("cell").AddComponent<WhiteBloodCell>();
    t.reg->enemyCounter = 7;
    std::map<int, int> sizes;
    for (int burst = 0; burst < 90; ++burst) {
        cell.SpawnEnemy();
        const int out = EnemyScene::Out(*runners);
        ++sizes[out];
        EXPECT_EQ(EnemyScene::Out(*ticks), 0);
        EXPECT_EQ(t.reg->enemyCounter, 7) << "the burst is not added to the wave's count";
        for (const auto& o : runners->poolList) o->SetActive(false);
        t.reg->enemyCounter = 7;
    }
    WaveManager::difficulty = 0;
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_GT(sizes[3], 0);
    EXPECT_GT(sizes[4], sizes[5]) << "4 comes twice as often as 5";
    EXPECT_EQ(sizes[3] + sizes[4] + sizes[5], 90);
    EXPECT_EQ(wave.myDifficulty, 3);
}

TEST(ArmouredTest, TheRandomWavesPoolWeighsKindsByDifficultyAboveTheirMinimum) {
    RandomWave wave;
    wave.enemies = {{"runner", 2, 0.5f, 1, 0}, {"saw", 0, 0.0f, 2, 3}, {"tick", 1, 1.0f, 1, 2}};
    wave.myDifficulty = 3;
    std::map<std::string, int> n;
    for (const RandomWave::Enemy& e : wave.CreateEnemyPool()) ++n[e.name];
    EXPECT_EQ(n["runner"], 2 + 2 + 1);  // R(1.5) = 2
    EXPECT_EQ(n["saw"], 0);             // 3 is not above its minimum
    EXPECT_EQ(n["tick"], 3 + 1 + 1);
}

TEST(ArmouredTest, TheAcidShooterSpitsAtTheShipEveryFireRateSeconds) {
    EnemyScene t;
    GenericPool* spit =
        AddTestPool(t.fx.scene(), t.pools->transform(), soul::test::TestProjectile(), 4);
    t.fx.Frames(1);
    t.pools->pools.Add({"spit", spit});
    GameObject& o = t.fx.Create("acid");
    o.transform().SetPosition(vec3(3, 4, 0));
    auto& a = o.AddComponent<AcidShooter>();
    a.fireRate = 0.5f;
    a.bulletSpread = 5.0f;
    a.bulletSpeed = 7.0f;
    a.bulletColour = vec4(0.5f, 1.0f, 0.0f, 1.0f);
    t.fx.Step(0.45f);
    EXPECT_EQ(EnemyScene::Out(*spit), 0);
    t.fx.Step(0.1f);
    ASSERT_EQ(EnemyScene::Out(*spit), 1);
    const Projectile& p = *spit->poolList[0]->GetComponent<Projectile>();
    EXPECT_FLOAT_EQ(p.speed, 7.0f);
    EXPECT_FLOAT_EQ(p.range, 2.0f);
    EXPECT_FLOAT_EQ(p.damage, 2.5f);
    EXPECT_FLOAT_EQ(p.stunLength, 0.5f);
    EXPECT_EQ(p.myRend->color, a.bulletColour);
    const vec2 up = glm::normalize(vec2(p.transform().up()));
    const float off = std::acos(glm::dot(up, glm::normalize(vec2(-3, -4)))) * 57.29578f;
    EXPECT_LE(off, 5.01f);
}

TEST(ArmouredTest, TheCircularShieldFadesWithShotsToAFifthAndRegeneratesHalfASecondLater) {
    EnemyScene t;
    GameObject& o = t.fx.Create("shield");
    auto& rend = o.AddComponent<SpriteRenderer>();
    auto& s = o.AddComponent<circSheild>();
    s.rend = &rend;
    GameObject& shot = t.fx.Create("shot");
    shot.tag = "BULLET";
    auto& shotCollider = shot.AddComponent<CircleCollider2D>();
    GameObject& rock = t.fx.Create("rock");
    auto& rockCollider = rock.AddComponent<CircleCollider2D>();
    t.fx.Frames(1);
    for (int i = 0; i < 5; ++i) s.OnTriggerEnter2D(shotCollider);
    s.OnTriggerEnter2D(rockCollider);  // only the ship's bullets count
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(s.health(), 1.0f);
    EXPECT_EQ(rend.color, vec4(0.6f, 0.0f, 1.0f, 0.2f));
    t.fx.Step(0.4f);
    EXPECT_FLOAT_EQ(s.health(), 1.0f);
    t.fx.Step(0.15f);
    t.fx.Frames(4);
    EXPECT_FLOAT_EQ(s.health(), 5.0f);
    EXPECT_FLOAT_EQ(rend.color.a, 1.0f);
}

}  // namespace
