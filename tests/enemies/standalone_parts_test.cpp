#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "enemies/BossConstructor.h"
#include "enemies/Damager.h"
#include "enemies/StandaloneEnemyDamager.h"
#include "enemies/StandaloneHealthManager.h"
#include "enemies/StunScript.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/DeathManager.h"
#include "support/EnemyScene.h"

namespace {

using namespace platform;
using namespace soul;
using soul::test::EnemyScene;

/// Counts the "Death" messages its object's health part sends.
class DeathCounter : public Component {
  public:
    int deaths = 0;
    void Death() { ++deaths; }
    void Messages(MessageTable& t) override { t.on("Death", &DeathCounter::Death); }
};

/// Records the hit messages that reach its object.
class HitLog : public Component {
  public:
    std::vector<float> hits;
    void CallOnHit(float d) { hits.push_back(d); }
    void Messages(MessageTable& t) override { t.on("CallOnHit", &HitLog::CallOnHit); }
};

struct Pooled {
    StandaloneHealthManager* shm;
    DeathCounter* counter;
    std::vector<GameObject*> parts;
};

/// A many-part object: a health part on the root and `parts` weak points feeding it.
Pooled ManyParts(EnemyScene& t, float maxHealth, float limit, int parts) {
    GameObject& root = t.fx.Create("boss");
    root.SetActive(false);
    Pooled p{&root.AddComponent<StandaloneHealthManager>(), &root.AddComponent<DeathCounter>(), {}};
    p.shm->MaxHealth = maxHealth;
    p.shm->damageLimit = limit;
    for (int i = 0; i < parts; ++i) {
        GameObject& part = t.fx.Create("weak point");
        part.transform().SetParent(&root.transform());
        auto& d = part.AddComponent<Damager>();
        d.vitleOrgan = true;
        d.shm = p.shm;
        p.parts.push_back(&part);
    }
    root.SetActive(true);  // the first tick takes nothing off
    return p;
}

float StunsTaken(const EnemyScene& t, float before, float stunDamage) {
    // The ship takes 0.4 of a stun's damage outside the purgatory mode.
    return std::round((before - t.ship->health()) / (0.4f * stunDamage));
}

TEST(StandalonePartsTest, DamageFromEveryPartIsTakenTwiceASecondUpToTheLimit) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> hits;  // part, damage, all within one tick
        float healthAfter;
    };
    const std::vector<Case> cases{
        {"one hit", {{0, 1.0f}}, 9.0f},
        {"parts add up below the limit", {{0, 1.0f}, {1, 1.0f}}, 8.0f},
        {"more than the limit is lost", {{0, 1.0f}, {1, 1.0f}, {2, 3.0f}}, 7.5f},
    };
    for (const Case& c : cases) {
        EnemyScene t;
        Pooled p = ManyParts(t, 10.0f, 2.5f, 3);
        for (const auto& [part, damage] : c.hits) p.parts[part]->SendMessage("CallOnHit", damage);
        t.fx.Step(0.25f);
        EXPECT_FLOAT_EQ(p.shm->health, 10.0f) << c.name << ": nothing before the tick";
        t.fx.Step(0.3f);
        EXPECT_FLOAT_EQ(p.shm->health, c.healthAfter) << c.name;
        EXPECT_FLOAT_EQ(p.shm->pendingDamage(), 0.0f) << c.name;
        EXPECT_EQ(p.counter->deaths, 0) << c.name;
    }
}

TEST(StandalonePartsTest, DeathComesAtTheTickThatReachesExactlyZeroAndRepeats) {
    EnemyScene t;
    Pooled p = ManyParts(t, 10.0f, 2.5f, 2);
    // A heavy hit before every tick: 2.5 a tick gets through, so 10 takes four ticks.
    for (int tick = 1; tick <= 4; ++tick) {
        p.parts[tick % 2]->SendMessage("CallOnHit", 6.0f);
        t.fx.Step(0.5f);
        EXPECT_FLOAT_EQ(p.shm->health, 10.0f - 2.5f * static_cast<float>(tick)) << tick;
        EXPECT_EQ(p.counter->deaths, tick == 4 ? 1 : 0) << tick;
    }
    t.fx.Step(1.0f);
    EXPECT_EQ(p.counter->deaths, 3);  // every half second while it stays on
    EXPECT_FLOAT_EQ(p.shm->health, 0.0f);

    // Switched on again it is whole, and nothing left from before carries over.
    p.parts[0]->SendMessage("CallOnHit", 1.0f);
    p.shm->gameObject().SetActive(false);
    p.shm->gameObject().SetActive(true);
    t.fx.Step(0.6f);
    EXPECT_FLOAT_EQ(p.shm->health, 10.0f);
}

TEST(StandalonePartsTest, ABossConstructorGivesEveryLimbOneStunAndOneLineToItsOwnPool) {
    EnemyScene t;
    t.Upgrade("damage") = 2.0f;  // the ship's outgoing modifier doubles every hit
    std::vector<StandaloneHealthManager*> pools;
    std::vector<GameObject*> limbs;
    for (int b = 0; b < 2; ++b) {
        GameObject& boss = t.fx.Create("boss");
        boss.SetActive(false);
        boss.transform().SetPosition(vec3(4.0f * static_cast<float>(b) - 2.0f, 3.0f, 0.0f));
        auto& shm = boss.AddComponent<StandaloneHealthManager>();
        shm.MaxHealth = 50.0f;
        shm.damageLimit = 100.0f;
        boss.AddComponent<CircleCollider2D>().SetRadius(1.0f);
        GameObject& arm = t.fx.Create("arm");
        arm.transform().SetParent(&boss.transform());
        GameObject& claw = t.fx.Create("claw");
        claw.transform().SetParent(&arm.transform());
        claw.transform().SetPosition(boss.transform().position() + vec3(2.0f, 0.0f, 0.0f));
        claw.AddComponent<BoxCollider2D>().SetSize(vec2(0.5f));
        claw.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        // Left over from the content: replaced, not kept beside the new ones.
        claw.AddComponent<Damager>().vitleOrgan = false;
        auto& bc = boss.AddComponent<BossConstructor>();
        bc.particleType = "explosion";
        bc.baseDamage = 3.0f;
        bc.baseLength = 0.7f;
        bc.baseForce = 12.0f;
        boss.SetActive(true);
        pools.push_back(&shm);
        limbs.push_back(&claw);
    }
    t.fx.Frames(1);
    for (GameObject* claw : limbs) {
        ASSERT_EQ(claw->GetComponents<Damager>().size(), 1u);
        ASSERT_EQ(claw->GetComponents<StunScript>().size(), 1u);
        const Damager& d = *claw->GetComponent<Damager>();
        EXPECT_TRUE(d.vitleOrgan);
        EXPECT_EQ(d.vitalParticles, "explosion");
        const StunScript& s = *claw->GetComponent<StunScript>();
        EXPECT_FLOAT_EQ(s.damage, 3.0f);
        EXPECT_FLOAT_EQ(s.length, 0.7f);
        EXPECT_FLOAT_EQ(s.force, 12.0f);
    }
    EXPECT_EQ(pools[1]->GetComponent<BossConstructor>()->colliders.size(), 3u);

    const int shown = EnemyScene::Out(*t.explosion);
    limbs[1]->SendMessage("CallOnHit", 1.5f);
    EXPECT_FLOAT_EQ(pools[1]->pendingDamage(), 3.0f);
    EXPECT_FLOAT_EQ(pools[0]->pendingDamage(), 0.0f);
    EXPECT_EQ(EnemyScene::Out(*t.explosion), shown + 1);
    // The hit's effect sits on the claw and points back at the ship at the origin.
    const vec2 claw(limbs[1]->transform().position());
    const GameObject* fx = nullptr;
    for (const auto& o : t.explosion->poolList) {
        if (o && o->activeSelf() && glm::length(vec2(o->transform().position()) - claw) < 0.01f)
            fx = o.get();
    }
    ASSERT_NE(fx, nullptr);
    const vec2 up = glm::normalize(vec2(fx->transform().up()));
    EXPECT_NEAR(glm::dot(up, glm::normalize(-claw)), 1.0f, 1e-3f);

    // Switched on again: still one of each.
    pools[0]->gameObject().SetActive(false);
    pools[0]->gameObject().SetActive(true);
    t.fx.Frames(1);
    EXPECT_EQ(limbs[0]->GetComponents<Damager>().size(), 1u);
    EXPECT_EQ(limbs[0]->GetComponents<StunScript>().size(), 1u);
}

TEST(StandalonePartsTest, ANonVitalPartShowsItsOwnEffectAndHurtsNothing) {
    EnemyScene t;
    Pooled p = ManyParts(t, 10.0f, 2.5f, 1);
    auto& d = *p.parts[0]->GetComponent<Damager>();
    d.vitleOrgan = false;
    d.vitalParticles = "no such pool";
    d.nonVitalParticles = "explosion";
    const int shown = EnemyScene::Out(*t.explosion);
    p.parts[0]->SendMessage("CallOnHit", 5.0f);
    EXPECT_EQ(EnemyScene::Out(*t.explosion), shown + 1);
    t.fx.Step(0.6f);
    EXPECT_FLOAT_EQ(p.shm->health, 10.0f);
}

/// A stun part at (0, 3), trigger or solid, and the ship still and off to the side.
StunScript& StunPart(EnemyScene& t, bool trigger) {
    GameObject& part = t.fx.Create("stun part");
    part.transform().SetPosition(vec3(0.0f, 3.0f, 0.0f));
    part.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    auto& box = part.AddComponent<BoxCollider2D>();
    box.SetSize(vec2(2.0f));
    box.SetIsTrigger(trigger);
    auto& s = part.AddComponent<StunScript>();
    s.damage = 1.0f;
    s.force = 0.0f;  // the ship stays where the test puts it
    s.length = 0.2f;
    t.ship->transform().SetPosition(vec3(6.0f, 0.0f, 0.0f));
    t.fx.Frames(2);
    return s;
}

TEST(StandalonePartsTest, ASolidStunPartStunsOncePerTouch) {
    EnemyScene t;
    StunPart(t, false);
    const float before = t.ship->health();
    for (int touch = 1; touch <= 2; ++touch) {
        t.ship->transform().SetPosition(vec3(0.0f, 1.3f, 0.0f));
        for (int f = 0; f < 30; ++f) {  // pressed against it for half a second
            t.ship->GetComponent<Rigidbody2D>()->SetVelocity(vec2(0.0f, 2.0f));
            t.fx.Frames(1);
        }
        EXPECT_EQ(StunsTaken(t, before, 1.0f), static_cast<float>(touch)) << touch;
        t.ship->transform().SetPosition(vec3(6.0f, 0.0f, 0.0f));
        t.ship->GetComponent<Rigidbody2D>()->SetVelocity(vec2(0.0f));
        t.fx.Frames(3);
    }
}

TEST(StandalonePartsTest, AStunTriggerStunsAtOnceThenAgainAfterATenthOfASecondInside) {
    EnemyScene t;
    StunPart(t, true);
    t.ship->gripped = true;  // a hazard stuns a gripped ship too
    const float before = t.ship->health();
    t.ship->transform().SetPosition(vec3(0.0f, 3.0f, 0.0f));
    t.fx.Frames(1);  // 0.02 s steps at 60 frames a second: about one step a frame
    EXPECT_EQ(StunsTaken(t, before, 1.0f), 1.0f);
    t.fx.Frames(3);
    EXPECT_EQ(StunsTaken(t, before, 1.0f), 1.0f);
    t.fx.Frames(5);
    EXPECT_EQ(StunsTaken(t, before, 1.0f), 2.0f);
    // Out and back in: the counter goes on from where it was, not from full.
    t.ship->transform().SetPosition(vec3(6.0f, 0.0f, 0.0f));
    t.fx.Frames(3);
    t.ship->transform().SetPosition(vec3(0.0f, 3.0f, 0.0f));
    t.fx.Frames(1);
    EXPECT_EQ(StunsTaken(t, before, 1.0f), 2.0f);
}

TEST(StandalonePartsTest, AnEnemyDamagerHurtsRegisteredEnemiesThroughTheRegisterElseByMessage) {
    EnemyScene t;
    t.Upgrade("damage") = 2.0f;
    GameObject& ram = t.fx.Create("ram");
    ram.transform().SetPosition(vec3(0.0f, -3.0f, 0.0f));
    ram.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    ram.AddComponent<BoxCollider2D>().SetSize(vec2(1.0f));
    ram.AddComponent<StandaloneEnemyDamager>().damage = 1.5f;

    BaseEnemy& enemy = t.Enemy<BaseEnemy>({0.0f, -2.2f}, [](BaseEnemy& e) {
        e.maxHealth = 20.0f;
        e.innactiveTime = 10.0f;
    });
    GameObject& part = t.fx.Create("boss part");
    part.tag = "ENEMY";
    part.transform().SetPosition(vec3(0.0f, -3.8f, 0.0f));
    part.AddComponent<Rigidbody2D>();
    part.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    auto& log = part.AddComponent<HitLog>();
    t.fx.Frames(3);
    // Modified once by the ship (x2), once more by the register's upgrade (x2).
    EXPECT_FLOAT_EQ(enemy.health, 20.0f - 6.0f);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_FLOAT_EQ(log.hits[0], 3.0f);
}

TEST(StandalonePartsTest, DestroyEnemiesAlsoSwitchesOffStandaloneHealthParts) {
    EnemyScene t;
    Pooled p = ManyParts(t, 10.0f, 2.5f, 1);
    BaseEnemy& enemy = t.Enemy<BaseEnemy>({0.0f, 4.0f});
    auto& dm = t.fx.Create("death").AddComponent<DeathManager>();
    dm.DestroyEnemies();
    EXPECT_FALSE(p.shm->gameObject().activeSelf());
    EXPECT_FALSE(enemy.gameObject().activeSelf());
}

}  // namespace
