#pragma once

#include "bosses/engine/EngineThirdForm.h"
#include "bosses/engine/TheEngine.h"
#include "content/bosses/EngineTemplate.h"
#include "content/pools/SpawnSignalTemplate.h"
#include "economy/PurificationManager.h"
#include "platform/core/Core.h"
#include "run/EnemySpawner.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "support/EnemyScene.h"
#include "support/TestTemplates.h"

namespace soul::test {

/// The enemy scene with what the machine reaches for: its hit effects, the enemy shots,
/// plain saws and nanobots, spawn signals on walls for a 40 x 30 arena, a spawner and the
/// purification.
struct EngineScene {
    EnemyScene es;
    GenericPool *shots = nullptr, *saws = nullptr, *bots = nullptr, *signals = nullptr;
    PurificationManager* purify = nullptr;

    EngineScene() {
        using namespace platform;
        Transform& root = es.pools->transform();
        Scene& s = es.fx.scene();
        const Prefab plain{"plain", [](GameObject&) {}};
        for (const char* effect : {"core-hit", "armour-spark", "red-hit", "burst"})
            es.pools->effectPools.Add({effect, AddTestPool(s, root, plain, 2)});
        shots = AddTestPool(s, root, TestProjectile(), 4);
        es.pools->projectilePool = shots;
        saws = AddTestPool(s, root, Plain("saw"), 2);
        bots = AddTestPool(s, root, Plain("nanobot"), 2);
        es.pools->enemyPools.Add({"saw", saws});
        es.pools->enemyPools.Add({"nanobot", bots});
        signals = AddTestPool(s, root, GrowthsSignal(), 2);
        es.pools->pools.Add({"growths", signals});
        s.CreateObject("Spawner").AddComponent<EnemySpawner>();
        purify = &es.fx.Create("Purification").AddComponent<PurificationManager>();
        PlaceTestWalls(s, *es.arena, 40.0f, 30.0f);
        es.arena->SetBattleBounds(40.0f, 30.0f);
        es.arena->thisChapter = 3;
        es.stats->chapter = 3;
        es.fx.Frames(1);
    }

    /// The shipped machine at `at` facing `angle` degrees, awake, held still and releasing no
    /// saws.
    TheEngine& Engine(platform::vec2 at, float angle = 0.0f) {
        using namespace platform;
        GameObject& obj = Instantiate(EngineBoss(), vec3(at, 0.0f), QuatZ(angle));
        TheEngine& e = obj.GetRequiredComponent<TheEngine>();
        e.idleSpeed = 0;
        e.spawnTimer = 1000;
        es.fx.Step(e.innactiveTime + 0.1f);  // awake
        e.rbe->SetVelocity(vec2(0.0f));
        return e;
    }

    EngineThirdForm& ThirdForm(platform::vec2 at) {
        using namespace platform;
        GameObject& obj = Instantiate(EngineThirdFormTemplate(), vec3(at, 0.0f), QuatZ(0.0f));
        es.fx.Frames(1);
        return obj.GetRequiredComponent<EngineThirdForm>();
    }

    /// A pooled enemy as little as the register needs: tagged, a body, a circle.
    static platform::Prefab Plain(const char* type) {
        using namespace platform;
        return {type, [type](GameObject& root) {
                    root.tag = "ENEMY";
                    auto& e = root.AddComponent<BaseEnemy>();
                    e.enemyType = type;
                    e.rbe = &root.AddComponent<Rigidbody2D>();
                    root.AddComponent<CircleCollider2D>().SetRadius(0.3f);
                }};
    }
};

}  // namespace soul::test
