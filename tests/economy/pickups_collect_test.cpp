#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/AmmoDrop.h"
#include "economy/CoinScript.h"
#include "economy/HealthDrop.h"
#include "economy/PickupTestScene.h"

namespace {

using namespace platform;
using soul::CoinScript;
using soul::test::PickupScene;

// The radii repeat the scene's "magnet" table. A penny has scale 0.3 and a dime 0.5, so running
// both shows that the radius does not grow with the coin.
TEST(PickupMagnetTest, RadiusFollowsTheUpgradeAndPullsOnlyWhatItReaches) {
    struct Case {
        int level;
        float radius;
    };
    const std::vector<Case> cases{{0, 1.5f}, {1, 2.25f}, {2, 3.0f}, {3, 4.0f}};
    for (const Case& c : cases) {
        for (int luck : {0, 1}) {  // every coin a penny, then every coin a dime
            SCOPED_TRACE("magnet level " + std::to_string(c.level) + (luck ? " dime" : " penny"));
            PickupScene t({.magnet = c.level, .luck = luck});
            // Far from the ship, so that these two are only measured and not pulled.
            auto& coin = t.Drop(*t.coins, {20.0f, 0.0f});
            auto& cross = t.Drop(*t.health, {0.0f, 20.0f});
            // Measured in world units, whatever size the coin came out.
            EXPECT_NEAR(coin.magnetRadius(), c.radius, 1e-4f);
            EXPECT_NEAR(cross.magnetRadius(), c.radius, 1e-4f);

            // The zone reaches the ship's hull just inside its radius, not just outside.
            const float reach = c.radius + PickupScene::kShipRadius;
            // At level 0 the reach is 1.5 + 0.4 = 1.9, so this coin starts at 1.8 and must get
            // below 1.6, while the other starts at -2.0 and must not move at all.
            auto& near = t.Drop(*t.coins, {reach - 0.1f, 0.0f});
            auto& far = t.Drop(*t.coins, {-(reach + 0.1f), 0.0f});
            t.fx.Step(0.1f);
            EXPECT_LT(near.transform().position().x, reach - 0.3f);
            EXPECT_FLOAT_EQ(far.transform().position().x, -(reach + 0.1f));
        }
    }
}

// The coin starts well outside the hull's radius of 0.4, so it has to be pulled in before it can
// be taken. At luck level 0 it is a penny, worth 3.
TEST(PickupMagnetTest, PulledPickupReachesTheShipAndIsTaken) {
    PickupScene t;
    auto& coin = t.Drop(*t.coins, {0.0f, 1.6f});  // inside the 1.5 zone's reach of the hull
    const int before = t.stats->soulsBanked;
    t.fx.Step(0.5f);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_EQ(t.stats->soulsBanked, before + 3);
    EXPECT_TRUE(t.Playing("Ding"));
}

TEST(CoinTest, TierByLuckWithAFixedSeed) {
    struct Case {
        int luckLevel;
        float luck;
    };
    const std::vector<Case> cases{{0, 100.0f}, {1, -1.0f}, {2, 50.0f}, {3, 95.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("luck " + std::to_string(c.luck));
        PickupScene t({.luck = c.luckLevel, .coins = 1});
        constexpr int kCoins = 800;
        int better = 0, dimes = 0;
        for (int i = 0; i < kCoins; ++i) {
            auto& coin = static_cast<CoinScript&>(t.Drop(*t.coins, {5.0f, 5.0f}));
            EXPECT_FLOAT_EQ(coin.luck, c.luck);
            const float scale = coin.transform().localScale().x;
            if (coin.coinType == "penny") {
                EXPECT_EQ(coin.value, 3);
                EXPECT_FLOAT_EQ(scale, 0.3f);
                EXPECT_EQ(coin.mySR->color, coin.penny);
            } else if (coin.coinType == "nickel") {
                EXPECT_EQ(coin.value, 10);
                EXPECT_FLOAT_EQ(scale, 0.4f);
                EXPECT_EQ(coin.mySR->color, coin.nickel);
            } else {
                ASSERT_EQ(coin.coinType, "dime");
                EXPECT_EQ(coin.value, 20);
                EXPECT_FLOAT_EQ(scale, 0.5f);
                EXPECT_EQ(coin.mySR->color, coin.dime);
            }
            better += coin.coinType != "penny";
            dimes += coin.coinType == "dime";
            coin.Disable();  // the same copy comes out again, rolled afresh
        }
        // The share of draws from 0..100 above the luck, and its square for a dime; at the
        // ends there is no share to round: every coin or none.
        const float p = std::clamp((100.0f - std::floor(c.luck)) / 101.0f, 0.0f, 1.0f);
        if (p == 0.0f || p == 1.0f) {
            EXPECT_EQ(better, p * kCoins);
            EXPECT_EQ(dimes, p * kCoins);
        } else {
            EXPECT_NEAR(better / float(kCoins), p, 0.05f);
            EXPECT_NEAR(dimes / float(kCoins), p * p, 0.04f);
        }
    }
}

// A draw equal to the luck keeps the coin as it is; one above it lifts the coin a tier.
TEST(CoinTest, TheLuckRollsEdgeIsTheLuckItself) {
    struct Case {
        int luckLevel;
        int first, second;  // the two draws, from 0..100
        const char* tier;
    };
    const std::vector<Case> cases{
        {0, 100, 0, "penny"}, {2, 50, 100, "penny"}, {2, 51, 50, "nickel"},
        {2, 51, 51, "dime"},  {1, 0, 0, "dime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "luck level " << c.luckLevel << ", draws " << c.first
                                        << " then " << c.second);
        PickupScene t({.luck = c.luckLevel, .coins = 1});
        auto& coin = static_cast<CoinScript&>(t.Drop(*t.coins, {5.0f, 5.0f}));
        // Move the generator on to a state whose next two draws are the case's.
        bool found = false;
        for (int tries = 0; tries < 1000000 && !found; ++tries) {
            const Random::State at = Random::state();
            const int first = Random::RangeInt(0, 100);
            const int second = Random::RangeInt(0, 100);
            Random::setState(at);
            found = first == c.first && second == c.second;
            if (!found) Random::NextUInt();
        }
        ASSERT_TRUE(found);
        coin.coinType = "penny";
        coin.RollUpgrade();
        EXPECT_EQ(coin.coinType, c.tier);
    }
}

TEST(CoinTest, CollectedTwiceInOneStepBanksOnce) {
    PickupScene t;
    // A second hull part tagged "PLAYER" beside the first: a coin between them touches both
    // in the same step.
    GameObject& wing = t.fx.scene().CreateObject("Wing", &t.ship->transform());
    wing.tag = "PLAYER";
    wing.SetLayer(t.ship->gameObject().layer());
    // The hull ends at x = 0.4 and the wing begins at 0.9 - 0.4 = 0.5. The coin dropped at 0.45
    // sits in the middle of that gap and overlaps both.
    wing.transform().SetLocalPosition(vec3(0.9f, 0.0f, 0.0f));
    wing.AddComponent<CircleCollider2D>().SetRadius(0.4f);
    // Lets the new collider settle into the scene before the coin appears.
    t.fx.Frames(1);
    const int before = t.stats->soulsBanked;
    auto& coin = t.Drop(*t.coins, {0.45f, 0.0f});
    t.fx.Frames(2);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    // One penny is 3; a coin handled once per contact would bank 6.
    EXPECT_EQ(t.stats->soulsBanked, before + 3);
}

// The multiplier raises the score alone: a dime banks 20 souls with or without a bar, and scores
// 20 * 4 = 80 where there is one.
TEST(CoinTest, BanksSoulsAndScoresOnlyWhereThereIsAScoreBar) {
    for (bool withBar : {false, true}) {
        SCOPED_TRACE(withBar ? "score bar" : "no score bar");
        PickupScene t({.luck = 1, .scoreBar = withBar});  // every coin a dime
        if (t.score) t.score->multiplier = 4;
        t.Drop(*t.coins, {0.0f, 0.5f});
        t.fx.Step(0.2f);
        EXPECT_EQ(t.stats->soulsBanked, 20);
        if (t.score) {
            EXPECT_EQ(t.score->score, 80);
        }
    }
}

// With a pool of one, the second drop returns the same object, which the address check confirms. A
// value or scale left over from the dime would show up as 20 or 0.5.
TEST(CoinTest, ADimeBackFromThePoolComesOutAFreshPenny) {
    PickupScene t({.luck = 1, .coins = 1});
    auto& coin = static_cast<CoinScript&>(t.Drop(*t.coins, {5.0f, 5.0f}));
    ASSERT_EQ(coin.coinType, "dime");
    coin.Disable();
    t.stats->upgradeDict["luck"].level = 0;
    auto& again = static_cast<CoinScript&>(t.Drop(*t.coins, {5.0f, 5.0f}));
    EXPECT_EQ(&again, &coin);
    EXPECT_EQ(again.coinType, "penny");
    EXPECT_EQ(again.value, 3);
    EXPECT_FLOAT_EQ(again.transform().localScale().x, 0.3f);
}

// The refill is a share of the maximum and not of what is left: from 2 rounds it gives 2 + 3 = 5,
// and from 8 it would give 11 but stops at 10. The HUD text must show the new count as well.
TEST(AmmoDropTest, RefillsAShareOfMaximumAmmunitionCappedAtTheMaximum) {
    struct Case {
        int potencyLevel;
        int ammo;
        int after;
    };
    // 0.3 of 10 rounds is 3; a full refill stops at 10.
    const std::vector<Case> cases{{0, 2, 5}, {0, 8, 10}, {1, 0, 10}, {1, 9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE("potency level " + std::to_string(c.potencyLevel) + " from " +
                     std::to_string(c.ammo));
        PickupScene t({.ammoPotency = c.potencyLevel});
        auto& gun = *t.ship->FindWeapon("dry");
        gun.ammo = c.ammo;
        auto& pickup = static_cast<soul::AmmoDrop&>(t.Drop(*t.ammo, {0.0f, 0.6f}));
        t.fx.Step(0.2f);
        EXPECT_FALSE(pickup.gameObject().activeSelf());
        EXPECT_EQ(gun.ammo, c.after);
        EXPECT_EQ(t.ammoText->text, std::to_string(c.after));
        EXPECT_TRUE(t.Playing("cock"));
    }
}

// The drop restores a fixed amount, 5 at level 0 and 20 at level 1. So 2 becomes 7, while 7 would
// become 12 and is held at 10. In the last case 22.5 damage costs 9, and the remaining 1 is filled
// up to 10.
TEST(HealthDropTest, RefillsHealthCappedAtMaximum) {
    struct Case {
        int potencyLevel;
        float damage;
        float after;
    };
    // On "medium" the ship takes 0.4 of a hit: 20 leaves 2 of its 10, 7.5 leaves 7.
    const std::vector<Case> cases{{0, 20.0f, 7.0f}, {0, 7.5f, 10.0f}, {1, 22.5f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("potency level " + std::to_string(c.potencyLevel) + " after " +
                     std::to_string(c.damage) + " damage");
        PickupScene t({.healthPotency = c.potencyLevel});
        t.ship->InflictDamage(vec2(5, 5), c.damage);
        auto& pickup = t.Drop(*t.health, {0.6f, 0.0f});
        t.fx.Step(0.2f);
        EXPECT_FALSE(pickup.gameObject().activeSelf());
        EXPECT_FLOAT_EQ(t.ship->health(), c.after);
        // The bar's scale is health as a fraction of the maximum 10, so 7 health gives 0.7.
        EXPECT_FLOAT_EQ(t.bar->transform().localScale().x, c.after / 10.0f);
        EXPECT_TRUE(t.Playing("drink"));
    }
}

TEST(PickupContactTest, AWallTakesThePickupWithoutEffectAndOtherTagsLeaveItInPlay) {
    PickupScene t;
    // Flung at the right wall, far from the ship's reach.
    auto& coin = t.Drop(*t.coins, {19.2f, 10.0f}, false, -90.0f);
    coin.myRB->SetVelocity(vec2(20.0f, 0.0f));
    // A solid untagged block in the path of another.
    GameObject& block = t.fx.scene().CreateObject("Block");
    block.SetLayer(LayerMask::NameToLayer("walls"));
    block.transform().SetPosition(vec3(-10.0f, 10.0f, 0.0f));
    block.AddComponent<BoxCollider2D>().SetSize(vec2(1.0f, 1.0f));
    auto& bumped = t.Drop(*t.coins, {-12.0f, 10.0f});
    bumped.myRB->SetVelocity(vec2(40.0f, 0.0f));
    t.fx.Step(0.5f);
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_TRUE(bumped.gameObject().activeSelf());
    EXPECT_GT(bumped.transform().position().x, -11.0f);  // it did reach the block
    EXPECT_EQ(t.stats->soulsBanked, 0);
    EXPECT_FALSE(t.Playing("Ding"));
}

}  // namespace
