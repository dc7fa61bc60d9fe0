#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/pickups/PickupTemplates.h"
#include "economy/BaseCollectable.h"
#include "economy/ScoreBar.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/AudioManager.h"
#include "presentation/HUD_Manager.h"
#include "presentation/HealthBar.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"
#include "ship/ShipTestScene.h"
#include "ship/WeaponClasses.h"
#include "state/StatsHolder.h"
#include "support/TestArena.h"

namespace soul::test {

/// A game scene cut down to what pickups talk to: the persistent state with test upgrade
/// tables, the arena controller with real walls and an arena-wide trigger, the time manager,
/// the pools "coins", "health" and "ammo" with the shipped templates, the sound player, the
/// HUD's ammunition text, the health bar, and the ship at the origin with one weapon "dry"
/// that holds up to 10 rounds.
struct PickupScene {
    struct Setup {
        /// Levels of the test upgrades.
        int magnet = 0, luck = 0, ammoPotency = 0, healthPotency = 0;
        /// Pool sizes and whether they may grow.
        int coins = 8, health = 2, ammo = 2;
        bool canResize = true;
        bool scoreBar = false;
    };

    TempFolder dir;
    AudioFixture fx;
    StatsHolder* stats = nullptr;
    GameChanger* arena = nullptr;
    TimeManager* tm = nullptr;
    PoolManager* pools = nullptr;
    GenericPool *coins = nullptr, *health = nullptr, *ammo = nullptr;
    AudioManager* audio = nullptr;
    HUD_Manager* hud = nullptr;
    platform::Text* ammoText = nullptr;
    HealthBar* bar = nullptr;
    ScoreBar* score = nullptr;
    ShipMain* ship = nullptr;

    static constexpr float kShipRadius = 0.4f;

    PickupScene() : PickupScene(Setup{}) {}
    explicit PickupScene(Setup setup) {
        using namespace platform;
        WeaponClasses::Register("TestGun", &WeaponClasses::Make<TestGun>);
        StartSaveStore(fx.engine(), dir.path());
        fx.Build([&](Scene& s) {
            stats = &s.CreateObject("StatsHolder").AddComponent<StatsHolder>();
            stats->weaponRefs = {TestWeapon("dry", true, 10)};
            stats->upgrades = {
                TestUpgrade("health", {{10, 0}}),
                TestUpgrade("damage", {{1, 0}}),
                TestUpgrade("magnet", {{1.5f, 0}, {2.25f, 0}, {3, 0}, {4, 0}}),
                TestUpgrade("luck", {{100, 0}, {-1, 0}, {50, 0}, {95, 0}}),
                TestUpgrade("ammoPotency", {{0.3f, 0}, {1.0f, 0}}),
                TestUpgrade("healthPotency", {{5, 0}, {20, 0}}),
            };
            arena = &s.CreateObject("GameChanger").AddComponent<GameChanger>();
            PlaceWalls(s, 40, 30);
            GameObject& ground = s.CreateObject("BattleGround");
            ground.tag = "BATTLEGROUND";
            auto& box = ground.AddComponent<BoxCollider2D>();
            box.SetIsTrigger(true);
            box.SetSize(vec2(40, 30));
            tm = &s.CreateObject("TimeManager").AddComponent<TimeManager>();

            GameObject& poolRoot = s.CreateObject("Pools");
            poolRoot.SetActive(false);
            pools = &poolRoot.AddComponent<PoolManager>();
            coins = AddTestPool(s, poolRoot.transform(), CoinPickup(), setup.coins);
            health = AddTestPool(s, poolRoot.transform(), HealthPickup(), setup.health);
            ammo = AddTestPool(s, poolRoot.transform(), AmmoPickup(), setup.ammo);
            for (GenericPool* p : {coins, health, ammo}) p->canResize = setup.canResize;
            pools->objPoolHolder = {{"coins", coins}, {"health", health}, {"ammo", ammo}};
            poolRoot.SetActive(true);

            audio = &AddNamedSounds(s, {"Ding", "cock", "drink", "Crunch"});
            GameObject& hudObj = s.CreateObject("HUD");
            hud = &hudObj.AddComponent<HUD_Manager>();
            ammoText = &hudObj.AddComponent<Text>();
            hud->ammoText = ammoText;
            bar = &s.CreateObject("HealthBar").AddComponent<HealthBar>();
            if (setup.scoreBar) score = &s.CreateObject("ScoreBar").AddComponent<ScoreBar>();

            GameObject& shipObj = s.CreateObject("Ship");
            shipObj.tag = "PLAYER";
            shipObj.SetLayer(LayerMask::NameToLayer("player"));
            auto& body = shipObj.AddComponent<Rigidbody2D>();
            body.SetFreezeRotation(true);
            ship = &shipObj.AddComponent<ShipMain>();
            auto& hull = shipObj.AddComponent<CircleCollider2D>();
            hull.SetRadius(kShipRadius);
            ship->myColl = &hull;
        });
        stats->weaponsDict["dry"].equipped = true;
        stats->weaponsDict["dry"].slot = 0;
        stats->upgradeDict["magnet"].level = setup.magnet;
        stats->upgradeDict["luck"].level = setup.luck;
        stats->upgradeDict["ammoPotency"].level = setup.ammoPotency;
        stats->upgradeDict["healthPotency"].level = setup.healthPotency;
        fx.Frames(1);
    }

    ~PickupScene() { StatsHolder::instance.reset(); }

    /// Walls as the arena has them: solid boxes tagged "WALL" on the layer "walls", their
    /// inner faces at +-width/2 and +-height/2.
    void PlaceWalls(platform::Scene& s, float width, float height) {
        using namespace platform;
        PlaceTestWalls(s, *arena, width, height);
        for (Transform* w : {arena->topWall.get(), arena->botWall.get(), arena->rightWall.get(),
                             arena->leftWall.get()}) {
            w->gameObject().SetLayer(LayerMask::NameToLayer("walls"));
            auto& box = w->gameObject().AddComponent<BoxCollider2D>();
            const vec2 out = glm::normalize(vec2(w->position()));
            box.SetSize(out.x != 0.0f ? vec2(2, height + 4) : vec2(width + 4, 2));
            box.SetOffset(out);
        }
    }

    /// A pickup from `pool` at `at`, launched along `angle` degrees (0 is up) like a drop;
    /// with `still` its launch is cancelled so it lies where it was put.
    BaseCollectable& Drop(GenericPool& pool, platform::vec2 at, bool still = true,
                          float angle = 0.0f) {
        platform::GameObject* obj =
            pool.GetObject(platform::vec3(at, 0.0f), platform::QuatZ(angle));
        EXPECT_NE(obj, nullptr);
        auto& pickup = *obj->GetComponent<BaseCollectable>();
        if (still) pickup.myRB->SetVelocity(platform::vec2(0.0f));
        return pickup;
    }

    bool Playing(const std::string& sound) const {
        for (const Sound& s : audio->sounds) {
            if (s.name == sound) return s.source && s.source->isPlaying();
        }
        return false;
    }

    /// Active copies in `pool`.
    static int Out(const GenericPool& pool) {
        int n = 0;
        for (const auto& ref : pool.poolList) n += ref && ref->activeSelf() ? 1 : 0;
        return n;
    }
};

}  // namespace soul::test
