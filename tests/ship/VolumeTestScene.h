#pragma once

#include <string>
#include <vector>

#include "enemies/BaseEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "presentation/AudioManager.h"
#include "presentation/PresentationTestSupport.h"
#include "run/EnemyManager.h"
#include "run/PoolManager.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"
#include "support/TestShip.h"

namespace soul::test {

/// A registered enemy that records the hits the register hands it.
class HitRecorder : public BaseEnemy {
  public:
    struct Hit {
        float damage, force, timeStop;
        platform::vec2 from;
    };
    std::vector<Hit> hits;
    void InflictDamage(float damage, float force, float timeStop, platform::vec2 from) override {
        hits.push_back({damage, force, timeStop, from});
    }
};

/// Not a registered enemy: takes hits by message, as boss parts do.
class MessageTaker : public platform::Component {
  public:
    std::vector<float> taken;
    void Messages(platform::MessageTable& t) override { t.on("CallOnHit", &MessageTaker::Take); }
    void Take(float damage) { taken.push_back(damage); }
};

/// A weapon whose stats the test sets; it reads no table.
class StatsWeapon : public BaseWeapon {
  public:
    void OnEnable() override {}
    void Start() override {}
};

/// Weapon stats with the fields the volumes read.
inline StatsHolder::weaponStats Stats(float damage, float piercing, float shotSpeed,
                                      float range = 0.0f) {
    StatsHolder::weaponStats s;
    s.damage = damage;
    s.piercing = piercing;
    s.shotSpeed = shotSpeed;
    s.range = range;
    s.knockback = 7.0f;
    s.timeStop = 0.03f;
    s.defaultSize = platform::vec3(0.3f, 0.3f, 1.0f);
    s.explosionSize = platform::vec3(1.5f, 1.5f, 1.0f);
    return s;
}

/// The register, a pool registry with `pools`, and the ship far below the action, armed with
/// a weapon of `stats`; one frame per physics step.
struct VolumeScene {
    SceneFixture fx{1, 0.02f};
    ShipMain* ship = nullptr;
    StatsWeapon* weapon = nullptr;
    PoolManager* pools = nullptr;
    AudioManager* audio = nullptr;

    explicit VolumeScene(const StatsHolder::weaponStats& stats,
                         const std::vector<std::pair<const platform::Prefab*, bool>>& poolList = {},
                         platform::vec3 shipAt = platform::vec3(0, -30, 0)) {
        platform::StartAudio(fx.engine(), true);
        fx.Build([&](platform::Scene& s) {
            s.CreateObject("Register").AddComponent<EnemyManager>();
            audio = &AddNamedSounds(s, {"lilBlast", "blockShot"});
            platform::GameObject& root = s.CreateObject("Pools");
            pools = &root.AddComponent<PoolManager>();
            for (const auto& [prefab, effect] : poolList) {
                GenericPool* pool = AddTestPool(s, root.transform(), *prefab, 2);
                (effect ? pools->effectPoolHolder : pools->objPoolHolder)
                    .push_back({prefab->name, pool});
            }
            ship = &AddTestShip(s, shipAt);
            auto& body = ship->gameObject().AddComponent<platform::Rigidbody2D>();
            ship->myRB = &body;
            ship->gameObject().AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
            weapon = &ship->gameObject().AddComponent<StatsWeapon>();
            weapon->myStats = stats;
            // The ship arms itself with its primary weapon when it first runs.
            ship->primaryWeapon = weapon;
            ship->activeWeapon = weapon;
        });
        fx.Frames(1);
    }

    /// A dynamic body tagged `tag` with a solid box of `size` at `at`.
    platform::GameObject& Solid(const std::string& tag, platform::vec2 at, platform::vec2 size) {
        platform::GameObject& o = fx.Create(tag + " box");
        o.tag = tag;
        o.transform().SetPosition(platform::vec3(at, 0.0f));
        o.AddComponent<platform::Rigidbody2D>();
        o.AddComponent<platform::BoxCollider2D>().SetSize(size);
        return o;
    }
    HitRecorder& Enemy(platform::vec2 at, platform::vec2 size = platform::vec2(0.6f, 2.0f)) {
        return Solid("ENEMY", at, size).AddComponent<HitRecorder>();
    }
    bool Playing(const std::string& sound) const {
        for (const Sound& s : audio->sounds) {
            if (s.name == sound) return s.source && s.source->isPlaying();
        }
        return false;
    }
    platform::vec2 shipPosition() const { return platform::vec2(ship->transform().position()); }
};

}  // namespace soul::test
