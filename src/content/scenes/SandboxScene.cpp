#include "content/scenes/SandboxScene.h"

#include <cmath>
#include <vector>

#include "content/scenes/GameSceneSkeleton.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "run/GameChanger.h"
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

/// Flies a Lissajous path that reaches near the walls of the arena's current size.
class Wanderer : public Component {
  public:
    float speed = 0.45f;
    float reach = 0.42f;

    void Update() override {
        phase_ += Time::deltaTime * speed;
        const GameChanger* gc = GameChanger::instance.get();
        const vec2 half = gc ? vec2(gc->width, gc->height) * reach : vec2(5.0f);
        const vec2 p(half.x * std::sin(phase_ * 1.3f), half.y * std::sin(phase_ * 2.1f + 0.6f));
        const vec2 here(transform().position());
        const vec2 d = p - here;
        // Ease in, so a size change glides the marker rather than teleporting it.
        transform().SetPosition(vec3(here + d * std::min(1.0f, 4.0f * Time::deltaTime), 0.0f));
        if (glm::length(d) > 1e-3f) transform().SetUp(d);
    }

  private:
    float phase_ = 0.0f;
};

}  // namespace

void BuildSandboxScene(Scene& scene) {
    BuildGameSceneSkeleton(scene, 0, "Section1");
    scene.CreateObject("ArenaCycler").AddComponent<ArenaCycler>();

    // A stand-in ship the camera follows, until the real ship flies here.
    GameObject& marker = scene.CreateObject("Marker");
    marker.tag = "PLAYER";
    marker.AddComponent<ShipMain>();
    marker.AddComponent<Wanderer>();
    auto& glow = marker.AddComponent<SpriteRenderer>();
    glow.sprite = &SpriteFactory::Glow(1.4f, 2.5f);
    glow.color = vec4(1.0f, 0.3f, 0.8f, 0.7f);
    glow.additive = true;
    GameObject& body = scene.CreateObject("Body", &marker.transform());
    auto& hull = body.AddComponent<SpriteRenderer>();
    hull.sprite = &SpriteFactory::Stroke({{0, 0.55f}, {0.4f, -0.4f}, {0, -0.2f}, {-0.4f, -0.4f}},
                                         0.09f, true);
    hull.color = vec4(1.0f, 0.75f, 0.95f, 1.0f);
    hull.additive = true;
    hull.sortingOrder = 2;
}

}  // namespace soul
