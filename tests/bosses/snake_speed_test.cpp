/*
 * Measures the snake's charge in a running scene: how fast the head covers ground at two time
 * scales, and whether it still strikes a ship close ahead. ReadyToLaunch lines up ship and snake
 * on the x axis and sets the charge going; each test then steps frames until miscCounter reaches 5
 * and takes its readings from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/SnakeScene.h"
#include "run/TimeManager.h"

namespace soul::test {
namespace {

using namespace platform;

/// A snake facing +x with the ship straight ahead at `shipX`, its charge about to launch at
/// `boost`, with the game running at `timeScale`.
SnakeHead& ReadyToLaunch(SnakeScene& s, float boost, float timeScale, float shipX) {
    s.es.ship->transform().SetPosition(vec3(shipX, 0.0f, 0.0f));
    s.es.ship->invinsible = true;
    SnakeHead& head = s.Snake({-18.0f, 0.0f}, 10, -90.0f, [boost](SnakeHead& h) {
        h.boostSpeed = boost;
        h.phase = 2;
    });
    TimeManager::instance->StartTimeOverride(timeScale, 1);
    head.attackID = "charge";
    head.miscCounter = 1.99f;
    return head;
}

TEST(SnakeSpeedTest, TheChargeRunsAtItsFullSpeedAtEveryTimeScale) {
    struct Case {
        float boost;  // 100 in phase 2, 140 in phase 3
        float timeScale;
    };
    for (const Case c : std::vector<Case>{{100, 1.0f}, {140, 1.0f}, {100, 1.6f}, {140, 1.6f}}) {
        SCOPED_TRACE(testing::Message() << c.boost << " u/s at time scale " << c.timeScale);
        SnakeScene s;
        // At x = 60 the ship is 78 units from the snake's start at -18; the collision test below
        // leaves only 12.
        SnakeHead& head = ReadyToLaunch(s, c.boost, c.timeScale, 60.0f);
        while (head.miscCounter < 5.0f) s.es.fx.Frames(1);
        s.es.fx.Frames(1);
        const float x0 = head.transform().position().x;
        const float t0 = Time::fixedTime;
        s.es.fx.Frames(6);
        // Distance is divided by the fixedTime that passed, so the expected value is the boost
        // itself at either time scale: for 140, anything within 1.4.
        const float speed = (head.transform().position().x - x0) / (Time::fixedTime - t0);
        EXPECT_NEAR(speed, c.boost, c.boost * 0.01f);
        EXPECT_NEAR(head.rbe->velocity().x, c.boost, c.boost * 0.01f);
    }
}

TEST(SnakeSpeedTest, TheFastestChargeDoesNotPassThroughTheShip) {
    for (float timeScale : {1.0f, 1.6f}) {
        SCOPED_TRACE(timeScale);
        SnakeScene s;
        ShipMain& ship = *s.es.ship;
        SnakeHead& head = ReadyToLaunch(s, 140.0f, timeScale, -6.0f);
        while (head.miscCounter < 5.0f) s.es.fx.Frames(1);
        // Stops at the first frame in which the ship moves. The cap of 20 frames turns a miss into
        // a failed expectation instead of an endless loop.
        for (int i = 0; i < 20 && ship.myRB->velocity() == vec2(0.0f); ++i) s.es.fx.Frames(1);
        EXPECT_GT(ship.myRB->velocity().x, 0.0f) << "the bite threw the ship on ahead";
        EXPECT_LT(head.transform().position().x, ship.transform().position().x);
    }
}

}  // namespace
}  // namespace soul::test
