/*
 * Builds a running game scene around a ship, so that a test can add single enemies and count what
 * they do. The constructor starts the save store and audio, builds the scene and runs one frame;
 * Enemy<T> then adds enemies, where T may be a RecordingEnemy whose counters tell which hooks ran.
 * Helpers such as Out and BlastPlaying read the effects from the pools and the sound player.
 * ShipMain::dead and StatsHolder::instance are static, so only one EnemyScene should be alive at a
 * time.
 */
#pragma once

#include <functional>
#include <string>

#include "content/pools/EffectTemplates.h"
#include "economy/PerkManager.h"
#include "economy/ScoreBar.h"
#include "enemies/BaseEnemy.h"
#include "platform/audio/Audio.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/AudioManager.h"
#include "presentation/CamShake.h"
#include "run/EnemyManager.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "run/TimeManager.h"
#include "ship/ShipMain.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"
#include "support/TestArena.h"

namespace soul::test {

/// Records the virtual calls the enemy base makes, on top of `Base`'s own behaviour.
template <class Base>
class RecordingEnemy : public Base {
  public:
    // The counters only grow, so a test that cares about one phase compares against an earlier
    // reading or sets them back to zero.
    int idleMoves = 0, deadShipFrames = 0, deaths = 0, wallHits = 0, shipHits = 0;
    int starts = 0;
    // One entry per hit in order of arrival, with repeats kept. The pointers are borrowed and
    // serve to compare identity, as a recorded object may be gone later.
    std::vector<platform::GameObject*> enemyHits;

    // This hook, PlayerIsDead, WallHit and EnemyHit only record and do not call Base, so whatever
    // Base does in them is left out. IdleMove, OnDeath and ShipHit count first and then forward.
    void AdditionalStartFunctions() override { ++starts; }
    void IdleMove() override {
        ++idleMoves;
        Base::IdleMove();
    }
    void PlayerIsDead() override { ++deadShipFrames; }
    void OnDeath() override {
        ++deaths;
        Base::OnDeath();
    }
    void WallHit() override { ++wallHits; }
    void ShipHit() override {
        ++shipHits;
        Base::ShipHit();
    }
    void EnemyHit(platform::GameObject& hit) override { enemyHits.push_back(&hit); }
};

/// A game scene as enemies need it: camera (half-height 6 at the origin), arena controller
/// with its camera shake, time manager, the pools enemies take from ("explosion" and plain
/// "coins", "health", "ammo"), the register, the persistent state with the drop upgrades,
/// the perk registry and the score bar, a sound player with "bigBlast", and the ship (a
/// ShipMain on a dynamic body, tagged "PLAYER") at the origin.
struct EnemyScene {
    TempFolder dir;
    SceneFixture fx;
    GameChanger* arena = nullptr;
    EnemyManager* reg = nullptr;
    PoolManager* pools = nullptr;
    GenericPool *explosion = nullptr, *coins = nullptr, *health = nullptr, *ammo = nullptr;
    StatsHolder* stats = nullptr;
    PerkManager* perks = nullptr;
    ScoreBar* scoreBar = nullptr;
    ShipMain* ship = nullptr;
    /// The sound player, holding only "bigBlast".
    AudioManager* sounds = nullptr;

    explicit EnemyScene(float frameTime = 1.0f / 60.0f) : fx(7, frameTime) {
        // Cleared before the build as well as in the destructor, so a ship that died elsewhere
        // cannot make the enemies here start with a dead player.
        ShipMain::dead = false;
        // The store has to run before BuildScene switches StatsHolder on, so that its saved state
        // comes from this scene's own folder.
        platform::StartSaveStore(fx.engine(), dir.path());
        platform::StartAudio(fx.engine(), true);
        fx.Build([&](platform::Scene& s) { BuildScene(s); });
        fx.Frames(1);
    }
    ~EnemyScene() {
        ShipMain::dead = false;
        StatsHolder::instance.reset();
    }

    /// An enemy of type T at `at` facing `angle` degrees, on a dynamic body with a circle
    /// collider and a sprite; `setUp` sets its designer values before it is switched on.
    template <class T>
    T& Enemy(platform::vec2 at, std::function<void(T&)> setUp = {}, float angle = 0.0f) {
        platform::GameObject& o = fx.Create("enemy");
        // Kept off while it is assembled, so the enemy's start-up code sees the finished values
        // and not half of them.
        o.SetActive(false);
        o.tag = "ENEMY";
        o.transform().SetPosition(platform::vec3(at, 0.0f));
        o.transform().SetEulerZ(angle);
        auto& rend = o.AddComponent<platform::SpriteRenderer>();
        rend.sprite = &platform::SpriteFactory::Circle(0.5f);
        rend.color = platform::vec4(0.2f, 0.9f, 0.4f, 1.0f);
        auto& body = o.AddComponent<platform::Rigidbody2D>();
        o.AddComponent<platform::CircleCollider2D>().SetRadius(0.5f);
        T& e = o.AddComponent<T>();
        e.myRend = &rend;
        e.rbe = &body;
        // Set before `setUp` runs, so a test can override this health or any other value above.
        e.maxHealth = 3.0f;
        if (setUp) setUp(e);
        o.SetActive(true);
        // No frame has run yet; the caller advances `fx` before expecting the enemy to act.
        return e;
    }

    static int Out(const GenericPool& pool) {
        int n = 0;
        // Empty entries are skipped, and an object counts as out while it is active: a pool of two
        // with one in use gives 1.
        for (const auto& o : pool.poolList) n += o && o->activeSelf() ? 1 : 0;
        return n;
    }

    // Index 0 is "bigBlast", the only sound BuildScene adds.
    bool BlastPlaying() const { return sounds->sounds[0].source->isPlaying(); }

    /// The level-0 first value of the upgrade `name`.
    float& Upgrade(const std::string& name) { return stats->upgradeDict[name].stats[0].valueOne; }
    // BuildScene registers the names from PerkManager::TestedNames(), so `name` should be one of
    // those.
    void SetPerk(const std::string& name, bool on) { perks->GetPerk(name).enabled = on; }

  private:
    void BuildScene(platform::Scene& s) {
        using namespace platform;
        GameObject& cam = s.CreateObject("Camera");
        cam.transform().SetPosition(vec3(0, 0, -10));
        cam.AddComponent<Camera>().orthographicSize = 6.0f;
        arena = &s.CreateObject("Arena").AddComponent<GameChanger>();
        arena->camShaker = &s.CreateObject("Shake").AddComponent<CamShake>();
        s.CreateObject("Time").AddComponent<TimeManager>();
        GameObject& audio = s.CreateObject("Audio");
        // The audio, pools, stats and perks objects are each switched off while their lists are
        // filled and on afterwards, so their components wake with complete data.
        audio.SetActive(false);
        sounds = &audio.AddComponent<AudioManager>();
        Sound blast;
        blast.name = "bigBlast";
        // 4800 samples at 48000 per second last a tenth of a second, about six frames at the
        // default frame time, so BlastPlaying has to be asked soon after the blast.
        blast.clip = AudioClip::Create("bigBlast", std::vector<float>(4800, 0.1f), 1, 48000);
        sounds->sounds = {blast};
        audio.SetActive(true);

        GameObject& root = s.CreateObject("Pools");
        root.SetActive(false);
        pools = &root.AddComponent<PoolManager>();
        // Adds nothing to the pooled object, so drops can be counted without any pickup behaviour
        // of their own.
        const Prefab plain{"plain", [](GameObject&) {}};
        explosion = AddTestPool(s, root.transform(), ExplosionEffect(), 2);
        coins = AddTestPool(s, root.transform(), plain, 2);
        health = AddTestPool(s, root.transform(), plain, 1);
        ammo = AddTestPool(s, root.transform(), plain, 1);
        pools->effectPoolHolder = {{"explosion", explosion}};
        pools->objPoolHolder = {{"coins", coins}, {"health", health}, {"ammo", ammo}};
        root.SetActive(true);

        reg = &s.CreateObject("Register").AddComponent<EnemyManager>();

        GameObject& holder = s.CreateObject("Stats");
        holder.SetActive(false);
        stats = &holder.AddComponent<StatsHolder>();
        const auto upgrade = [](const char* name, float value) {
            // Each upgrade gets a single stats entry at level 0, the one Upgrade() hands out for
            // changing later.
            return StatsHolder::upgradeReference{name, 0, 1, {{0, value, 0, 0, ""}}, ""};
        };
        stats->upgrades = {upgrade("damage", 1.0f), upgrade("health", 10.0f),
                           upgrade("ammoDrop", 100.0f), upgrade("healthDrop", 100.0f),
                           upgrade("soulDrop", 0.0f)};
        holder.SetActive(true);

        GameObject& perkObj = s.CreateObject("Perks");
        perkObj.SetActive(false);
        perks = &perkObj.AddComponent<PerkManager>();
        perks->arcadeMode = true;
        // Every name the registry knows to test gets an entry, otherwise left at its defaults;
        // SetPerk switches them one by one.
        for (const std::string& name : PerkManager::TestedNames()) {
            PerkManager::Perk p;
            p.perkName = name;
            perks->perks.push_back(p);
        }
        perkObj.SetActive(true);
        scoreBar = &s.CreateObject("ScoreBar").AddComponent<ScoreBar>();

        GameObject& shipObj = s.CreateObject("Ship");
        shipObj.tag = "PLAYER";
        shipObj.AddComponent<Rigidbody2D>();
        shipObj.AddComponent<CircleCollider2D>().SetRadius(0.5f);
        ship = &shipObj.AddComponent<ShipMain>();
        // The arena was created before the ship, so the link is made last, but still ahead of the
        // first frame.
        arena->player = &shipObj;
        arena->sm = ship;
    }
};

}  // namespace soul::test
