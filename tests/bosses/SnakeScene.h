#pragma once

#include <functional>

#include "bosses/snake/SnakeHead.h"
#include "bosses/snake/snakeTail.h"
#include "content/bosses/SnakeTemplate.h"
#include "economy/PurificationManager.h"
#include "platform/core/Core.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "support/EnemyScene.h"

namespace soul::test {

/// The enemy scene with what the snake adds: the pool "spit", the purification and walls for
/// a 40 x 30 arena. `Snake` makes the shipped snake, held still until a test lets it move.
struct SnakeScene {
    EnemyScene es;
    GenericPool* spit = nullptr;
    PurificationManager* purify = nullptr;

    SnakeScene() {
        using namespace platform;
        GameObject& holder = es.fx.Create("spit pool");
        spit = &holder.AddComponent<GenericPool>();
        spit->pooledObject = SnakeSpit();
        spit->poolSize = 4;
        es.pools->pools.Add({"spit", spit});
        purify = &es.fx.Create("Purification").AddComponent<PurificationManager>();
        PlaceTestWalls(es.fx.scene(), *es.arena, 40.0f, 30.0f);
        es.arena->SetBattleBounds(40.0f, 30.0f);  // so the walls stay where they are
        es.arena->thisChapter = 1;
        es.stats->chapter = 1;
    }

    /// The shipped snake at `at` facing `angle` degrees with `segments` + 1 segments, in state
    /// "still" and at rest; `setUp` sets designer values before it first runs. Returns a
    /// quarter of a second after its first frame, halfway to its first damage tick.
    SnakeHead& Snake(platform::vec2 at, int segments = 10, float angle = 180.0f,
                     const std::function<void(SnakeHead&)>& setUp = {}) {
        using namespace platform;
        GameObject& obj = Instantiate(SnakeBoss(), vec3(at, 0.0f), QuatZ(angle));
        SnakeHead& head = obj.GetRequiredComponent<SnakeHead>();
        head.number_of_segments = segments;
        head.attackID = "still";
        head.rbe->SetVelocity(vec2(0.0f));
        if (setUp) setUp(head);
        head.health = head.maxHealth;
        es.fx.Frames(1 + kTickFrames / 2);
        return head;
    }

    /// Half a tick into the next tick period: exactly one damage tick runs in between.
    void ToNextTick() { es.fx.Frames(kTickFrames); }

    static constexpr int kTickFrames = 30;  // at 60 frames a second
};

}  // namespace soul::test
