/*
 * Checks how a mace taken from a pool is configured and how its use ends. The shared scene holds a
 * ship and a pool of one mace, and runs one frame before a test takes the mace at a position and
 * angle and calls SetUp on it. The head's position is checked against a value worked out here from
 * the bolt and the chain sprite, not against a figure stored by the component.
 */
#include "run/MaceSetup.h"

#include <gtest/gtest.h>

#include "enemies/MaceEnemy.h"
#include "run/GenericPool.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"
#include "support/TestShip.h"
#include "support/TestTemplates.h"

namespace {

using namespace platform;
using soul::MaceSetup;
using soul::ShipMain;
using soul::test::SceneFixture;

/// The ship and a pool of one mace.
struct MaceScene {
    SceneFixture fx;
    ShipMain* ship = nullptr;
    soul::GenericPool* pool = nullptr;

    MaceScene() {
        fx.Build([&](Scene& s) {
            ship = &soul::test::AddTestShip(s, vec3(0, -5, 0));
            GameObject& root = s.CreateObject("Pools");
            pool = soul::test::AddTestPool(s, root.transform(), soul::test::TestMace(), 1);
        });
        fx.Frames(1);
    }
    MaceSetup& Take(vec3 at, float angle) {
        return pool->GetObject(at, QuatZ(angle))->GetRequiredComponent<MaceSetup>();
    }
    // Goes one chain length from the bolt against its up axis. The length is the sprite's height
    // times the chain's world scale in y, so a scale of 2 doubles it.
    static vec3 ExpectedHead(const MaceSetup& m) {
        const float length = m.chainRend->sprite->size().y * m.chain->lossyScale().y;
        return m.bolt->position() - m.bolt->up() * length;
    }
};

TEST(MaceSetupTest, SetUpHandsTheMaceItsSpinAndHangsTheHeadAtTheChainsEnd) {
    MaceScene t;
    MaceSetup& m = t.Take(vec3(3, 1, 0), 0.0f);
    m.SetUp(29, 4.0f, false);
    EXPECT_FLOAT_EQ(m.script->speed, 4.0f);
    EXPECT_FALSE(m.script->clockwise);
    EXPECT_EQ(m.chainLinks, 29);
    EXPECT_EQ(m.chainRend->sprite, &soul::test::TestChain(29));
    // The mace was taken at (3, 1) with angle 0, so the chain hangs straight down and only y
    // changes.
    EXPECT_NEAR(m.head->position().y, 1.0f - soul::test::TestChain(29).size().y, 1e-4f);
    EXPECT_NEAR(m.head->position().x, 3.0f, 1e-4f);

    // Every frame the head follows the turning mace and the chain's world scale.
    m.SetUp(5, 182.0f, true);
    m.transform().SetRotation(QuatZ(90));
    m.chain->SetLocalScale(vec3(1, 2, 1));
    // The rotation and scale were changed after SetUp, so a frame has to pass before the head
    // catches up.
    t.fx.Frames(1);
    const vec3 head = MaceScene::ExpectedHead(m);
    EXPECT_NEAR(m.head->position().x, head.x, 1e-4f);
    EXPECT_NEAR(m.head->position().y, head.y, 1e-4f);
    EXPECT_GT(m.head->position().x, 3.0f) << "turned a quarter, the chain hangs to the right";
}

TEST(MaceSetupTest, DeactivateReturnsItButTheShipsDeathDestroysIt) {
    MaceScene t;
    MaceSetup& m = t.Take(vec3(0), 0.0f);
    m.SetUp(3, 10.0f, true);
    m.gameObject().SendMessage("Deactivate");
    EXPECT_FALSE(m.gameObject().activeSelf());
    t.fx.Frames(1);
    ASSERT_TRUE(t.pool->poolList[0]) << "back in its pool";

    t.Take(vec3(0), 0.0f).SetUp(3, 10.0f, true);
    ShipMain::dead = true;  // as the ship's death sequence sets it
    // The list entry tests false once its object is destroyed, which tells this case from a copy
    // that is merely switched off.
    t.fx.Frames(1);
    EXPECT_FALSE(t.pool->poolList[0]) << "gone for good";
}

}  // namespace
