#include "content/scenes/SandboxScene.h"

#include <vector>

#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "platform/core/Core.h"
#include "run/GameChanger.h"

namespace soul {
namespace {

using namespace platform;

/// Every arena size the game sets, in the order the sandbox shows them.
const std::vector<vec2> kSizes = {{30, 12}, {40, 30}, {30, 20}, {42, 24}, {60, 50},
                                  {60, 40}, {35, 20}, {40, 40}, {50, 24}, {21, 12}};

/// Steps the arena through kSizes, `hold` game seconds each.
class ArenaCycler : public Component {
  public:
    float firstDelay = 0.5f;
    float hold = 4.0f;

    void Start() override { StartRoutine(Cycle()); }

  private:
    Routine Cycle() {
        co_await WaitForSeconds(firstDelay);
        for (size_t i = 0;; i = (i + 1) % kSizes.size()) {
            if (GameChanger* gc = GameChanger::instance.get())
                gc->SetBattleBounds(kSizes[i].x, kSizes[i].y);
            co_await WaitForSeconds(hold);
        }
    }
};

}  // namespace

void BuildSandboxScene(Scene& scene) {
    BuildGameSceneSkeleton(scene, 0, "Section1");
    scene.CreateObject("ArenaCycler").AddComponent<ArenaCycler>();
    BuildSpawning(scene);  // the pools the ship's effects come from
}

}  // namespace soul
