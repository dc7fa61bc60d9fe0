#include "content/bosses/SnakeDemoScene.h"

#include "content/scenes/SectionScenes.h"
#include "platform/core/Core.h"
#include "run/EventController.h"
#include "run/WaveManager.h"

namespace soul {
namespace {

using namespace platform;

/// Starts the last planned wave (the boss) once the run is planned on the first frame.
class StartAtBoss : public Component {
  public:
    void Start() override { StartRoutine(Jump()); }

  private:
    Routine Jump() {
        co_await NextFrame();
        EventController* ec = EventController::instance.get();
        if (!ec || !ec->wm || ec->wm->thisRun.empty()) co_return;
        ec->waveNumber = static_cast<int>(ec->wm->thisRun.size()) - 1;
        ec->SkipToNextWave();
    }
};

}  // namespace

void BuildSnakeDemoScene(Scene& scene) {
    BuildSection1Scene(scene);
    scene.CreateObject("StartAtBoss").AddComponent<StartAtBoss>();
}

}  // namespace soul
