/*
 * Runs the enemy types through simulated time in a small scene and checks how they move, attack,
 * get hurt, come back after being switched off and behave once the ship is dead. Each test makes
 * its own EnemyScene, or one per table row, spawns enemies directly or from a pool, advances the
 * clock with Step or Frames and then reads public state. Several tests call hit handlers
 * themselves instead of waiting for a collision. Direction is judged by dot products of unit
 * vectors, speed by Speed alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "content/enemies/MaceHead.h"
#include "enemies/ChargerEnemy.h"
#include "enemies/ChaserEnemy.h"
#include "enemies/CreeperEnemy.h"
#include "enemies/HunterEnemy.h"
#include "enemies/MaceEnemy.h"
#include "enemies/NanoBot.h"
#include "enemies/RunnerEnemy.h"
#include "enemies/SawEnemy.h"
#include "enemies/Sheilder.h"
#include "enemies/ShooterEnemy.h"
#include "enemies/Shuriken.h"
#include "enemies/StalkerEnemy.h"
#include "enemies/TickEnemy.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "run/MaceSetup.h"
#include "ship/Projectile.h"
#include "ship/ShipMace.h"
#include "support/EnemyScene.h"
#include "support/TestTemplates.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::AddTestPool;
using soul::test::EnemyScene;

/// Records the hits it takes; the base's reaction is not needed to read who hurts whom.
class Target : public BaseEnemy {
  public:
    // Filled by position in push_back, in the argument order of InflictDamage. The first three are
    // all floats, so a changed field order would still compile and mix them up.
    struct Hit {
        float damage, knockback, timeStop;
        vec2 from;
    };
    std::vector<Hit> hits;
    // Leaves health untouched, so a hit of whatever size neither kills the target nor starts a
    // death that could disturb the reading.
    void InflictDamage(float damage, float knockback, float timeStop, vec2 bullet) override {
        hits.push_back({damage, knockback, timeStop, bullet});
    }
};

/// Awake from the first frame and turning almost at once.
template <class T>
void Quick(T& e) {
    // Timed steps can then count from the spawn. The Sheilder test does not use this helper and
    // has to add innactiveTime to its first step instead.
    e.innactiveTime = 0.0f;
    e.turnRate = 60.0f;
}

// Magnitude only: an enemy racing the wrong way passes a speed check, so tests that care about
// direction compare headings too.
float Speed(const BaseEnemy& e) {
    return glm::length(e.rbe->velocity());
}

// Converting to vec2 drops z, so a difference in depth does not count as distance.
float DistanceToShip(const EnemyScene& t, const BaseEnemy& e) {
    return glm::length(vec2(e.transform().position() - t.ship->transform().position()));
}

// The chaser has two rows because its speed depends on distance: 1 from nine units away, 11 from
// five.
TEST(RosterTest, ChasersCloseOnTheShipAtTheirOwnSpeeds) {
    struct Case {
        const char* name;
        // Hides the concrete type so one loop can run the rows. The lambdas spell out their
        // BaseEnemy& return type because plain deduction would drop the reference and return an
        // object by value.
        std::function<BaseEnemy&(EnemyScene&, vec2)> make;
        vec2 from;
        float speed;
    };
    const std::vector<Case> cases{
        {"runner",
         [](EnemyScene& t, vec2 at) -> BaseEnemy& {
             return t.Enemy<RunnerEnemy>(at, Quick<RunnerEnemy>);
         },
         {0, 9},
         5.0f},
        {"stalker",
         [](EnemyScene& t, vec2 at) -> BaseEnemy& {
             return t.Enemy<StalkerEnemy>(at, Quick<StalkerEnemy>);
         },
         {9, 0},
         6.0f},
        {"chaser far",
         [](EnemyScene& t, vec2 at) -> BaseEnemy& {
             return t.Enemy<ChaserEnemy>(at, Quick<ChaserEnemy>);
         },
         {0, -9},
         1.0f},
        {"chaser near",
         [](EnemyScene& t, vec2 at) -> BaseEnemy& {
             return t.Enemy<ChaserEnemy>(at, Quick<ChaserEnemy>);
         },
         {-5, 0},
         11.0f},
        {"saw",
         [](EnemyScene& t, vec2 at) -> BaseEnemy& {
             return t.Enemy<SawEnemy>(at, Quick<SawEnemy>);
         },
         {0, 9},
         12.0f},
        {"tick",
         [](EnemyScene& t, vec2 at) -> BaseEnemy& {
             return t.Enemy<TickEnemy>(at, Quick<TickEnemy>);
         },
         {9, 0},
         10.0f},
    };
    for (const Case& c : cases) {
        EnemyScene t;
        BaseEnemy& e = c.make(t, c.from);
        const float start = DistanceToShip(t, e);
        // Short enough that no row arrives before it is measured: the saw covers at most 12 * 0.25
        // = 3 of its 9 units, the near chaser 2.75 of its 5.
        t.fx.Step(0.25f);
        EXPECT_NEAR(Speed(e), c.speed, 0.05f) << c.name;
        // The dot of two unit vectors is the cosine of the angle between them. A weave of 60
        // degrees gives 0.5, so the 0.45 bound leaves about three degrees of slack.
        const vec2 toShip =
            glm::normalize(vec2(t.ship->transform().position() - e.transform().position()));
        // The saw weaves up to 60 degrees off its aim; the others head straight in.
        EXPECT_GT(glm::dot(glm::normalize(e.rbe->velocity()), toShip), 0.45f) << c.name;
        EXPECT_LT(DistanceToShip(t, e), start) << c.name;
    }
}

// The firing cycle is entered through SetDestination, but the shot itself comes from a direct
// SpawnBullets call, so recoil and muzzle positions can be read before another frame moves
// anything.
TEST(RosterTest, TheShooterStopsAtItsDestinationAimsAndFiresOneShotFromEachMuzzle) {
    EnemyScene t;
    soul::test::PlaceTestWalls(t.fx.scene(), *t.arena, 30.0f, 20.0f);
    GenericPool* shots =
        AddTestPool(t.fx.scene(), t.pools->transform(), soul::test::TestProjectile(), 2);
    // The shots are counted and inspected in this pool later on, so it has to be the one the
    // shooter draws from.
    t.pools->projectilePool = shots;
    t.fx.Frames(1);
    ShooterEnemy* s = nullptr;
    s = &t.Enemy<ShooterEnemy>({4, 4}, [&](ShooterEnemy& e) {
        Quick(e);
        e.rbe->SetDrag(6.0f);
        // Builds the two muzzles as children of the shooter, so they turn with its aim. The sign
        // of x picks the field: -0.3 becomes leftGun, 0.3 rightGun.
        for (float x : {-0.3f, 0.3f}) {
            GameObject& gun = e.gameObject().scene().CreateObject("gun", &e.transform());
            gun.transform().SetLocalPosition(vec3(x, 0.8f, 0.0f));
            (x < 0 ? e.leftGun : e.rightGun) = &gun.transform();
        }
    });
    t.fx.Frames(1);
    // A destination within one unit of where it stands: the cycle starts in that frame.
    s->SetDestination(vec2(s->transform().position()) + vec2(0.3f, 0.0f));
    t.fx.Frames(1);
    EXPECT_EQ(s->myState, ShooterEnemy::enemyState::shooting);
    EXPECT_TRUE(s->isShooting());
    t.fx.Step(0.6f);
    EXPECT_LT(Speed(*s), 1.0f) << "it stops";
    // The ship stands at the origin, so the negated position points at it. A dot above 0.99 means
    // within about eight degrees.
    const vec2 aim = glm::normalize(-vec2(s->transform().position()));
    EXPECT_GT(glm::dot(vec2(s->transform().up()), aim), 0.99f) << "it turns to aim at the ship";

    s->SpawnBullets();
    EXPECT_FALSE(s->isShooting());
    // Velocity along the shooter's own up axis, negative because it is thrown away from where it
    // aims. No frame may run before this read, as drag would pull the value off 15 by more than
    // the tolerance.
    EXPECT_NEAR(glm::dot(s->rbe->velocity(), vec2(s->transform().up())), -15.0f, 1e-3f)
        << "recoil, backwards";
    // Has to be fatal: the checks below index poolList and rely on both shots being out.
    ASSERT_EQ(EnemyScene::Out(*shots), 2);
    for (const auto& o : shots->poolList) {
        const Projectile& p = o->GetRequiredComponent<Projectile>();
        EXPECT_FLOAT_EQ(p.speed, 15.0f);
        EXPECT_FLOAT_EQ(p.range, 2.0f);
        EXPECT_FLOAT_EQ(p.damage, 5.0f);
        EXPECT_FLOAT_EQ(p.stunLength, 1.0f);
        EXPECT_GT(glm::dot(vec2(o->transform().up()), aim), 0.99f);
    }
    // Exact equality holds only because the shot has not moved yet. It also pins that the right
    // muzzle takes the first object of the pool.
    EXPECT_EQ(vec2(shots->poolList[0]->transform().position()), vec2(s->rightGun->position()));
    // Three game seconds after it stopped it walks to a new point.
    t.fx.Step(3.0f);
    // The 0.6 seconds from before and the 3.0 here make 3.6, clear of the three-second pause.
    EXPECT_EQ(s->myState, ShooterEnemy::enemyState::moving);
    // Walls 30 by 20 reach 15 and 10 from the centre; the margin of three leaves 12 and 7 for the
    // new point.
    const vec2 to = s->currentDestination();
    EXPECT_GE(to.x, -12.0f);
    EXPECT_LE(to.x, 12.0f) << "three units inside the walls";
    EXPECT_GE(to.y, -7.0f);
    EXPECT_LE(to.y, 7.0f);
}

TEST(RosterTest, TheShurikenDriftsWhileItSpinsUpThenDashesAt20) {
    EnemyScene t;
    Shuriken& s = t.Enemy<Shuriken>({0, 8}, Quick<Shuriken>);
    // Clears whatever velocity the spawn left, so that speed seen later comes from the shuriken
    // itself.
    s.rbe->SetVelocity(vec2(0.0f));
    // The two steps bracket the start of the dash: still spinning up at 0.9 seconds, charging by
    // 1.05.
    t.fx.Step(0.9f);
    EXPECT_FALSE(s.charging);
    EXPECT_LT(Speed(s), 1.0f) << "no speed of its own while it spins up";
    t.fx.Step(0.15f);
    ASSERT_TRUE(s.charging);
    // The flag goes up first; the dash speed is read a frame later.
    t.fx.Frames(1);
    EXPECT_NEAR(Speed(s), 20.0f, 0.05f);
    EXPECT_GE(s.chargeTarget, 0.5f);
    EXPECT_LE(s.chargeTarget, 1.0f);
    // Striking the ship ends the dash at once.
    s.ShipHit();
    EXPECT_FALSE(s.charging);
    // ShipHit puts the target back to the lower end of the range checked above, not to a new
    // random value.
    EXPECT_FLOAT_EQ(s.chargeTarget, 0.5f);
    EXPECT_LT(t.ship->health(), t.ship->maxHealth);
}

TEST(RosterTest, TheChargerWindsUpTurningThenDashesStraightAt15UntilAWall) {
    EnemyScene t;
    ChargerEnemy& c = t.Enemy<ChargerEnemy>({0, 8}, [](ChargerEnemy& e) {
        Quick(e);
        // With a charge time of 1 the checks fall at 0.6, 0.85 and 1.1 seconds: winding up, then
        // flagged as charging (from 1 - 0.25 = 0.75 on), then moving at dash speed.
        e.chargeTime = 1.0f;
    });
    c.rbe->SetVelocity(vec2(0.0f));
    t.fx.Step(0.6f);
    EXPECT_FALSE(c.charging);
    EXPECT_LT(Speed(c), 1.0f);
    t.fx.Step(0.25f);
    EXPECT_TRUE(c.charging) << "a quarter second before the dash";
    t.fx.Step(0.25f);
    EXPECT_NEAR(Speed(c), 15.0f, 0.05f);
    // Kept as the reference for the two checks that follow: first that the dash holds its line,
    // then that the wall reverses it.
    const vec2 heading = glm::normalize(c.rbe->velocity());
    t.ship->transform().SetPosition(vec3(5, 5, 0));  // it no longer turns after the ship
    t.fx.Step(0.1f);
    // 0.999 allows under three degrees of drift, far less than a charger still following the
    // displaced ship would show.
    EXPECT_GT(glm::dot(glm::normalize(c.rbe->velocity()), heading), 0.999f);
    // Called directly, with no wall in the scene. It must end the dash, empty the counter and
    // reverse the velocity in the same call, since no frame runs before the checks.
    c.WallHit();
    EXPECT_FALSE(c.charging);
    EXPECT_FLOAT_EQ(c.chargeCounter, 0.0f);
    EXPECT_LT(glm::dot(c.rbe->velocity(), heading), -9.0f) << "bounces back at 10";
}

TEST(RosterTest, AChargerSpawnedFullyWoundUpDashesOnItsFirstFrameOverTheWindUp) {
    EnemyScene t;
    ChargerEnemy& c = t.Enemy<ChargerEnemy>({0, 8}, [](ChargerEnemy& e) {
        Quick(e);
        e.chargeTime = 2.0f;
        // Starts the counter exactly at the threshold, 2.0 of 2.0, so the next bit of elapsed time
        // carries it over.
        e.chargeCounter = 2.0f;
    });
    t.fx.Frames(2);
    EXPECT_TRUE(c.charging);
    // Above 2.0 means the counter went on from the preset value; a reset on the first run would
    // have left it near zero.
    EXPECT_GT(c.chargeCounter, 2.0f);
    t.fx.Frames(1);
    EXPECT_NEAR(Speed(c), 15.0f, 0.05f);
}

/// The chapter's own content: the tick template and the pools it takes from.
struct TickScene : EnemyScene {
    GenericPool *ticks = nullptr, *boom = nullptr;
    TickScene() {
        ticks = AddTestPool(fx.scene(), pools->transform(), TickTemplate(), 1);
        // An empty builder is enough, because the tests only count how many of these objects are
        // out.
        boom = AddTestPool(fx.scene(), pools->transform(), Prefab{"boom", [](GameObject&) {}}, 1);
        fx.Frames(1);
        // The pool is registered under the name "boom", and the tests count blasts by what leaves
        // it.
        pools->effectPools.Add({"boom", boom});
    }
};

TEST(RosterTest, TheTickRunsInStopsNextToTheShipAndItsBlastStunsTheShipAndEndsIt) {
    TickScene t;
    // A ship that holds its place, as a steering player would.
    t.ship->gameObject().GetComponent<Rigidbody2D>()->SetIsKinematic(true);
    // Spawned twelve units above and turned half round, so its up axis points down at the ship.
    GameObject* o = t.ticks->GetObject(vec3(0, 12, 0), QuatZ(180));
    TickEnemy& tick = o->GetRequiredComponent<TickEnemy>();
    t.fx.Step(0.45f);
    EXPECT_FALSE(tick.charging);
    // Stops on the first charging frame, so the distance is read where the tick halted. The cap of
    // 120 frames turns a tick that never arrives into a failed check instead of an endless loop.
    for (int i = 0; i < 120 && !tick.charging; ++i) t.fx.Frames(1);
    EXPECT_TRUE(tick.charging) << "within a unit of the ship";
    EXPECT_LT(DistanceToShip(t, tick), 1.3f);
    // Taken after the approach and before the blast, so only what the fuse causes counts as lost
    // health.
    const float before = t.ship->health();
    t.fx.Step(1.0f);  // its fuse runs out
    EXPECT_FALSE(o->activeSelf()) << "gone at once, no death animation";
    EXPECT_EQ(EnemyScene::Out(*t.boom), 1);
    EXPECT_LT(t.ship->health(), before);
    EXPECT_GT(glm::length(t.ship->gameObject().GetComponent<Rigidbody2D>()->velocity()), 40.0f)
        << "thrown";
}

TEST(RosterTest, ATickKilledByAShotDropsAndVanishesWithItsBoom) {
    TickScene t;
    t.Upgrade("soulDrop") = 1.0f;
    GameObject* o = t.ticks->GetObject(vec3(0, 5, 0), QuatZ(180));
    t.fx.Frames(1);
    // No frame runs after this call, so the vanishing, the boom and the two coins must all happen
    // inside the hit itself.
    EXPECT_TRUE(t.reg->HitEnemy(*o, 100.0f, 10.0f, 0.0f, vec2(0.0f)));
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(EnemyScene::Out(*t.boom), 1);
    EXPECT_EQ(EnemyScene::Out(*t.coins), 2);
    EXPECT_FALSE(t.BlastPlaying()) << "no death sound of the base";
}

TEST(RosterTest, TheSheilderCreepsBehindItsShieldAndReleasesACountedSawEvery3Seconds) {
    EnemyScene t;
    GenericPool* saws = AddTestPool(t.fx.scene(), t.pools->transform(), SawTemplate(), 1);
    GenericPool* sheilders = AddTestPool(t.fx.scene(), t.pools->transform(), SheilderTemplate(), 1);
    t.fx.Frames(1);
    t.pools->enemyPools.Add({"saw", saws});
    // Set by hand to stand for the sheilder alone, so that one released saw brings it to 2.
    t.reg->enemyCounter = 1;
    GameObject* o = sheilders->GetObject(vec3(0, 8, 0), QuatZ(180));
    Sheilder& s = o->GetRequiredComponent<Sheilder>();
    // The child's name and its tag differ in case, "Sheild" against "SHEILD"; both are compared
    // exactly as written.
    const Transform* shield = o->transform().Find("Sheild");
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->gameObject().tag, "SHEILD");
    const auto* box = shield->gameObject().GetComponent<BoxCollider2D>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isTrigger()) << "solid, so bullets stop on it";

    // Ends 2.9 seconds after waking, just short of the three-second release, so an early saw would
    // show in the count.
    t.fx.Step(s.innactiveTime + 2.9f);
    EXPECT_EQ(EnemyScene::Out(*saws), 0);
    EXPECT_NEAR(Speed(s), 1.0f, 0.05f);
    // Stops in the frame the saw appears, because the position check needs it still within half a
    // unit of the spawn point.
    for (int i = 0; i < 30 && EnemyScene::Out(*saws) == 0; ++i) t.fx.Frames(1);
    ASSERT_EQ(EnemyScene::Out(*saws), 1);
    EXPECT_EQ(t.reg->enemyCounter, 2) << "the wave must kill the saw too";
    EXPECT_LT(glm::length(vec2(saws->poolList[0]->transform().position()) -
                          vec2(s.spawnPoint->position())),
              0.5f);
}

TEST(RosterTest, NanoBotsSplitIntoTwoSmallerBotsForFourGenerations) {
    EnemyScene t;
    GenericPool* bots = AddTestPool(t.fx.scene(), t.pools->transform(), NanoBotTemplate(), 1);
    t.fx.Frames(1);
    t.pools->enemyPools.Add({"nanobot", bots});
    t.reg->enemyCounter = 1;
    // The pool holds one bot and two more are to be born, so it must be allowed to grow.
    bots->canResize = true;
    GameObject* first = bots->GetObject(vec3(0, 5, 0), QuatZ(0));
    NanoBot& bot = first->GetRequiredComponent<NanoBot>();
    EXPECT_FLOAT_EQ(bot.health, 4.0f) << "a wave's bot, size 0.14";
    const int speed = bot.currentSpeed();
    EXPECT_GE(speed, 5);
    EXPECT_LE(speed, 9);

    // Generation 2 splits into two of generation 3 with health 1 each.
    bot.SetSize(0.14f * 0.8f * 0.8f);
    EXPECT_FLOAT_EQ(bot.health, 2.0f);
    // The parent stays in play, unchanged in size but one faster, and two children join it: 1 + 2
    // = 3 both in the counter and in the pool.
    bot.Reproduce();
    EXPECT_EQ(bot.currentSpeed(), speed + 1);
    EXPECT_EQ(t.reg->enemyCounter, 3);
    ASSERT_EQ(EnemyScene::Out(*bots), 3);
    for (const auto& o : bots->poolList) {
        // The parent is in the same pool with its own size and a health of 2, so it must not be
        // checked as a child.
        if (o.get() == first) continue;
        const NanoBot& child = o->GetRequiredComponent<NanoBot>();
        EXPECT_NEAR(child.transform().localScale().x, 0.14f * 0.8f * 0.8f * 0.8f, 1e-5f);
        EXPECT_FLOAT_EQ(child.health, 1.0f);
    }

    // Generation 4 no longer splits, nor does any bot in a crowd of 30.
    bot.SetSize(0.14f * std::pow(0.8f, 4.0f));
    EXPECT_FLOAT_EQ(bot.health, 1.0f);
    // The counter is only 3 here, so size alone, about 0.0573, is what stops this split.
    bot.Reproduce();
    // Back to full size, so that the next refusal can come only from the crowd and not from the
    // generation.
    bot.SetSize(0.14f);
    t.reg->enemyCounter = 30;
    bot.Reproduce();
    EXPECT_EQ(EnemyScene::Out(*bots), 3);
    EXPECT_EQ(t.reg->enemyCounter, 30);
}

TEST(RosterTest, ACreepersSizeHealthAndDangerFollowItsCurveAtEveryEnabling) {
    EnemyScene t;
    CreeperEnemy& c = t.Enemy<CreeperEnemy>({0, 8}, [](CreeperEnemy& e) {
        // Runs straight from 0.5 to 1.5, which bounds the scale. At 0.5 the creeper has danger 5
        // and health 0.25 * 200 = 50; at 1.5 it has 15 and 450.
        e.sizeScaler = AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
    });
    // Both start outside the curve's range on the far side, so the first draw replaces them.
    float smallest = 10.0f, largest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        const float s = c.transform().localScale().x;
        EXPECT_FLOAT_EQ(c.transform().localScale().y, s);
        EXPECT_FLOAT_EQ(c.dangerFactor, 10.0f * s);
        EXPECT_FLOAT_EQ(c.maxHealth, static_cast<float>(RoundHalfEven(s * s * 200.0f)));
        EXPECT_FLOAT_EQ(c.health, c.maxHealth);
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
        c.gameObject().SetActive(false);
        // No frame passes before the next round reads the creeper, so the new size and what
        // follows from it must be set during the enabling itself.
        c.gameObject().SetActive(true);
    }
    EXPECT_GE(smallest, 0.5f);
    EXPECT_LE(largest, 1.5f);
    EXPECT_GT(largest - smallest, 0.5f) << "a fresh draw every time";
}

// The other side is a Target in every row and only its enemyType string changes, so these rows pin
// decisions made on that string and not on the class.
TEST(RosterTest, BumpingDealsTheTableDamageThroughTheRegister) {
    struct Case {
        const char* bumper;
        std::function<BaseEnemy&(EnemyScene&)> make;
        const char* otherType;
        bool hurts;
        float damage, force, timeStop;
    };
    const auto saw = [](EnemyScene& t) -> BaseEnemy& {
        // The saw's own type is set as well, since the rows tell its own kind from the rest: a saw
        // spares saws, while a shooter hurts only shooters.
        return t.Enemy<SawEnemy>({3, 3}, [](SawEnemy& e) { e.enemyType = "saw"; });
    };
    const auto shooter = [](EnemyScene& t) -> BaseEnemy& {
        return t.Enemy<ShooterEnemy>({3, 3}, [](ShooterEnemy& e) { e.enemyType = "shooter"; });
    };
    const auto dashing = [](EnemyScene& t) -> BaseEnemy& {
        // Only the charging flag separates this shuriken from the drifting one, which hurts
        // nobody.
        return t.Enemy<Shuriken>({3, 3}, [](Shuriken& e) { e.charging = true; });
    };
    const auto drifting = [](EnemyScene& t) -> BaseEnemy& { return t.Enemy<Shuriken>({3, 3}); };
    const auto charger = [](EnemyScene& t) -> BaseEnemy& { return t.Enemy<ChargerEnemy>({3, 3}); };
    const auto mace = [](EnemyScene& t) -> BaseEnemy& { return t.Enemy<MaceEnemy>({3, 3}); };
    const auto runner = [](EnemyScene& t) -> BaseEnemy& { return t.Enemy<RunnerEnemy>({3, 3}); };
    const auto tick = [](EnemyScene& t) -> BaseEnemy& { return t.Enemy<TickEnemy>({3, 3}); };
    // Damage is listed before the upgrade. The mace is the one bumper here that strikes its own
    // kind and also stops time.
    const std::vector<Case> cases{
        {"saw", saw, "runner", true, 2, 20, 0},
        {"saw", saw, "saw", false, 0, 0, 0},
        {"shooter", shooter, "shooter", true, 2, 20, 0},
        {"shooter", shooter, "runner", false, 0, 0, 0},
        {"dashing shuriken", dashing, "runner", true, 2, 20, 0},
        {"dashing shuriken", dashing, "shuriken", false, 0, 0, 0},
        {"dashing shuriken", dashing, "impaler", false, 0, 0, 0},
        {"drifting shuriken", drifting, "runner", false, 0, 0, 0},
        {"charger", charger, "runner", true, 2, 20, 0},
        {"charger", charger, "impaler", false, 0, 0, 0},
        {"mace", mace, "runner", true, 5, 50, 0.02f},
        {"mace", mace, "mace", true, 5, 50, 0.02f},
        {"runner", runner, "runner", false, 0, 0, 0},
        {"tick", tick, "saw", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyScene t;
        // Scales damage alone: 2 becomes 3 and 5 becomes 7.5, while knockback and time stop must
        // arrive as listed.
        t.Upgrade("damage") = 1.5f;
        Target& other = t.Enemy<Target>({0, 3}, [&](Target& e) { e.enemyType = c.otherType; });
        BaseEnemy& bumper = c.make(t);
        bumper.EnemyHit(other.gameObject());
        const std::string what = std::string(c.bumper) + " into " + c.otherType;
        if (!c.hurts) {
            EXPECT_TRUE(other.hits.empty()) << what;
            // The zeros in a harmless row are not compared with anything.
            continue;
        }
        ASSERT_EQ(other.hits.size(), 1u) << what;
        EXPECT_FLOAT_EQ(other.hits[0].damage, c.damage * 1.5f) << what << ": times the upgrade";
        EXPECT_FLOAT_EQ(other.hits[0].knockback, c.force) << what;
        EXPECT_FLOAT_EQ(other.hits[0].timeStop, c.timeStop) << what;
        EXPECT_EQ(other.hits[0].from, vec2(bumper.transform().position())) << what;
    }
}

TEST(RosterTest, ThePerksMaceRidesWithTheShipSwingingAndSmashesWhatItMeets) {
    EnemyScene t;
    GameObject& perk = Instantiate(MacePerkTemplate(), vec3(3, 3, 0), QuatZ(0));
    auto& ride = perk.GetRequiredComponent<ShipMace>();
    auto& setup = perk.GetRequiredComponent<MaceSetup>();
    EXPECT_GE(ride.spin(), 50.0f);
    EXPECT_LE(ride.spin(), 149.0f);
    EXPECT_GE(setup.chainLinks, 3);
    EXPECT_LE(setup.chainLinks, 14);
    t.ship->transform().SetPosition(vec3(-2, 1, 0));
    t.fx.Step(0.5f);
    EXPECT_EQ(vec2(perk.transform().position()), vec2(-2, 1)) << "on the ship";
    // Spin is in degrees a second, so half a second turns it by half its value, 25 to 74.5. That
    // stays below 180, where the angle could wrap; the absolute value accepts either direction.
    EXPECT_NEAR(std::abs(perk.transform().eulerZ()), ride.spin() * 0.5f, 1.0f);
    EXPECT_TRUE(t.reg->enemiesOnScreen.empty()) << "the ship's own mace is no enemy";

    Target& other = t.Enemy<Target>({0, 3});
    // A hand-made contact with only the touched object filled in, passed straight to the head, so
    // the result does not depend on where the swing happens to be.
    Collision2D touch;
    touch.gameObject = &other.gameObject();
    setup.head->gameObject().GetRequiredComponent<MaceHead>().OnCollisionEnter2D(touch);
    ASSERT_EQ(other.hits.size(), 1u);
    EXPECT_FLOAT_EQ(other.hits[0].damage, 5.0f);
    EXPECT_FLOAT_EQ(other.hits[0].knockback, 50.0f);
    EXPECT_FLOAT_EQ(other.hits[0].timeStop, 0.02f);
}

TEST(RosterTest, FirstRunValuesSurviveReuseWhileEnablingValuesStartOver) {
    EnemyScene t;
    ChargerEnemy& charger = t.Enemy<ChargerEnemy>({0, 8}, Quick<ChargerEnemy>);
    TickEnemy& tick = t.Enemy<TickEnemy>({8, 0}, Quick<TickEnemy>);
    ShooterEnemy& shooter = t.Enemy<ShooterEnemy>({-8, 0}, Quick<ShooterEnemy>);
    // Lets the first-run setup finish before values are planted; otherwise it could overwrite them
    // and look like a reset.
    t.fx.Frames(2);
    charger.chargeCounter = 1.25f;
    tick.charging = true;
    shooter.myState = ShooterEnemy::enemyState::shooting;
    shooter.SetDestination(vec2(3, 3));
    for (BaseEnemy* e : std::initializer_list<BaseEnemy*>{&charger, &tick, &shooter}) {
        // Below full, so that a refill on enabling is visible.
        e->health = 0.5f;
        e->gameObject().SetActive(false);
        e->gameObject().SetActive(true);
        EXPECT_FLOAT_EQ(e->health, e->maxHealth);
        EXPECT_FALSE(e->active);
    }
    // The split under test: the charger's counter and the shooter's state and destination outlive
    // the cycle, while the tick's charging flag, health and active start over.
    EXPECT_FLOAT_EQ(charger.chargeCounter, 1.25f);
    EXPECT_FALSE(tick.charging);
    EXPECT_EQ(shooter.myState, ShooterEnemy::enemyState::shooting);
    EXPECT_EQ(shooter.currentDestination(), vec2(3, 3));
}

TEST(RosterTest, ASawKeepsItsLastWeaveWhenReused) {
    EnemyScene t;
    SawEnemy& saw = t.Enemy<SawEnemy>({0, 8});
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        t.fx.Step(1.0f);
        seen.push_back(saw.currentOffset());
        EXPECT_GE(seen.back(), -60);
        EXPECT_LE(seen.back(), 59);
    }
    // The count includes the first reading itself, so 6 would mean that the weave never changed.
    EXPECT_NE(std::count(seen.begin(), seen.end(), seen.front()), 6) << "a new weave every second";
    saw.gameObject().SetActive(false);
    saw.gameObject().SetActive(true);
    // Three seconds would bring new weaves in a first run; after re-enabling, the offset must stay
    // as it is.
    const int kept = saw.currentOffset();
    t.fx.Step(3.0f);
    EXPECT_EQ(saw.currentOffset(), kept);
}

TEST(RosterTest, AfterTheShipDiesEachTypeRunsOffOrCoastsAsItsTableSays) {
    // Speed 0 with `away` false: it keeps whatever velocity it had.
    struct Case {
        const char* name;
        std::function<BaseEnemy&(EnemyScene&)> make;
        bool away;
        float speed;
    };
    const vec2 at{0, 5};
    // The nanobot's speed is written as 50 times its size of 0.14, which is 7.
    const std::vector<Case> cases{
        {"saw", [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<SawEnemy>(at, Quick<SawEnemy>); },
         true, 2},
        {"shooter",
         [&](EnemyScene& t) -> BaseEnemy& {
             return t.Enemy<ShooterEnemy>(at, Quick<ShooterEnemy>);
         },
         true, 2},
        {"stalker",
         [&](EnemyScene& t) -> BaseEnemy& {
             return t.Enemy<StalkerEnemy>(at, Quick<StalkerEnemy>);
         },
         true, 5},
        {"runner",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<RunnerEnemy>(at, Quick<RunnerEnemy>); },
         true, 2},
        {"chaser",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<ChaserEnemy>(at, Quick<ChaserEnemy>); },
         true, 5},
        {"hunter",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<HunterEnemy>(at, Quick<HunterEnemy>); },
         true, 10},
        {"creeper",
         [&](EnemyScene& t) -> BaseEnemy& {
             return t.Enemy<CreeperEnemy>(at, [](CreeperEnemy& e) {
                 Quick(e);
                 // A constant curve fixes the size at 1, so the random draw cannot vary this row.
                 e.sizeScaler = AnimationCurve::Constant(0, 1, 1);
             });
         },
         true, 10},
        {"nanobot",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<NanoBot>(at, Quick<NanoBot>); }, true,
         50 * 0.14f},
        {"sheilder",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<Sheilder>(at, Quick<Sheilder>); }, false,
         0},
        {"shuriken",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<Shuriken>(at, Quick<Shuriken>); }, false,
         0},
        {"tick",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<TickEnemy>(at, Quick<TickEnemy>); },
         false, 0},
        {"charger",
         [&](EnemyScene& t) -> BaseEnemy& {
             return t.Enemy<ChargerEnemy>(at, Quick<ChargerEnemy>);
         },
         false, 0},
        {"mace",
         [&](EnemyScene& t) -> BaseEnemy& { return t.Enemy<MaceEnemy>(at, Quick<MaceEnemy>); },
         false, 0},
    };
    for (const Case& c : cases) {
        EnemyScene t;
        BaseEnemy& e = c.make(t);
        // The enemy has to wake while the ship is still alive; the assertion stops the test if it
        // did not.
        t.fx.Frames(2);
        ASSERT_TRUE(e.active) << c.name;
        ShipMain::dead = true;
        // At right angles to the line from the ship, so a coasting enemy keeps exactly this
        // velocity and a fleeing one has to turn.
        e.rbe->SetVelocity(vec2(3.0f, 0.0f));
        // Long enough for the slowest turner (a hunter backing off turns at 1).
        t.fx.Step(2.5f);
        if (!c.away) {
            EXPECT_NEAR(e.rbe->velocity().x, 3.0f, 0.05f) << c.name;
            EXPECT_NEAR(e.rbe->velocity().y, 0.0f, 0.05f) << c.name;
            continue;
        }
        EXPECT_NEAR(Speed(e), c.speed, 0.05f) << c.name;
        // With the ship at the origin, the position itself is the direction away from it. 0.9
        // allows about 26 degrees.
        const vec2 fromShip = glm::normalize(vec2(e.transform().position()));
        EXPECT_GT(glm::dot(glm::normalize(e.rbe->velocity()), fromShip), 0.9f) << c.name;
    }
}

}  // namespace
