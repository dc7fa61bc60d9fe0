#include "content/scenes/SandboxScene.h"

#include <vector>

#include "content/pools/PoolRegistry.h"
#include "content/scenes/GameSceneSkeleton.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "run/GameChanger.h"
#include "ship/BaseWeapon.h"
#include "ship/ShipMain.h"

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

/// Until the controls land, hands the mouse (and each finger) to the ship's active weapon as
/// taps, holds and releases. With no ordinary weapon yet, a tap stuns the ship's controls so
/// the stunned weapon steers it toward the pointer.
class SandboxTouchDriver : public Component {
  public:
    void Update() override {
        ShipMain* ship = ShipMain::instance.get();
        const Camera* cam = Camera::main();
        if (!ship || ShipMain::dead || !cam) return;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            const vec3 at = cam->ScreenToWorldPoint(vec3(t.position, 0.0f));
            if (t.phase == TouchPhase::Began) {
                if (!ship->activeWeapon) ship->SwitchWeapons(ShipMain::kStunned);
                if (!ship->activeWeapon) return;
                hold_ = true;
                ship->activeWeapon->OnClick(at);
            } else if (t.phase == TouchPhase::Ended) {
                if (hold_ && ship->activeWeapon) ship->activeWeapon->OnClickUp(at);
                hold_ = false;
            } else if (hold_ && ship->activeWeapon) {
                ship->activeWeapon->OnHold(at);
            }
        }
    }

  private:
    bool hold_ = false;
};

}  // namespace

void BuildSandboxScene(Scene& scene) {
    BuildGameSceneSkeleton(scene, 0, "Section1");
    scene.CreateObject("ArenaCycler").AddComponent<ArenaCycler>();
    BuildSpawning(scene);  // the pools the ship's effects come from
    scene.CreateObject("TouchDriver").AddComponent<SandboxTouchDriver>();
}

}  // namespace soul
