#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/spider/Web.h"
#include "bosses/spider/WebConnectors.h"
#include "content/waves/HazardContent.h"
#include "enemies/MaceEnemy.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/TempFolder.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/MaceSetup.h"
#include "run/MutatorManager.h"
#include "run/PoolManager.h"
#include "run/mutators/FourCornersMaces.h"
#include "run/mutators/MiddleMace.h"
#include "run/mutators/WebMutator.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// The first chapter's scene with its real pools, maces, webs and ship.
class MutatorsTest : public ::testing::Test {
  protected:
    MutatorsTest() {
        StartGameContent(fx, dir.path());
        fx.engine().LoadSceneNow("Section1");
        fx.Frames(2);
        ship = ShipMain::instance.get();
        ship->invinsible = true;
    }
    ~MutatorsTest() override {
        StatsHolder::instance.reset();
        ShipMain::dead = false;
    }

    template <class T>
    T& Mutator() {
        for (const Ref<BaseMutator>& m : MutatorManager::instance->mutators) {
            if (auto* t = dynamic_cast<T*>(m.get())) return *t;
        }
        throw std::runtime_error("no such mutator in the scene");
    }
    std::vector<MaceSetup*> MacesOut() const {
        std::vector<MaceSetup*> out;
        for (const auto& o : PoolManager::instance->enemyPools["mace"].poolList) {
            if (o && o->activeSelf()) out.push_back(&o->GetRequiredComponent<MaceSetup>());
        }
        return out;
    }
    void PlaceShip(vec2 at) {
        ship->transform().SetPosition(vec3(at, 0.0f));
        if (auto* rb = ship->GetComponent<Rigidbody2D>()) rb->SetVelocity(vec2(0.0f));
    }

    TempFolder dir;
    SceneFixture fx{17};
    ShipMain* ship = nullptr;
};

TEST_F(MutatorsTest, TheSceneRollsItsThreeHazardsFromTheDesignersList) {
    ASSERT_TRUE(MutatorManager::instance);
    EXPECT_EQ(MutatorManager::instance->mutators.size(), 3u);
    EXPECT_NO_THROW(Mutator<MiddleMace>());
    EXPECT_NO_THROW(Mutator<FourCornersMaces>());
    EXPECT_TRUE(Mutator<WebMutator>().web);
}

TEST_F(MutatorsTest, TheMiddleMaceSwingsAtItsChainsPaceAndGoesAtTheWavesEnd) {
    std::vector<int> lengths;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const int counted = EnemyManager::instance->enemyCounter;
        Mutator<MiddleMace>().StartMutator();
        fx.Step(1.9f);
        EXPECT_TRUE(MacesOut().empty()) << "it comes 2 s after the wave starts";
        fx.Step(0.2f);
        const std::vector<MaceSetup*> out = MacesOut();
        ASSERT_EQ(out.size(), 1u);
        MaceSetup& m = *out[0];
        const int length = m.chainLinks;
        lengths.push_back(length);
        EXPECT_GE(length, 5);
        EXPECT_LE(length, 29);
        const float k = m.script->speed / static_cast<float>(31 - length);
        EXPECT_FLOAT_EQ(k, std::round(k));
        EXPECT_GE(k, 2.0f);
        EXPECT_LE(k, 7.0f);
        EXPECT_NEAR(glm::length(vec2(m.transform().position())), 0.0f, 1e-4f);
        // The head hangs at the end of the chain drawn for that many links.
        const float reach = glm::length(vec2(m.head->position() - m.bolt->position()));
        EXPECT_NEAR(reach, m.chainRend->sprite->size().y * m.chain->lossyScale().y, 1e-3f);
        EXPECT_TRUE(m.script->trap);
        EXPECT_GE(EnemyManager::instance->IndexOf(m.script->gameObject()), 0);
        EXPECT_EQ(EnemyManager::instance->enemyCounter, counted) << "a trap counts for nothing";

        // The wave's end kills what is left on screen; the mace goes back to its pool.
        EnemyManager::instance->KillAll();
        fx.Step(1.0f);
        EXPECT_TRUE(MacesOut().empty());
        EXPECT_EQ(EnemyManager::instance->enemyCounter, counted);
    }
    // Longer chains reach farther, and swing slower on average: the lengths vary.
    EXPECT_NE(*std::min_element(lengths.begin(), lengths.end()),
              *std::max_element(lengths.begin(), lengths.end()));
}

TEST_F(MutatorsTest, FourCornerMacesStandInFromEachCornerOfTheArenaTheWaveSet) {
    GameChanger::instance->SetBattleBounds(30, 12);
    Mutator<FourCornersMaces>().StartMutator();
    fx.Step(2.1f);
    const std::vector<MaceSetup*> out = MacesOut();
    ASSERT_EQ(out.size(), 4u);
    const int length = out[0]->chainLinks;
    EXPECT_GE(length, 0);
    EXPECT_LE(length, 14);
    const float k = out[0]->script->speed / static_cast<float>(15 - length);
    EXPECT_FLOAT_EQ(k, std::round(k));
    EXPECT_GE(k, 10.0f);
    EXPECT_LE(k, 39.0f);
    // In the order top-left, bottom-left, top-right, bottom-right, all e in from their corner.
    const float e = out[0]->transform().position().x + 15.0f;
    EXPECT_GE(e, 0.6f - 1e-4f);
    EXPECT_LE(e, 12.0f + 1e-4f);
    const std::vector<vec2> at = {
        {-15 + e, 6 - e}, {-15 + e, -6 + e}, {15 - e, 6 - e}, {15 - e, -6 + e}};
    const std::vector<float> turn = {0, 180, 0, 180};
    const std::vector<bool> clockwise = {true, false, false, true};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i]->chainLinks, length);
        EXPECT_FLOAT_EQ(out[i]->script->speed, out[0]->script->speed);
        EXPECT_NEAR(out[i]->transform().position().x, at[i].x, 1e-3f);
        EXPECT_NEAR(out[i]->transform().position().y, at[i].y, 1e-3f);
        EXPECT_NEAR(
            std::abs(std::remainder(AngleZ(out[i]->transform().rotation()) - turn[i], 360.0f)),
            0.0f, 1e-2f);
        EXPECT_EQ(out[i]->script->clockwise, clockwise[i]);
    }
}

TEST_F(MutatorsTest, WebsSpanTheArenaWallToWallAndHoldTheShipUntilItPullsFree) {
    GameChanger::instance->SetBattleBounds(30, 20);
    PlaceShip(vec2(40, 40));  // out of the way until the test puts it on a strand
    Mutator<WebMutator>().StartMutator();
    fx.Step(2.1f);
    std::vector<Web*> webs = FindObjectsOfType<Web>();
    ASSERT_GE(webs.size(), 1u);
    ASSERT_LE(webs.size(), 9u);
    const auto onEdge = [](vec2 p) {
        return std::abs(std::abs(p.x) - 15.0f) < 1e-3f || std::abs(std::abs(p.y) - 10.0f) < 1e-3f;
    };
    for (Web* w : webs) {
        EXPECT_TRUE(onEdge(w->startPos)) << w->startPos.x << ", " << w->startPos.y;
        EXPECT_TRUE(onEdge(w->endPos)) << w->endPos.x << ", " << w->endPos.y;
        EXPECT_LE(std::abs(w->startPos.x), 15.0f + 1e-3f);
        EXPECT_LE(std::abs(w->startPos.y), 10.0f + 1e-3f);
    }
    fx.Step(3.0f);  // shot across and solid
    Web* web = nullptr;
    for (Web* w : webs) {
        EXPECT_FALSE(w->setup);
        // One long enough to catch the ship in its middle, well inside the arena.
        if (!web && glm::length(w->endPos - w->startPos) > 12.0f) web = w;
    }
    if (!web) GTEST_SKIP() << "no long strand in this roll";
    for (Web* w : webs)
        if (w != web) w->gameObject().SetActive(false);
    EXPECT_TRUE(web->startConnect->gameObject().activeSelf());
    EXPECT_TRUE(web->endConnect->gameObject().activeSelf());

    // Into the strand: caught.
    PlaceShip(web->midPoint);
    fx.Frames(3);
    ASSERT_TRUE(web->sticky);
    EXPECT_FLOAT_EQ(ship->extraGrip, 1.0f);
    EXPECT_GE(ship->gripCounter, 1.0f);
    // Pulling less than 4 away keeps it; the middle of the strand follows the ship.
    const vec2 caught = web->gripPoint;
    const vec2 across =
        glm::normalize(vec2(-(web->endPos - web->startPos).y, (web->endPos - web->startPos).x));
    PlaceShip(caught + across * 3.0f);
    fx.Frames(2);
    EXPECT_TRUE(web->sticky);
    EXPECT_NEAR(web->web->positions[1].x, caught.x + across.x * 3.0f, 0.5f);
    PlaceShip(caught + across * 4.5f);
    fx.Frames(2);
    EXPECT_FALSE(web->sticky) << "broke free";
    EXPECT_FLOAT_EQ(ship->extraGrip, 0.0f);
    EXPECT_TRUE(web->col->isActiveAndEnabled()) << "the strand can catch again";
    fx.Step(0.3f);  // the freeze frame of breaking free

    // Caught again, then the end anchor is shot away: the strand lets go and collapses.
    PlaceShip(web->midPoint);
    fx.Frames(3);
    ASSERT_TRUE(web->sticky);
    web->endConnect->gameObject().SendMessage("CallOnHit", 2.5f);
    EXPECT_TRUE(web->endConnect->gameObject().activeSelf()) << "four damage takes an anchor";
    web->endConnect->gameObject().SendMessage("CallOnHit", 2.5f);
    EXPECT_FALSE(web->endConnect->gameObject().activeSelf());
    EXPECT_TRUE(web->dead);
    EXPECT_TRUE(web->deathEnd);
    fx.Frames(2);
    EXPECT_FLOAT_EQ(ship->extraGrip, 0.0f) << "a strand that goes lets the ship go";
    fx.Step(3.0f);
    EXPECT_FALSE(web->gameObject().activeSelf()) << "collapsed toward its start";
}

TEST_F(MutatorsTest, TwoStrandsHoldTheShipTwiceAndFreeItOneByOne) {
    Web& level = Instantiate(WebTemplate()).GetRequiredComponent<Web>();
    Web& upright = Instantiate(WebTemplate()).GetRequiredComponent<Web>();
    level.StartSetup(vec2(-10, 0), vec3(10, 0, 0));
    upright.StartSetup(vec2(-3, -8), vec3(-3, 8, 0));
    PlaceShip(vec2(40, 40));
    fx.Step(3.0f);
    PlaceShip(vec2(-5, 0));
    fx.Frames(3);
    ASSERT_TRUE(level.sticky);
    EXPECT_FALSE(upright.sticky);
    fx.Step(0.3f);  // the freeze frame of the catch
    PlaceShip(vec2(-3, 0));
    fx.Frames(3);
    ASSERT_TRUE(upright.sticky);
    EXPECT_FLOAT_EQ(ship->extraGrip, 2.0f);
    // Over 4 from where the level strand caught it, under 4 from the upright one.
    fx.Step(0.3f);
    PlaceShip(vec2(-3, 3.5f));
    fx.Frames(2);
    EXPECT_FALSE(level.sticky);
    EXPECT_TRUE(upright.sticky);
    EXPECT_FLOAT_EQ(ship->extraGrip, 1.0f);
    EXPECT_GE(ship->gripCounter, 1.0f) << "still held";
    fx.Step(0.3f);
    PlaceShip(vec2(0, 4.5f));
    fx.Frames(2);
    EXPECT_FALSE(upright.sticky);
    EXPECT_FLOAT_EQ(ship->extraGrip, 0.0f);
}

}  // namespace
}  // namespace soul::test
