/*
 * Builds a ship armed with a single weapon from the game's own data tables, so that weapon can be
 * tested with its shipped stats. RosterScene wraps a ShipScene and hands it Prepare as the adjust
 * step, which runs after the objects are built and before the first frame; Prepare swaps in the
 * shipped table and adds attachments, pools and sounds. Tests then drive the weapon through Hold
 * or Press and look at the pools to see what it fired.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/ship/WeaponAttachments.h"
#include "ship/AddOns.h"
#include "ship/Explosion.h"
#include "ship/FuelCounter.h"
#include "ship/ShipTestScene.h"
#include "state/DesignerTables.h"

namespace soul::test {

/// The weapon table as the game ships it.
inline const std::vector<StatsHolder::weaponReference>& ShippedWeapons() {
    // The tables load on the first call and stay in memory for the rest of the run, so the
    // returned reference remains valid and later scenes skip the file reads.
    static const DesignerTables tables =
        DesignerTables::Load(std::string(SOUL_SOURCE_ASSETS) + "/data");
    return tables.weapons;
}

/// The ship with one weapon of the shipped weapon table at `level`, the scene's attachments,
/// the fuel gauge (capacity 1), the roster's pools and a sound player holding its sounds.
struct RosterScene {
    struct Pools {
        GenericPool* rails = nullptr;
        GenericPool* flame = nullptr;
        GenericPool* grenade = nullptr;
        GenericPool* kamikaze = nullptr;
    };

    // Must stay declared before t, as must sounds and fuel. Members initialize in declaration
    // order and Prepare fills these while t is being constructed; placed after t, their null
    // defaults would overwrite what Prepare stored.
    Pools p;
    AudioManager* sounds = nullptr;
    FuelCounter* fuel = nullptr;
    ShipScene t;

    // Equips nothing through Setup, so the choice of weapon is left to Prepare. A null tune keeps
    // the shipped stats.
    RosterScene(const std::string& weapon, int level,
                std::function<void(StatsHolder::weaponStats&)> tune = nullptr)
        : t({.equipped = {}}, [&](StatsHolder& sh) { Prepare(sh, weapon, level, tune); }) {}

    BaseWeapon& weapon() const { return *t.ship->activeWeapon; }
    template <class W>
    W& as() const {
        // W must match the weapon's actual class, because a failed cast gives null and is
        // dereferenced here.
        return *dynamic_cast<W*>(t.ship->activeWeapon.get());
    }
    const StatsHolder::weaponStats& stats() const { return *weapon().myStats; }

    /// Holds the touch at `at` for `seconds` of real time, one hold call per frame.
    void Hold(float seconds, platform::vec3 at = platform::vec3(0, 8, 0)) {
        // Adding 0.5 before the cast rounds to the nearest frame: at 0.02 s a frame, 0.1 s may
        // divide to 4.9999 and still gives 5 holds, not 4.
        const int n = static_cast<int>(seconds / t.fx.frameTime() + 0.5f);
        for (int i = 0; i < n; ++i) {
            weapon().OnHold(at);
            t.fx.Frames(1);
        }
    }
    /// Tap, hold for `seconds`, release, all at `at`.
    void Press(float seconds, platform::vec3 at = platform::vec3(0, 8, 0)) {
        weapon().OnClick(at);
        Hold(seconds, at);
        // No frame runs after the release, so a test must step the scene itself to see later
        // effects.
        weapon().OnClickUp(at);
    }
    bool Playing(const std::string& name) const {
        for (const Sound& s : sounds->sounds)
            if (s.name == name) return s.source && s.source->isPlaying();
        return false;
    }

  private:
    void Prepare(StatsHolder& sh, const std::string& name, int level,
                 const std::function<void(StatsHolder::weaponStats&)>& tune) {
        using namespace platform;
        // This is a copy, so tune and the equip flags below change this scene only and never the
        // shared shipped table.
        sh.weaponRefs = ShippedWeapons();
        sh.weaponsDict.Fill();
        for (auto& w : sh.weaponRefs) {
            w.equipped = w.name == name;
            w.slot = 0;
        }
        auto& entry = sh.weaponsDict[name];
        entry.level = level;
        // An index beyond the weapon's levels throws here instead of reading past the end.
        if (tune) tune(entry.stats.at(static_cast<size_t>(level)));
        sh.upgrades.push_back(TestUpgrade("fuel", {{1.0f, 150.0f}}));
        sh.upgradeDict.Fill();

        Scene& s = sh.gameObject().scene();
        AddOns& addOns = s.CreateObject("AddOns").AddComponent<AddOns>();
        addOns.sniperSight = &SniperSightTemplate();
        addOns.flameThrower = &FlameNozzleTemplate();
        addOns.grenadeLauncher = &GrenadeShellTemplate();
        addOns.claymore = &ClaymoreTemplate();
        addOns.kamikaze = &KamikazeChargeTemplate();
        fuel = &s.CreateObject("FuelCounter").AddComponent<FuelCounter>();

        GameObject& root = s.CreateObject("RosterPools");
        static const Prefab plain{"shot", [](GameObject&) {}};
        static const Prefab blast{"kamikaze-explosion", [](GameObject& b) {
                                      GameObject& c =
                                          b.scene().CreateObject("Damage", &b.transform());
                                      c.AddComponent<Explosion>();
                                      c.AddComponent<AudioSource>();
                                  }};
        // The three pools share one empty template but stay separate, so shots of each kind can be
        // counted on their own.
        p.rails = AddTestPool(s, root.transform(), plain, 2);
        p.flame = AddTestPool(s, root.transform(), plain, 2);
        p.grenade = AddTestPool(s, root.transform(), plain, 2);
        p.kamikaze = AddTestPool(s, root.transform(), blast, 1);
        PoolManager& pools = *PoolManager::instance;
        pools.pools.Add({"rails", p.rails});
        pools.pools.Add({"flame", p.flame});
        pools.pools.Add({"grenade", p.grenade});
        pools.pools.Add({"kamikaze-explosion", p.kamikaze});

        // Takes over as the scene's sound player, with the weapons' sounds.
        GameObject& player = s.CreateObject("WeaponSounds");
        player.SetActive(false);  // its sources are made as it wakes
        sounds = &player.AddComponent<AudioManager>();
        for (const char* n :
             {"dryfire", "Laser", "MiniGun", "spin", "ShotGun", "sniper", "grenadeLauncher",
              "FlameThrower", "WarpGunWarp", "WarpGunFire", "shock", "screaming", "Crunch"}) {
            Sound sound;
            sound.name = n;
            sound.clip = NamedClip(n, 5.0f);
            // The conversion to std::string makes this compare text; two const char pointers would
            // compare by address.
            sound.loop = std::string(n) == "MiniGun" || std::string(n) == "FlameThrower";
            sounds->sounds.push_back(sound);
        }
        // Waking comes last, when the list is complete, so the sounds added above get their
        // sources.
        player.SetActive(true);
    }
};

/// Active copies of `pool`, which are then switched off so the next count starts afresh.
inline std::vector<platform::GameObject*> TakeShots(const GenericPool& pool) {
    std::vector<platform::GameObject*> shots;
    for (const auto& copy : pool.poolList) {
        if (copy && copy->activeSelf()) shots.push_back(copy.get());
    }
    return shots;
}

inline int Count(const GenericPool& pool) {
    int n = 0;
    // The conditional applies to the whole test, so an empty entry or an inactive copy adds 0.
    for (const auto& copy : pool.poolList) n += copy && copy->activeSelf() ? 1 : 0;
    return n;
}

// The pool is const but the copies it points to are not, so they can be switched off here. Count
// gives 0 straight afterwards.
inline void Clear(const GenericPool& pool) {
    for (const auto& copy : pool.poolList)
        if (copy) copy->SetActive(false);
}

}  // namespace soul::test
