#include "content/scenes/BestiaryScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/enemies/ArmouredTemplates.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "enemies/BaseEnemy.h"
#include "enemies/Launcher.h"
#include "enemies/StandaloneHealthManager.h"
#include "enemies/WhiteBloodCell.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CamController.h"
#include "run/EnemyManager.h"
#include "run/EnemySpawner.h"
#include "run/GameChanger.h"
#include "run/GenericPool.h"
#include "run/PoolManager.h"
#include "ship/Projectile.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using namespace platform;

/// Game seconds between two entrances; the spawn signal takes most of it.
constexpr float kEvery = 0.9f;
/// Game seconds the whole ring is shown before it is cleared and brought in again.
constexpr float kShowAll = 8.0f;
/// The inner ring's size, as a part of the outer one's.
constexpr float kInner = 0.6f;
constexpr float kBigDrop = 100.0f;

/// A stand-in for the enemies' shot while the chapter pools carry none.
Prefab StandInShot() {
    return {"projectile", [](GameObject& root) {
                auto& body = root.AddComponent<Rigidbody2D>();
                auto& circle = root.AddComponent<CircleCollider2D>();
                circle.SetRadius(0.2f);
                circle.SetIsTrigger(true);
                auto& rend = root.AddComponent<SpriteRenderer>();
                rend.sprite = &SpriteFactory::Circle(0.2f);
                rend.additive = true;
                auto& shot = root.AddComponent<Projectile>();
                // The shot is handed its body and renderer here, so both must be added before this
                // point.
                shot.myRb = &body;
                shot.myRend = &rend;
            }};
}

class BestiaryShow : public Component {
  public:
    // Set by the scene builder right after the component is added. Without it the show still runs,
    // but no labels are made.
    Ref<Canvas> canvas;

    void Start() override {
        // The ring sits inside whatever arena the scene opened with, all of it in view.
        if (const GameChanger* gc = GameChanger::instance.get(); gc && gc->width > 0.0f) {
            // The margins keep the ring off the walls: a 20 by 12 arena gives radii of 8 and 4.4,
            // and a camera size of 7.5 below.
            ring_ = vec2(gc->width * 0.5f - 2.0f, gc->height * 0.5f - 1.6f);
            if (CamController* cam = CamController::instance.get()) {
                // All three sizes are set together so the camera has no difference left to zoom
                // across.
                cam->defaultCamSize = cam->targetCamSize = cam->currentCamSize =
                    gc->height * 0.5f + 1.5f;
            }
        }
        StartRoutine(Show());
    }

    void Update() override {
        // The ship's gun fires by itself: here every enemy shrugs it off, weak points too.
        for (StandaloneHealthManager* h : FindObjectsOfType<StandaloneHealthManager>())
            h->health = h->MaxHealth;
        if (!EnemyManager::instance) return;
        for (const auto& e : EnemyManager::instance->enemiesOnScreenScripts) {
            if (e) e->invinsible = true;
        }
    }

    void LateUpdate() override {
        const Camera* cam = Camera::main();
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        for (Held& h : held_) {
            if (h.hazard && cam && h.label) {
                const vec3 screen = cam->WorldToScreenPoint(vec3(h.slot, 0.0f));
                h.label->anchoredPosition = vec2(screen) / scale + vec2(0.0f, -h.drop);
            }
            if (!h.enemy || !h.enemy->gameObject().activeInHierarchy()) continue;
            if (!h.mace) {
                // Held: no AI, drifting into its place on the ring.
                h.enemy->active = false;
                Transform& t = h.enemy->transform();
                const vec3 to(h.slot, 0.0f);
                t.SetPosition(t.position() + (to - t.position()) * 0.15f);
                if (h.enemy->rbe) h.enemy->rbe->SetVelocity(vec2(0.0f));
            }
            if (cam && h.label) {
                const vec3 screen = cam->WorldToScreenPoint(vec3(h.slot, 0.0f));
                h.label->anchoredPosition = vec2(screen) / scale + vec2(0.0f, -h.drop);
            }
        }
    }

  private:
    struct Held {
        Ref<BaseEnemy> enemy;
        /// A hazard is not an enemy: it stays where it was put.
        Ref<GameObject> hazard;
        Ref<RectTransform> label;
        vec2 slot{0.0f};
        bool mace = false;
        /// Screen pixels from the slot down to the label: more under the big ones.
        float drop = 70.0f;
    };

    // Slot 0 is at the top and the rest follow clockwise. With four enemies, slot 1 has angle 0
    // and lies at the far right, (ring_.x, 0).
    vec2 Slot(size_t i, size_t n) const {
        const float a = 1.5707963f - 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        return vec2(std::cos(a) * ring_.x, std::sin(a) * ring_.y);
    }

    /// The wall nearest `slot`, and where along it.
    void Wall(vec2 slot, int& side, float& along) const {
        // Each offset is compared as a share of its own radius, since the ring is wider than it is
        // high by default. With radii 8.5 and 4.4, the slot (5.1, 3.52) gives 0.6 against 0.8, so
        // the enemy enters from the top wall at 5.1 along it. A tie also goes to top or bottom.
        if (std::abs(slot.x) / ring_.x > std::abs(slot.y) / ring_.y) {
            side = slot.x < 0.0f ? EnemySpawner::kLeft : EnemySpawner::kRight;
            along = slot.y;
        } else {
            side = slot.y < 0.0f ? EnemySpawner::kBottom : EnemySpawner::kTop;
            along = slot.x;
        }
    }

    /// The type as a player reads it: the keys keep their own spelling, the labels do not.
    static std::string ShownName(const std::string& type) {
        return type == "sheilder" ? "shielder" : type;
    }

    RectTransform* Label(const std::string& name) {
        if (!canvas) return nullptr;
        GameObject& obj = CreateGameObject(name + " label", &canvas->transform());
        auto& rt = obj.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = vec2(0.0f);
        rt.sizeDelta = vec2(300.0f, 50.0f);
        auto& text = obj.AddComponent<Text>();
        text.text = ShownName(name);
        text.fontSize = 30;
        text.fontStyle = FontStyle::Bold;
        text.color = vec4(0.9f, 0.95f, 1.0f, 0.95f);
        labels_.push_back(&obj);
        return &rt;
    }

    /// The newest enemy of `type` on the register.
    static BaseEnemy* Newest(const std::string& type) {
        if (!EnemyManager::instance) return nullptr;
        const auto& list = EnemyManager::instance->enemiesOnScreenScripts;
        // Searching from the back finds the latest arrival, provided new enemies are appended to
        // the list.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (*it && (*it)->enemyType == type) return it->get();
        }
        return nullptr;
    }

    Routine Show() {
        co_await WaitForSeconds(0.5f);
        // The regular roster on the outer ring, the armoured ones and the hazards inside it.
        std::vector<const Prefab*> roster = RosterTemplates();
        const size_t outer = roster.size();
        const size_t enemies = outer + 2;  // the impaler and the launcher come in from walls
        for (const Prefab* p : ArmouredTemplates()) roster.push_back(p);
        const size_t inner = roster.size() - outer;
        for (;;) {
            for (size_t i = 0; i < roster.size(); ++i) {
                const std::string name = roster[i]->name;
                const vec2 slot = i < outer ? Slot(i, outer) : Slot(i - outer, inner) * kInner;
                if (i >= enemies) {
                    GameObject& hazard = Instantiate(*roster[i], vec3(slot, 0.0f), QuatZ(0.0f));
                    // Shown bursting, but with nothing inside.
                    if (auto* cell = hazard.GetComponent<WhiteBloodCell>()) cell->spawnPool.clear();
                    hazards_.emplace_back(&hazard);
                    held_.push_back({nullptr, &hazard, Label(name), slot, false, kBigDrop});
                    co_await WaitForSeconds(0.3f);
                    continue;
                }
                if (EnemyManager::instance) EnemyManager::instance->enemyCounter += 1;
                if (name == "mace") {
                    if (EnemySpawner::instance)
                        EnemySpawner::instance->SpawnMace(vec3(slot, 0.0f), 0.0f, 1, 120.0f, true);
                    co_await WaitForSeconds(0.1f);
                    held_.push_back({Newest(name), nullptr, Label(name), slot, true});
                    continue;
                }
                int side = 0;
                float along = 0.0f;
                Wall(slot, side, along);
                if (EnemySpawner::instance)
                    EnemySpawner::instance->SpawnSpecificEnemy(name, along, side);
                co_await WaitForSeconds(kEvery);
                // Held as soon as it is out, before it can reach the ship.
                held_.push_back({Newest(name), nullptr, Label(name), slot, false,
                                 i < outer ? 70.0f : kBigDrop});
            }
            co_await WaitForSeconds(kShowAll * 0.25f);
            // The launcher shows its beam: the warning line, then the ray.
            if (auto* l = dynamic_cast<Launcher*>(Newest("launcher")); l && l->myAnim) {
                l->myState = Launcher::state::beaming;
                l->myAnim->SetTrigger("beam");
            }
            co_await WaitForSeconds(kShowAll * 0.75f);
            held_.clear();
            for (const auto& h : hazards_) {
                if (h) Destroy(*h);
            }
            hazards_.clear();
            for (const auto& l : labels_) {
                if (l) Destroy(*l);
            }
            labels_.clear();
            if (EnemyManager::instance) {
                for (const auto& e : EnemyManager::instance->enemiesOnScreenScripts) {
                    if (e) e->invinsible = false;
                }
                EnemyManager::instance->KillAll();
                // Nothing counts here: keep the register away from ending a wave.
                EnemyManager::instance->enemyCounter = 1000;
            }
            co_await WaitForSeconds(1.5f);
        }
    }

    vec2 ring_{8.5f, 4.4f};
    std::vector<Held> held_;
    std::vector<Ref<GameObject>> labels_;
    std::vector<Ref<GameObject>> hazards_;
};

/// Keeps the ship alive and in the middle: the bestiary is for looking.
class ShipHolder : public Component {
  public:
    void Update() override {
        ShipMain* ship = ShipMain::instance.get();
        if (!ship) return;
        ship->invinsible = true;
        ship->transform().SetPosition(vec3(0.0f));
        // The hazards stun it now and then: the view stays on the whole ring all the same.
        ship->overrideTimeSheild = true;
        if (CamController* cam = CamController::instance.get())
            cam->targetCamSize = cam->defaultCamSize;
    }
};

}  // namespace

void BuildBestiaryScene(Scene& scene) {
    BuildGameSceneSkeleton(scene, 1, "Section1");
    SpawningParts spawning = BuildSpawning(scene);
    if (!spawning.pools.projectilePool) {
        GameObject& holder = scene.CreateObject("projectile pool", &spawning.pools.transform());
        auto& pool = holder.AddComponent<GenericPool>();
        // Static, so the prefab is made once and outlives the scene that first used it.
        static const Prefab shot = StandInShot();
        pool.pooledObject = shot;
        pool.poolSize = 8;
        pool.canResize = true;
        spawning.pools.projectilePool = &pool;
    }
    // Show resets the counter only at the end of a round, so the first round needs its high value
    // from here.
    spawning.enemies.enemyCounter = 1000;

    GameObject& ui = scene.CreateObject("Bestiary labels");
    auto& canvas = ui.AddComponent<Canvas>();
    canvas.sortingOrder = 50;
    GameObject& show = scene.CreateObject("Bestiary");
    show.AddComponent<BestiaryShow>().canvas = &canvas;
    show.AddComponent<ShipHolder>();
}

}  // namespace soul
