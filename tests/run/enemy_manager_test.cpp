/*
 * Tests the register of living enemies: who is listed, how hits and danger are worked out, and
 * when the loss of an enemy ends the wave. Enemies join when their object is switched on and leave
 * when it is switched off or destroyed; a leaver that is not a trap also lowers enemyCounter. When
 * that count lands on zero with the ship alive, the arena controller kills what is left and the
 * sequencer starts the next wave, so the tests read waveNumber to see whether that happened. The
 * list and the count are separate, and tests set the count by hand to put the register on the edge
 * they want.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/TestSequencer.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestShip.h"

namespace {

using namespace platform;
using soul::BaseEnemy;
using soul::EnemyManager;
using soul::EventController;
using soul::GameChanger;
using soul::ShipMain;
using soul::StatsHolder;
using soul::test::SceneFixture;

/// Records what the register asks of it.
class Dummy : public BaseEnemy {
  public:
    // The arguments as they arrive, so a hit passed on by the register shows its damage after the
    // upgrade was applied.
    struct Hit {
        float damage, force, timeStop;
        vec2 from;
    };
    std::vector<Hit> hits;
    int deaths = 0;
    /// Switched off by its own death, as a death animation would at its end.
    bool vanishOnDeath = false;
    Ref<GameObject> takeAlong;  // switched off by this one's death

    // Recorded first and then passed to the base class, so a test can check both the arguments and
    // the health that is left.
    void InflictDamage(float damage, float force, float timeStop, vec2 from) override {
        hits.push_back({damage, force, timeStop, from});
        BaseEnemy::InflictDamage(damage, force, timeStop, from);
    }
    // The neighbour goes first and this enemy last. Both leave the register from inside the death
    // call, so the list shrinks while KillAll is still working through it.
    void OnDeath() override {
        ++deaths;
        BaseEnemy::OnDeath();
        if (takeAlong) takeAlong->SetActive(false);
        if (vanishOnDeath) DestroyEnemy();
    }
};

/// A boss part: not an enemy of the register, but it takes shots by message.
class Part : public Component {
  public:
    float taken = 0;
    // Makes CallOnHit reachable by name, which is how SendMessage finds it on an object the
    // register doesn't know.
    void Messages(MessageTable& t) override { t.on("CallOnHit", &Part::CallOnHit); }
    void CallOnHit(float damage) { taken += damage; }
};

/// The register in an arena with the ship, the wave sequencer and a camera.
struct RegisterScene {
    SceneFixture fx;
    EnemyManager* reg = nullptr;
    GameChanger* arena = nullptr;
    EventController* sequencer = nullptr;
    GameObject* ship = nullptr;

    // The frame at the end lets all the objects start before a test adds enemies, so each enemy
    // meets a running register.
    RegisterScene() {
        fx.Build([&](Scene& s) {
            GameObject& cam = s.CreateObject("Camera");
            cam.transform().SetPosition(vec3(0, 0, -10));
            cam.AddComponent<Camera>().orthographicSize = 6.0f;
            arena = &s.CreateObject("Arena").AddComponent<GameChanger>();
            ship = &soul::test::AddTestShip(s).gameObject();
            sequencer = &soul::test::AddTestSequencer(s);
            reg = &s.CreateObject("Register").AddComponent<EnemyManager>();
        });
        fx.Frames(1);
    }

    // The sequencer starts at wave 0 and no test sets the number, so it doubles as a count of the
    // waves started.
    int nextWaves() const { return sequencer->waveNumber; }

    // Built switched off so that trap, danger, health and sprite are all in place when
    // SetActive(true) enters the enemy in the register. Filled in afterwards, the fields would
    // still have their defaults at that moment.
    Dummy& Enemy(vec2 at = vec2(0), bool trap = false, float danger = 1.0f) {
        GameObject& o = fx.Create("enemy");
        o.SetActive(false);
        o.transform().SetPosition(vec3(at, 0));
        auto& rend = o.AddComponent<SpriteRenderer>();
        rend.sprite = &SpriteFactory::Circle(0.5f);
        auto& d = o.AddComponent<Dummy>();
        d.trap = trap;
        d.dangerFactor = danger;
        d.maxHealth = 10.0f;
        // The renderer ties the enemy to something the camera can see, which the danger count
        // depends on.
        d.myRend = &rend;
        o.SetActive(true);
        return d;
    }
};

TEST(EnemyManagerTest, EnemiesAreListedWhileSwitchedOnInTheOrderTheyCame) {
    RegisterScene t;
    Dummy& a = t.Enemy();
    Dummy& b = t.Enemy();
    Dummy& c = t.Enemy();
    ASSERT_EQ(t.reg->enemiesOnScreen.size(), 3u);
    EXPECT_EQ(t.reg->enemiesOnScreen[1].get(), &b.gameObject());
    EXPECT_EQ(t.reg->enemiesOnScreenScripts[2].get(), &c);
    // Set to a number that differs from the list's length: one loss takes 5 to 4 while the list
    // goes from 3 to 2.
    t.reg->enemyCounter = 5;
    b.gameObject().SetActive(false);
    ASSERT_EQ(t.reg->enemiesOnScreen.size(), 2u);
    EXPECT_EQ(t.reg->enemiesOnScreenScripts[0].get(), &a);
    EXPECT_EQ(t.reg->enemiesOnScreenScripts[1].get(), &c);
    EXPECT_EQ(t.reg->enemyCounter, 4);
    // Leaving the register sets 100, not the 1000 that an enemy gets on being switched on or while
    // the ship is dead.
    EXPECT_FLOAT_EQ(b.distanceFromPlayer, 100.0f);
}

TEST(EnemyManagerTest, SwitchingOnAndOffInAnyOrderKeepsTheListAndItsLookUpsRight) {
    RegisterScene t;
    std::vector<Dummy*> all;
    for (int i = 0; i < 8; ++i) all.push_back(&t.Enemy());
    // Off from the front, the middle and the back; one comes back on at the end.
    for (int i : {0, 4, 7, 2}) all[static_cast<size_t>(i)]->gameObject().SetActive(false);
    all[4]->gameObject().SetActive(true);
    // Taking out 0, 4, 7 and 2 leaves 1, 3, 5, 6 in their old order, and 4 joins again at the end,
    // not in its former place.
    const std::vector<Dummy*> expected = {all[1], all[3], all[5], all[6], all[4]};
    ASSERT_EQ(t.reg->enemiesOnScreenScripts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t.reg->enemiesOnScreenScripts[i].get(), expected[i]);
        // Each removal moves the later enemies forward, so a stored index has to move with them. A
        // stale one would give the wrong number here or send the hit below to another enemy.
        EXPECT_EQ(t.reg->IndexOf(expected[i]->gameObject()), static_cast<int>(i));
        EXPECT_TRUE(t.reg->HitEnemy(expected[i]->gameObject(), 1.0f, 0, 0, vec2(0)));
    }
    // Enemy 4 is left out because it came back. The others must give -1 and refuse the hit, with
    // no leftover entry from their time on the list.
    for (int i : {0, 2, 7}) {
        EXPECT_EQ(t.reg->IndexOf(all[static_cast<size_t>(i)]->gameObject()), -1);
        EXPECT_FALSE(t.reg->HitEnemy(all[static_cast<size_t>(i)]->gameObject(), 1, 0, 0, {}));
    }
}

TEST(EnemyManagerTest, ATrapLeavingTheArenaIsNotAKill) {
    RegisterScene t;
    Dummy& trap = t.Enemy(vec2(0), true);
    // A count of 1 is the touchy case: were the trap counted as a kill, it would reach zero and
    // start a wave.
    t.reg->enemyCounter = 1;
    trap.gameObject().SetActive(false);
    EXPECT_TRUE(t.reg->enemiesOnScreen.empty());
    EXPECT_EQ(t.reg->enemyCounter, 1);
    EXPECT_EQ(t.nextWaves(), 0);
}

TEST(EnemyManagerTest, TheLastKillStartsTheNextWaveOnlyWhileTheShipLives) {
    for (const bool dead : {false, true}) {
        RegisterScene t;
        ShipMain::dead = dead;  // as the ship's death sequence sets it
        Dummy& last = t.Enemy();
        // Being a trap, it has no share in enemyCounter, so the count of 1 stands for the other
        // enemy alone.
        Dummy& straggler = t.Enemy(vec2(0), true);  // a trap, still out when the wave ends
        t.reg->enemyCounter = 1;
        last.gameObject().SetActive(false);
        // The count falls whether or not the ship lives; the ship's death holds back only the wave
        // that would follow.
        EXPECT_EQ(t.reg->enemyCounter, 0);
        EXPECT_EQ(t.nextWaves(), dead ? 0 : 1) << dead;
        // Ending the wave kills what is left through the arena controller.
        EXPECT_EQ(straggler.deaths, dead ? 0 : 1) << dead;
    }
}

// The count goes 0, -1, then 2 after the announcement, 1 and 0. A wave starts on reaching exactly
// zero, so the early loss at -1 starts nothing yet still counts towards the next wave.
TEST(EnemyManagerTest, ACountBelowZeroWaitsForLaterAnnouncements) {
    RegisterScene t;
    Dummy& a = t.Enemy();
    Dummy& b = t.Enemy();
    Dummy& c = t.Enemy();
    t.reg->enemyCounter = 0;
    a.gameObject().SetActive(false);
    EXPECT_EQ(t.reg->enemyCounter, -1);
    EXPECT_EQ(t.nextWaves(), 0);
    // Added and not assigned: plain 3 would forget the early loss, and the count would end at 1
    // with no enemy left to bring it down.
    t.reg->enemyCounter += 3;  // the next wave announces its three
    b.gameObject().SetActive(false);
    EXPECT_EQ(t.nextWaves(), 0);
    c.gameObject().SetActive(false);
    EXPECT_EQ(t.reg->enemyCounter, 0);
    EXPECT_EQ(t.nextWaves(), 1);
}

TEST(EnemyManagerTest, HitsReachRegisteredEnemiesWithTheDamageUpgrade) {
    soul::test::TempFolder dir;
    RegisterScene t;
    StartSaveStore(t.fx.engine(), dir.path());
    GameObject& holder = t.fx.Create("Stats");
    // Switched off while the upgrade table is filled in, so the holder starts up with the table
    // complete.
    holder.SetActive(false);
    auto& stats = holder.AddComponent<StatsHolder>();
    StatsHolder::upgradeReference damage{
        "damage", 0, 1, {{0, 1.5f, 0, 0, ""}, {0, 2.0f, 0, 0, ""}}, ""};
    stats.upgrades = {damage};
    holder.SetActive(true);
    // Confirms which entry is in force before the hit relies on it: level 1 of the damage upgrade
    // gives 1.5, not the 2.0 of the next entry.
    ASSERT_FLOAT_EQ(stats.GetUpgradeStat("damage", 1), 1.5f);

    Dummy& enemy = t.Enemy(vec2(1, 0));
    EXPECT_TRUE(t.reg->HitEnemy(enemy.gameObject(), 2.0f, 20.0f, 0.1f, vec2(-1, 0)));
    ASSERT_EQ(enemy.hits.size(), 1u);
    // 2.0 x 1.5 = 3.0, which leaves 7 of the enemy's 10 health. Force, time stop and origin pass
    // through unscaled.
    EXPECT_FLOAT_EQ(enemy.hits[0].damage, 3.0f);
    EXPECT_FLOAT_EQ(enemy.hits[0].force, 20.0f);
    EXPECT_FLOAT_EQ(enemy.hits[0].timeStop, 0.1f);
    EXPECT_EQ(enemy.hits[0].from, vec2(-1, 0));
    EXPECT_FLOAT_EQ(enemy.health, 7.0f);

    // A boss part is not registered: the register leaves it alone and the shot sends the
    // message with its own damage, as a projectile does.
    GameObject& part = t.fx.Create("boss part");
    part.tag = "ENEMY";
    auto& p = part.AddComponent<Part>();
    const int listed = static_cast<int>(t.reg->enemiesOnScreen.size());
    // The false result tells the caller to deliver the hit itself. The part then takes 2.0 and not
    // 3.0, since the multiplier is applied on the register's path.
    if (!t.reg->HitEnemy(part, 2.0f, 20.0f, 0.0f, vec2(0))) part.SendMessage("CallOnHit", 2.0f);
    EXPECT_FLOAT_EQ(p.taken, 2.0f);
    EXPECT_EQ(static_cast<int>(t.reg->enemiesOnScreen.size()), listed);

    // Neither is an enemy already switched off.
    enemy.gameObject().SetActive(false);
    EXPECT_FALSE(t.reg->HitEnemy(enemy.gameObject(), 2.0f, 20.0f, 0.0f, vec2(0)));
    EXPECT_EQ(enemy.hits.size(), 1u);
    // The instance is static, so it is cleared here for the tests that follow.
    StatsHolder::instance.reset();
}

TEST(EnemyManagerTest, DangerCountsOnlyEnemiesTheCameraSees) {
    RegisterScene t;
    t.Enemy(vec2(2, 1), false, 1.5f);
    t.Enemy(vec2(-3, -2), false, 2.0f);
    Dummy& far = t.Enemy(vec2(40, 0), false, 4.0f);  // outside the view
    t.fx.Frames(1);
    // 1.5 + 2.0 = 3.5; the enemy at x = 40 is listed but adds nothing.
    EXPECT_FLOAT_EQ(t.reg->dangerCounter, 3.5f);
    far.transform().SetPosition(vec3(5, 0, 0));
    t.fx.Frames(1);
    // Its 4.0 now joins in, 3.5 + 4.0 = 7.5. The sum is made afresh for the frame; added on to the
    // last one it would be 11.
    EXPECT_FLOAT_EQ(t.reg->dangerCounter, 7.5f);
}

TEST(EnemyManagerTest, DistancesAreSquaredAndFarWhileTheShipIsDead) {
    RegisterScene t;
    t.ship->transform().SetPosition(vec3(1, 1, 0));
    Dummy& e = t.Enemy(vec2(4, 5));
    EXPECT_FLOAT_EQ(e.distanceFromPlayer, 1000.0f);  // set on enabling
    t.fx.Frames(1);
    // The offset is (3, 4), so 9 + 16 = 25. Code that compares against this value has to square
    // its own range.
    EXPECT_FLOAT_EQ(e.distanceFromPlayer, 25.0f);
    EXPECT_FLOAT_EQ(t.reg->GetDistance(e.gameObject()), 25.0f);
    ShipMain::dead = true;
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(e.distanceFromPlayer, 1000.0f);
    EXPECT_FLOAT_EQ(t.reg->GetDistance(e.gameObject()), 1000.0f);
}

// Both calls must reach both enemies: each is silenced and takes a single blast of 0.5 damage from
// the ship's position, with no time stop.
TEST(EnemyManagerTest, ShipDeathSilencesAndBlastsEveryEnemyInOrder) {
    RegisterScene t;
    t.ship->transform().SetPosition(vec3(2, -1, 0));
    Dummy& a = t.Enemy(vec2(1, 0));
    Dummy& b = t.Enemy(vec2(-1, 0));
    t.reg->SilenceEnemies();
    t.reg->ShipExplosion();
    for (Dummy* d : {&a, &b}) {
        EXPECT_TRUE(d->isSilenced());
        ASSERT_EQ(d->hits.size(), 1u);
        EXPECT_FLOAT_EQ(d->hits[0].damage, 0.5f);
        EXPECT_FLOAT_EQ(d->hits[0].force, 10.0f);
        EXPECT_FLOAT_EQ(d->hits[0].timeStop, 0.0f);
        EXPECT_EQ(d->hits[0].from, vec2(2, -1));
    }
}

TEST(EnemyManagerTest, KillAllSurvivesDeathsThatSwitchOthersOff) {
    RegisterScene t;
    Dummy& a = t.Enemy();
    Dummy& b = t.Enemy();
    Dummy& c = t.Enemy();
    a.vanishOnDeath = true;
    a.takeAlong = &b.gameObject();  // a blast that takes its neighbour out
    // High enough that two losses can't bring it to zero, so no wave end mixes its own kills into
    // the counts below.
    t.reg->enemyCounter = 10;
    t.reg->KillAll();
    EXPECT_EQ(a.deaths, 1);
    EXPECT_EQ(b.deaths, 0);  // gone before its turn
    EXPECT_EQ(c.deaths, 1);
    // Only the third enemy is still listed: it died, but its object stays switched on. The two
    // that left take the count from 10 to 8.
    EXPECT_EQ(t.reg->enemiesOnScreen.size(), 1u);
    EXPECT_EQ(t.reg->enemyCounter, 8);
}

TEST(EnemyManagerTest, AnEnemyDestroyedDuringPlayIsALossLikeOneSwitchedOff) {
    // A boss that destroys its own object at its death must still end its wave.
    for (const bool trap : {false, true}) {
        RegisterScene t;
        Dummy& boss = t.Enemy(vec2(0), trap);
        t.reg->enemyCounter = 1;
        Destroy(boss.gameObject());
        // The destruction is carried out by the time this frame ends, and the register has to
        // learn of it without a SetActive(false) from the test.
        t.fx.Frames(1);
        EXPECT_TRUE(t.reg->enemiesOnScreen.empty()) << trap;
        EXPECT_EQ(t.reg->enemyCounter, trap ? 1 : 0) << trap;
        EXPECT_EQ(t.nextWaves(), trap ? 0 : 1) << trap;
    }
}

TEST(EnemyManagerTest, LeavingTheSceneIsNotTheWaveBeingWon) {
    RegisterScene t;
    t.Enemy();
    // One short of a win: if unloading the enemy counted as a kill, the count would reach zero and
    // start a wave.
    t.reg->enemyCounter = 1;
    // The arena and the sequencer outlive the load, so a count taken at teardown would show.
    soul::WaveManager& planner = *t.sequencer->wm;
    // The planner and its boss wave sit on objects of their own, so keeping the sequencer alone
    // would leave it without them.
    for (GameObject* kept : {&t.arena->gameObject(), &t.sequencer->gameObject(),
                             &planner.gameObject(), &planner.bossWave->gameObject()}) {
        DontDestroyOnLoad(*kept);
    }
    t.fx.Build([](Scene& s) { s.CreateObject("next"); }, "Next");
    EXPECT_EQ(t.nextWaves(), 0);
    // The register itself was not kept, so its static instance must be empty and not point into
    // the old scene.
    EXPECT_FALSE(EnemyManager::instance);
}

}  // namespace
