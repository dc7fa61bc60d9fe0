#include "content/bosses/SnakeDemoScene.h"

#include "bosses/snake/SnakeHead.h"
#include "content/scenes/SectionScenes.h"
#include "platform/core/Core.h"
#include "run/ChapterStartup.h"
#include "run/EnemyManager.h"
#include "run/EventController.h"
#include "run/WaveManager.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using namespace platform;

/// Closes the tutorial and makes the boss wave the first the run starts, after the title
/// card.
class StartAtBoss : public Component {
  public:
    void Start() override { StartRoutine(Jump()); }

  private:
    Routine Jump() {
        co_await NextFrame();
        if (ChapterStartup* startup = FindObjectOfType<ChapterStartup>()) {
            startup->CloseTutorial();
            if (startup->tutorial) startup->tutorial->SetActive(false);
        }
        EventController* ec = EventController::instance.get();
        if (ec && ec->wm && !ec->wm->thisRun.empty())
            ec->waveNumber = static_cast<int>(ec->wm->thisRun.size()) - 1;
    }
};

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
    scene.CreateObject("StartAtBoss").AddComponent<StartAtBoss>();
}

void BuildSnakeFightScene(Scene& scene) {
    BuildSnakeDemoScene(scene);
    scene.CreateObject("SteadyHits").AddComponent<SteadyHits>();
}

}  // namespace soul
