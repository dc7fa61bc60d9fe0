#include "content/bosses/EngineDemoScene.h"

#include <algorithm>

#include "bosses/engine/EngineThirdForm.h"
#include "bosses/engine/TheEngine.h"
#include "content/scenes/BossWaveScenes.h"
#include "content/scenes/SectionScenes.h"
#include "platform/core/Core.h"
#include "run/EnemyManager.h"
#include "ship/ShipMain.h"

namespace soul {
namespace {

using namespace platform;

/// Hits the machine's core as a steady stream of shots would, then its third form through
/// the register, and keeps the ship alive, so every form and both deaths can be watched
/// without playing.
class SteadyEngineHits : public Component {
  public:
    /// Game seconds between hits, as a quick gun fires.
    float interval = 0.15f;
    float damage = 1.5f;

    void Start() override { InvokeRepeating("Hit", interval, interval); }
    void Hit() {
        if (ShipMain* ship = ShipMain::instance.get()) ship->invinsible = true;
        if (TheEngine* engine = FindObjectOfType<TheEngine>()) {
            if (GameObject* core = FindCore(engine->gameObject()))
                core->SendMessage("CallOnHit", damage);
            return;
        }
        EngineThirdForm* form = FindObjectOfType<EngineThirdForm>();
        if (!form || !EnemyManager::instance) return;
        EnemyManager::instance->HitEnemy(form->gameObject(), damage, 0.0f, 0.0f,
                                         vec2(form->transform().position()));
    }
    void Messages(MessageTable& t) override { t.on("Hit", &SteadyEngineHits::Hit); }

  private:
    static GameObject* FindCore(GameObject& engine) {
        Transform* core = engine.transform().Find("CoreHit");
        return core ? &core->gameObject() : nullptr;
    }
};

}  // namespace

void BuildEngineDemoScene(Scene& scene) {
    const std::vector<GameSceneEntry>& scenes = GameScenes();
    auto it = std::find_if(scenes.begin(), scenes.end(),
                           [](const GameSceneEntry& e) { return e.name == "Section3"; });
    BuildGameScene(scene, it != scenes.end() ? *it : scenes.front());
    AddStartAtBoss(scene);
}

void BuildEngineFightScene(Scene& scene) {
    BuildEngineDemoScene(scene);
    scene.CreateObject("SteadyEngineHits").AddComponent<SteadyEngineHits>();
}

}  // namespace soul
