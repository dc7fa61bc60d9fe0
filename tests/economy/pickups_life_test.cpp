#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/PickupDropper.h"
#include "economy/PickupTestScene.h"

namespace {

using namespace platform;
using soul::BaseCollectable;
using soul::GenericPool;
using soul::PickupDropper;
using soul::test::PickupScene;

/// What the player sees of a pickup after `seconds` of game time at half speed.
struct Look {
    float seconds;
    bool active;
    bool shown;
};

void ExpectLifeAtHalfSpeed(PickupScene& t, BaseCollectable& pickup,
                           const std::vector<Look>& looks) {
    float at = 0.0f;
    for (const Look& l : looks) {
        SCOPED_TRACE("at " + std::to_string(l.seconds) + " s of game time");
        t.fx.Step((l.seconds - at) * 2.0f);  // real seconds at half speed
        at = l.seconds;
        EXPECT_EQ(pickup.gameObject().activeSelf(), l.active);
        if (l.active) {
            EXPECT_EQ(pickup.mySR->enabled(), l.shown);
        }
    }
}

TEST(PickupLifeTest, BlinksOutAtTheEndOfItsLifeInGameTime) {
    PickupScene t;
    t.tm->StartTimeOverride(0.5f, 1);
    t.fx.Frames(1);
    auto& coin = t.Drop(*t.coins, {10.0f, 10.0f});
    const float life = coin.lifeTime;
    ASSERT_FLOAT_EQ(life, 12.0f);
    // Lies for its life, then ten blinks of 0.1 s hidden and 0.1 s shown.
    ExpectLifeAtHalfSpeed(t, coin,
                          {{life - 0.05f, true, true},
                           {life + 0.05f, true, false},
                           {life + 0.15f, true, true},
                           {life + 1.85f, true, false},
                           {life + 1.95f, true, true},
                           {life + 2.05f, false, false}});
}

TEST(PickupLifeTest, EvenTheHardestLaunchSettlesWithinAFewUnits) {
    // The first chapter's arena is 12 units high: a drop that flies further than a quarter
    // of that reaches a wall from most places where an enemy dies, and is lost there.
    constexpr float kFastestPush = 49.0f;
    PickupScene t;
    for (GenericPool* pool : {t.coins, t.health, t.ammo}) {
        SCOPED_TRACE(pool->pooledObject.name);
        BaseCollectable& drop = t.Drop(*pool, {-10.0f, 0.0f});
        drop.myRB->SetVelocity(vec2(drop.transform().up()) * kFastestPush);
        t.fx.Step(2.0f);
        ASSERT_TRUE(drop.gameObject().activeSelf());
        EXPECT_LT(glm::length(vec2(drop.transform().position()) - vec2(-10.0f, 0.0f)), 3.0f);
        EXPECT_LT(glm::length(drop.myRB->velocity()), 0.1f) << "and lies still";
    }
}

TEST(PickupLifeTest, ADropBesideAWallComesToRestBeforeItAndOneOutsideIsLost) {
    PickupScene t({.coins = 40});
    // The walls' inner faces 20 units right and left of the middle.
    t.arena->SetBattleBounds(40.0f, 30.0f);
    t.fx.Step(0.5f);
    ASSERT_FLOAT_EQ(t.arena->rightWall->position().x, 20.0f);
    std::vector<BaseCollectable*> inside;
    for (int i = 0; i < 20; ++i) {
        // Launched straight at the wall from just inside it, or away from it.
        const float angle = i % 2 ? -90.0f : 90.0f;
        const float x = i % 2 ? 19.5f : -19.5f;
        inside.push_back(&t.Drop(*t.coins, {x, -10.0f + static_cast<float>(i)}, false, angle));
    }
    BaseCollectable& outside = t.Drop(*t.coins, {20.6f, 0.0f}, false, 90.0f);
    t.fx.Step(1.0f);
    for (BaseCollectable* coin : inside) {
        EXPECT_TRUE(coin->gameObject().activeSelf()) << "at " << coin->transform().position().y;
        EXPECT_LT(std::abs(coin->transform().position().x), 20.0f);
    }
    EXPECT_FALSE(outside.gameObject().activeSelf()) << "a drop outside is lost on the wall";
    EXPECT_EQ(t.stats->soulsBanked, 0);
}

TEST(PickupLifeTest, APulledPickupStaysInSightThroughTheBlinkAndStillGoes) {
    PickupScene t;
    t.tm->StartTimeOverride(0.5f, 1);
    // Something on the ship's layer fills the zone; with no ship to fly to it only shows.
    GameObject& lure = t.fx.Create("Lure");
    lure.SetLayer(t.ship->gameObject().layer());
    lure.transform().SetPosition(vec3(-10.0f, -10.0f, 0.0f));
    auto& zone = lure.AddComponent<CircleCollider2D>();
    zone.SetIsTrigger(true);
    zone.SetRadius(2.0f);
    t.arena->player.reset();
    t.fx.Frames(1);
    auto& health = t.Drop(*t.health, {-10.0f, -10.0f});
    const float life = health.lifeTime;
    ExpectLifeAtHalfSpeed(
        t, health,
        {{life + 0.05f, true, true}, {life + 1.85f, true, true}, {life + 2.05f, false, false}});
    EXPECT_EQ(vec2(health.transform().position()), vec2(-10.0f, -10.0f));
}

/// Everything a dropper at `at`, facing `angle`, pours out; the ship is far away.
struct Burst {
    int coins = 0, health = 0, ammo = 0;
    bool alongUp = true;
    float fastest = 0.0f;
};

Burst Count(const PickupScene& t, vec2 up) {
    Burst b;
    auto look = [&](const GenericPool& pool, int& n) {
        for (const auto& ref : pool.poolList) {
            if (!ref || !ref->activeSelf()) continue;
            ++n;
            const vec2 v = ref->GetComponent<BaseCollectable>()->myRB->velocity();
            const float speed = glm::length(v);
            b.fastest = std::max(b.fastest, speed);
            if (speed > 1e-3f && glm::dot(v / speed, up) < 0.999f) b.alongUp = false;
        }
    };
    look(*t.coins, b.coins);
    look(*t.health, b.health);
    look(*t.ammo, b.ammo);
    return b;
}

TEST(PickupDropperTest, PoursAHundredCoinsWithThreeOfEachRefillAlongItsFacing) {
    PickupScene t;
    t.tm->StartTimeOverride(0.0f, 99);  // the burst keeps real time
    GameObject& chest = t.fx.Create("Chest");
    chest.transform().SetPosition(vec3(-8.0f, -8.0f, 0.0f));
    chest.transform().SetEulerZ(30.0f);
    chest.AddComponent<PickupDropper>();
    t.fx.Step(1.0f);
    const Burst early = Count(t, vec2(chest.transform().up()));
    EXPECT_GT(early.coins, 20);
    EXPECT_LT(early.coins, 45);
    t.fx.Step(3.0f);
    const Burst b = Count(t, vec2(chest.transform().up()));
    EXPECT_EQ(b.coins, 100);
    EXPECT_EQ(b.health, 3);
    EXPECT_EQ(b.ammo, 3);
    EXPECT_TRUE(b.alongUp);
    EXPECT_LE(b.fastest, 79.0f);
}

TEST(PickupDropperTest, APoolThatRunsDryEndsTheBurstWithWhatItGave) {
    // 30 coins: the refills at the 25th coin come, the burst ends at the 31st.
    PickupScene t({.coins = 30, .health = 1, .ammo = 1, .canResize = false});
    GameObject& chest = t.fx.Create("Chest");
    chest.transform().SetPosition(vec3(-8.0f, -8.0f, 0.0f));
    chest.AddComponent<PickupDropper>();
    t.fx.Step(1.5f);
    EXPECT_EQ(PickupScene::Out(*t.coins), 30);
    EXPECT_EQ(PickupScene::Out(*t.health), 1);
    EXPECT_EQ(PickupScene::Out(*t.ammo), 1);
    // A coin back in the pool is not waited for.
    t.coins->poolList.front()->SetActive(false);
    t.fx.Step(3.0f);
    EXPECT_EQ(PickupScene::Out(*t.coins), 29);
    EXPECT_EQ(t.coins->poolList.size(), 30u);
}

}  // namespace
