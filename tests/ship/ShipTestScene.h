#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/pools/EffectTemplates.h"
#include "economy/PerkManager.h"
#include "enemies/BaseEnemy.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/AudioManager.h"
#include "presentation/HUD_Manager.h"
#include "presentation/HealthBar.h"
#include "presentation/PresentationTestSupport.h"
#include "run/DeathManager.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/BaseWeapon.h"
#include "ship/EscapeWeapon.h"
#include "ship/ShipMain.h"
#include "ship/ShipTimeSheild.h"
#include "ship/Stunned.h"
#include "ship/WeaponClasses.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"

namespace soul::test {

/// A weapon for tests: every tap fires one bullet and spends one round.
class TestGun : public BaseWeapon {
  public:
    int goodClicks = 0;
    int idles = 0;
    // Turns before firing, so the bullet leaves along the new facing. Ammo drops only for weapons
    // whose stats use it: from 3 rounds, two taps leave 1, while a weapon without ammo keeps its
    // count unchanged.
    void GoodClick(platform::vec3 cursor) override {
        ++goodClicks;
        rotateToMouse(cursor);
        Shoot(0.0f);
        if (myStats && myStats->hasAmmo) --ammo;
    }
    void OnIdle() override { ++idles; }
};

/// An enemy whose grip the test sets by hand.
class TestGripper : public BaseEnemy {};

/// Weapon table entries of class TestGun: three levels whose damage is the level + 1.
inline StatsHolder::weaponReference TestWeapon(const std::string& name, bool hasAmmo = false,
                                               int maxAmmo = 0) {
    // Damage tells a test which level was used: indexes 0, 1 and 2 give 1, 2 and 3. ShipScene sets
    // each weapon to level 1, so damage 2 is the usual value.
    StatsHolder::weaponReference w;
    w.name = name;
    w.type = "TestGun";
    for (int level = 0; level < 3; ++level) {
        StatsHolder::weaponStats s;
        s.hasAmmo = hasAmmo;
        s.maxAmmo = maxAmmo;
        s.damage = static_cast<float>(level + 1);
        w.stats.push_back(s);
    }
    return w;
}

inline StatsHolder::upgradeReference TestUpgrade(const std::string& name,
                                                 std::vector<std::pair<float, float>> values) {
    StatsHolder::upgradeReference u;
    u.name = name;
    // Holds the highest valid index, not the number of rows: three rows give 2 and a single row
    // gives 0. Pass at least one row, since an empty list would give -1.
    u.length = static_cast<int>(values.size()) - 1;
    // Each pair fills the second and third fields of a row; the others get fixed values.
    for (auto [one, two] : values) u.stats.push_back({0, one, two, 0.0f, ""});
    return u;
}

/// A game scene cut down to what the ship talks to: the persistent state with test tables,
/// the arena controller, time manager, register, perks, pools, sound player, HUD, health bar,
/// death manager, and the ship with its two special weapons.
struct ShipScene {
    // Names must exist in the weapon table at the time Setup is applied, which is before adjust
    // runs. Weapons that only adjust adds have to be equipped there, as RosterScene does.
    struct Setup {
        /// Weapons equipped, as (name, slot), in weapon table order.
        std::vector<std::pair<std::string, int>> equipped{{"gunA", 0}};
        bool arcade = false;
        std::string difficulty = "medium";
    };

    // Declared before fx so that it is destroyed after it: the engine whose save store uses this
    // folder goes first.
    TempFolder dir;
    AudioFixture fx;  // sounds play headless
    StatsHolder* stats = nullptr;
    GameChanger* arena = nullptr;
    TimeManager* tm = nullptr;
    EnemyManager* reg = nullptr;
    PerkManager* perks = nullptr;
    PoolManager* pools = nullptr;
    AudioManager* audio = nullptr;
    HUD_Manager* hud = nullptr;
    HealthBar* bar = nullptr;
    DeathManager* deaths = nullptr;
    ShipMain* ship = nullptr;
    Stunned* stunned = nullptr;
    EscapeWeapon* escape = nullptr;
    platform::Text* ammoText = nullptr;
    GenericPool* bullets = nullptr;
    GenericPool* blasts = nullptr;
    int deathBursts = 0;

    explicit ShipScene(Setup setup) : ShipScene(setup, [](StatsHolder&) {}) {}
    ShipScene() : ShipScene(Setup{}) {}

    template <class Adjust>
    ShipScene(Setup setup, Adjust adjust) {
        using namespace platform;
        WeaponClasses::Register("TestGun", &WeaponClasses::Make<TestGun>);
        StartSaveStore(fx.engine(), dir.path());
        fx.Build([&](Scene& s) {
            GameObject& holder = s.CreateObject("StatsHolder");
            stats = &holder.AddComponent<StatsHolder>();
            stats->weaponRefs = {TestWeapon("gunA"), TestWeapon("gunB"), TestWeapon("gunC"),
                                 TestWeapon("gunD"), TestWeapon("dry", true, 3)};
            stats->upgrades = {
                TestUpgrade("health", {{10, 0}, {12, 0}}),
                TestUpgrade("damage", {{1.0f, 0}, {1.5f, 0}, {2.0f, 0}}),
                TestUpgrade("escape", {{3, 2}, {4, 3}, {5, 4}}),
                TestUpgrade("timesheild", {{2.5f, 1.0f}}),
            };
            arena = &s.CreateObject("GameChanger").AddComponent<GameChanger>();
            PlaceTestWalls(s, *arena, 40, 30);
            tm = &s.CreateObject("TimeManager").AddComponent<TimeManager>();
            reg = &s.CreateObject("Register").AddComponent<EnemyManager>();
            perks = &s.CreateObject("Perks").AddComponent<PerkManager>();
            perks->arcadeMode = setup.arcade;
            for (const std::string& name : PerkManager::TestedNames())
                perks->perks.push_back({true, name, "", "", false, false, false});

            GameObject& poolRoot = s.CreateObject("Pools");
            poolRoot.SetActive(false);
            pools = &poolRoot.AddComponent<PoolManager>();
            static const Prefab bullet{"bullets", [](GameObject&) {}};
            static const Prefab click{"clicks", [](GameObject&) {}};
            static const Prefab spurt{"spurt", [](GameObject&) {}};
            static const Prefab blast{"grenade-explosion", [](GameObject&) {}};
            bullets = AddTestPool(s, poolRoot.transform(), bullet, 4);
            blasts = AddTestPool(s, poolRoot.transform(), blast, 2);
            pools->objPoolHolder = {{"bullets", bullets},
                                    {"clicks", AddTestPool(s, poolRoot.transform(), click, 2)},
                                    {"grenade-explosion", blasts}};
            pools->effectPoolHolder = {
                {"spurt", AddTestPool(s, poolRoot.transform(), spurt, 2)},
                {"explosion", AddTestPool(s, poolRoot.transform(), ExplosionEffect(), 2)}};
            poolRoot.SetActive(true);

            audio = &AddNamedSounds(
                s, {"dryfire", "shock", "screaming", "Crunch", "death", "cock", "TimeSlow"});
            GameObject& hudObj = s.CreateObject("HUD");
            hud = &hudObj.AddComponent<HUD_Manager>();
            ammoText = &hudObj.AddComponent<Text>();
            hud->ammoText = ammoText;
            bar = &s.CreateObject("HealthBar").AddComponent<HealthBar>();
            deaths = &s.CreateObject("DeathManager").AddComponent<DeathManager>();

            GameObject& shipObj = s.CreateObject("Ship");
            shipObj.tag = "PLAYER";
            shipObj.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
            escape = &shipObj.AddComponent<EscapeWeapon>();
            escape->myName = ShipMain::kEscape;
            escape->slot = -2;
            escape->myStats = StatsHolder::weaponStats{};
            escape->SetEnabled(false);
            stunned = &shipObj.AddComponent<Stunned>();
            stunned->myName = ShipMain::kStunned;
            stunned->slot = -1;
            stunned->myStats = StatsHolder::weaponStats{};
            stunned->SetEnabled(false);
            ship = &shipObj.AddComponent<ShipMain>();
            ship->timeSheild = &shipObj.AddComponent<ShipTimeSheild>();
            ship->myColl = &shipObj.AddComponent<CircleCollider2D>();
            ship->mySR = &shipObj.AddComponent<SpriteRenderer>();
            GameObject& muzzle = s.CreateObject("SpawnPoint", &shipObj.transform());
            muzzle.transform().SetLocalPosition(vec3(0, 0.7f, 0));
            ship->spawnPoint = &muzzle.transform();
            static int* bursts = nullptr;
            bursts = &deathBursts;
            static const Prefab burst{"burst", [](GameObject&) { ++*bursts; }};
            ship->deathBurst = &burst;
        });
        // The save store has loaded its defaults; now the case's own state.
        stats->Arcade = setup.arcade;
        stats->difficulty = setup.difficulty;
        for (auto& w : stats->weaponRefs) {
            w.equipped = false;
            w.level = 1;
        }
        for (auto [name, slot] : setup.equipped) {
            stats->weaponsDict[name].equipped = true;
            stats->weaponsDict[name].slot = slot;
        }
        adjust(*stats);
        fx.Frames(1);
    }

    // The instance is static and would outlive the scene. Releasing it here, before the members
    // are destroyed, drops it while the engine still exists.
    ~ShipScene() { StatsHolder::instance.reset(); }

    std::string Active() const { return ship->activeWeapon ? ship->activeWeapon->myName : ""; }
    std::vector<std::string> Places() const {
        std::vector<std::string> names;
        // An empty place shows as "?" rather than being skipped, so positions in the result match
        // those in weaponsList.
        for (const auto& w : ship->weaponsList) names.push_back(w ? w->myName : "?");
        return names;
    }
    // The cast is unchecked: the name must belong to a weapon the ship carries, of class TestGun
    // or one derived from it, such as RecordingGun.
    TestGun& Gun(const std::string& name) const {
        return *static_cast<TestGun*>(ship->FindWeapon(name));
    }
    void Enable(const std::string& perk) { perks->GetPerk(perk).enabled = true; }
    bool Playing(const std::string& sound) const {
        for (const Sound& s : audio->sounds) {
            // The first sound with this name decides the answer; one without a source counts as
            // not playing.
            if (s.name == sound) return s.source && s.source->isPlaying();
        }
        return false;
    }
    // The grip fields are set after the component is added but before another frame runs, so the
    // next frame sees the given values.
    TestGripper& Gripper(platform::vec2 at, float grip, float gripDamage, bool touching) {
        platform::GameObject& e = fx.Create("gripper");
        e.transform().SetPosition(platform::vec3(at, 0.0f));
        auto& g = e.AddComponent<TestGripper>();
        g.grip = grip;
        g.gripDamage = gripDamage;
        g.touching = touching;
        return g;
    }
};

}  // namespace soul::test
