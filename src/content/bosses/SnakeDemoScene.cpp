#include "content/bosses/SnakeDemoScene.h"

#include "bosses/snake/SnakeHead.h"
#include "content/scenes/BossWaveScenes.h"
#include "content/scenes/SectionScenes.h"
#include "platform/core/Core.h"
#include "run/EnemyManager.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using namespace platform;

/// Wears the snake down as a steady stream of hits would, through the register like the
/// ship's shots, and keeps the ship alive, so every phase and the death can be watched
/// without playing.
class SteadyHits : public Component {
  public:
    /// Game seconds between hits, as a quick gun fires.
    float interval = 0.15f;
    float damage = 1.5f;

    void Start() override { InvokeRepeating("Hit", interval, interval); }
    void Hit() {
        if (ShipMain* ship = ShipMain::instance.get()) ship->invinsible = true;
        SnakeHead* snake = FindObjectOfType<SnakeHead>();
        if (!snake || !EnemyManager::instance) return;
        EnemyManager::instance->HitEnemy(snake->gameObject(), damage, 0.0f, 0.0f,
                                         vec2(snake->transform().position()));
    }
    void Messages(MessageTable& t) override { t.on("Hit", &SteadyHits::Hit); }
};

}  // namespace

void BuildSnakeDemoScene(Scene& scene) {
    BuildGameScene(scene, GameScenes().front());
    AddStartAtBoss(scene);
}

void BuildSnakeFightScene(Scene& scene) {
    BuildSnakeDemoScene(scene);
    scene.CreateObject("SteadyHits").AddComponent<SteadyHits>();
}

}  // namespace soul
