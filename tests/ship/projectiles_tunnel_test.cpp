/*
 * Fires shots at targets 0.05 thick and checks that none gets past between two physics steps.
 * Speed and size come from the shipped weapon table, and the cases then raise the time scale and
 * the speed. Each scene is built first, then the clock is set, and only then do targets and shots
 * go in, so the whole flight uses the longer step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/projectiles/ProjectileTemplates.h"
#include "platform/core/Application.h"
#include "ship/Bullet.h"
#include "ship/Projectile.h"
#include "ship/VolumeTestScene.h"
#include "state/DesignerTables.h"

namespace {

using namespace platform;
using soul::test::HitRecorder;
using soul::test::VolumeScene;

/// The fastest shot and the smallest bullet that the shipped weapon table can give.
struct TableExtremes {
    // Both start at values the first usable row replaces. If no row is usable the speed stays 0,
    // which the first test asserts against.
    float speed = 0.0f;
    float size = 1e9f;
};
TableExtremes FromTable() {
    // Has to be set before the tables are asked for, as they are read from this folder.
    Application::assetsPath = SOUL_SOURCE_ASSETS;
    TableExtremes e;
    for (const auto& w : soul::DesignerTables::Shipped().weapons) {
        for (const auto& s : w.stats) {
            // A row without shot speed launches nothing, and its size must not count towards the
            // smallest bullet.
            if (s.shotSpeed <= 0.0f) continue;
            e.speed = std::max(e.speed, s.shotSpeed);
            // Taken apart from the speed, so the two may come from different weapons. The pair is
            // then at least as hard as any single row.
            e.size = std::min(e.size, s.defaultSize.x);
        }
    }
    return e;
}

struct Case {
    float timeScale;
    float speedFactor;
};
// Scale 1.6 with four times the speed carries a shot 6.4 times as far per step as the first case.
constexpr Case kCases[] = {{1.0f, 1.0f}, {1.6f, 1.0f}, {1.6f, 4.0f}};
constexpr float kThin = 0.05f;

/// Sets the clock as the time manager would; one physics step per frame.
void SetTimeScale(VolumeScene& t, float scale) {
    Time::timeScale = scale;
    // The step grows with the scale, to 0.032 s at 1.6, so there are no extra steps to catch a
    // fast shot; each one simply reaches further.
    Time::fixedDeltaTime = 0.02f * scale;
    t.fx.Frames(1);
}

TEST(TunnellingTest, NoBulletPassesAThinEnemyOrWallAtAnySpeedTheTableGives) {
    const TableExtremes table = FromTable();
    ASSERT_GT(table.speed, 0.0f);
    for (const Case c : kCases) {
        const float speed = table.speed * c.speedFactor;
        const float perStep = speed * 0.02f * c.timeScale;
        // Several start points, so the steps fall on every side of the thin target.
        for (int phase = 0; phase < 5; ++phase) {
            SCOPED_TRACE(testing::Message()
                         << "speed " << speed << " scale " << c.timeScale << " phase " << phase);
            soul::StatsHolder::weaponStats stats = soul::test::Stats(1.0f, 1.0f, speed);
            stats.defaultSize = vec3(table.size, table.size, 1.0f);
            VolumeScene t(stats);
            SetTimeScale(t, c.timeScale);
            // The enemy spans y from -1 to 1 and the wall from 2 to 4, so the bullets at y = 0 and
            // y = 3 each meet just one of them.
            HitRecorder& enemy = t.Enemy(vec2(6.0f, 0.0f), vec2(kThin, 2.0f));
            t.Solid("WALL", vec2(14.0f, 3.0f), vec2(kThin, 2.0f));
            // Moves the start back by 0 to 4 fifths of a step. From a single start point the steps
            // might happen to land on the target and hide a gap.
            const float start = -perStep * static_cast<float>(phase) / 5.0f;
            GameObject& first = Instantiate(soul::BulletTemplate(), vec3(start, 0, 0), QuatZ(-90));
            GameObject& second = Instantiate(soul::BulletTemplate(), vec3(start, 3, 0), QuatZ(-90));
            t.fx.Step(1.0f);
            EXPECT_EQ(enemy.hits.size(), 1u);
            EXPECT_FALSE(first.activeSelf());
            // Asks for the burst rather than the switch, since the burst may already be over.
            EXPECT_TRUE(second.GetRequiredComponent<soul::Bullet>().exploding())
                << "burst on the wall";
            // A bullet may come to rest up to one step beyond the wall, but no further.
            EXPECT_LT(second.transform().position().x, 14.0f + perStep + 0.01f);
        }
    }
}

TEST(TunnellingTest, NoEnemyShotPassesAThinWall) {
    for (const Case c : kCases) {
        const float speed = FromTable().speed * c.speedFactor;
        SCOPED_TRACE(testing::Message() << "speed " << speed << " scale " << c.timeScale);
        // The weapon's speed of 0 plays no part here; the enemy shot gets its own from
        // SetProperties.
        VolumeScene t(soul::test::Stats(1.0f, 1.0f, 0.0f));
        SetTimeScale(t, c.timeScale);
        t.Solid("WALL", vec2(8.0f, 0.0f), vec2(kThin, 2.0f));
        GameObject& obj = Instantiate(soul::EnemyShotTemplate(), vec3(0.0f), QuatZ(-90));
        // A range of 5 s outlasts the 1 s of flight, so only the wall can have stopped the shot.
        obj.GetRequiredComponent<soul::Projectile>().SetProperties(speed, 5.0f, 1.0f, 0.5f,
                                                                   vec4(1.0f));
        t.fx.Step(1.0f);
        EXPECT_EQ(obj.GetRequiredComponent<soul::Projectile>().myRb->velocity(), vec2(0.0f))
            << "stopped to burst";
        EXPECT_LT(obj.transform().position().x, 8.0f + speed * 0.02f * c.timeScale + 0.01f);
    }
}

}  // namespace
