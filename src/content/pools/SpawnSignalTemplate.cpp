/*
 * Builds the wall signal that announces an enemy: a seam and a halo driven by one "grow" clip,
 * whose events tell the spawnSignal component when to release the enemy and when to finish. The
 * clip finds its parts by child name, so "Seam" and "Halo" must read the same in GrowController
 * and BuildSignal. The controller is built once and shared by all signals, while each signal has
 * its own animator, which is restarted whenever the pooled object is enabled.
 */
#include "content/pools/SpawnSignalTemplate.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "run/spawnSignal.h"

namespace soul {
namespace {

using namespace platform;

constexpr vec4 kSeamColour{1.0f, 0.25f, 0.75f, 1.0f};
constexpr vec4 kBurstColour{1.0f, 0.45f, 0.85f, 1.0f};
// Half sizes before animation: the seam is 1.8 long and 0.32 thick at scale 1.
constexpr float kSeamHalfLength = 0.9f;
constexpr float kSeamHalfWidth = 0.16f;

/// A pooled signal must grow from the start every time it is handed out.
class RestartOnEnable : public Component {
  public:
    Ref<Animator> anim;
    void OnEnable() override {
        // The animator is assigned after this component is added, so an enable before that finds
        // none and does nothing.
        if (anim) anim->Play("grow", 0.0f);
    }
};

const Sprite& SeamCore() {
    // A lens: an ellipse squeezed to points at both ends.
    return SpriteFactory::BakeDistance(
        "signal.seam", vec2(-kSeamHalfLength - 0.1f, -kSeamHalfWidth - 0.1f),
        vec2(kSeamHalfLength + 0.1f, kSeamHalfWidth + 0.1f), 96.0f, [](vec2 p) {
            // Dividing by the half sizes turns the ellipse into a unit circle, so the result is
            // negative inside, zero on the rim and positive outside. At the centre it is -0.16 and
            // at (0, 0.16) it is 0. Scaling by the half width makes it exact along the short axis
            // only; toward the tips it understates the distance.
            const vec2 q = p / vec2(kSeamHalfLength, kSeamHalfWidth);
            return (glm::length(q) - 1.0f) * kSeamHalfWidth;
        });
}

AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

std::shared_ptr<const AnimatorController> GrowController() {
    // Does not loop, so both events fire once per play. Some keys sit at fixed times around the
    // burst: kSignalBurstTime has to stay between 0.7 and 0.88, and kSignalLength above 0.88, or
    // the keys fall out of order.
    auto grow = std::make_shared<AnimationClip>("grow", kSignalLength, false);
    // The seam opens along the wall, swells toward the arena with a nervous flicker, then
    // snaps shut as the enemy tears out.
    grow->Curve(
            "Seam", AnimatedProperty::ScaleX,
            Keys({{0.0f, 0.15f}, {0.35f, 1.0f}, {kSignalBurstTime, 1.15f}, {kSignalLength, 0.2f}}))
        .Curve("Seam", AnimatedProperty::ScaleY,
               Keys({{0.0f, 0.3f},
                     {0.5f, 1.0f},
                     {0.7f, 1.6f},
                     {kSignalBurstTime, 2.4f},
                     {0.88f, 0.6f},
                     {kSignalLength, 0.0f}}))
        .Curve("Seam", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.2f},
                     {0.2f, 0.9f},
                     {0.3f, 0.6f},
                     {0.45f, 1.0f},
                     {0.55f, 0.7f},
                     {0.65f, 1.0f},
                     {kSignalBurstTime, 1.0f},
                     {kSignalLength, 0.0f}}))
        .Curve("Halo", AnimatedProperty::ScaleX,
               Keys({{0.0f, 0.3f}, {kSignalBurstTime, 1.4f}, {kSignalLength, 0.4f}}))
        .Curve("Halo", AnimatedProperty::ScaleY,
               Keys({{0.0f, 0.2f}, {kSignalBurstTime, 1.2f}, {kSignalLength, 0.1f}}))
        .Curve("Halo", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.0f}, {0.4f, 0.7f}, {kSignalBurstTime, 1.0f}, {kSignalLength, 0.0f}}))
        .Event(kSignalBurstTime, "spawnEnemy")
        .Event(kSignalLength, "destroyThis");
    AnimatorControllerBuilder b;
    b.State("grow", grow);
    return b.Build();
}

void BuildSignal(GameObject& root) {
    Scene& scene = root.scene();
    auto& signal = root.AddComponent<spawnSignal>();
    signal.burstColour = kBurstColour;

    GameObject& halo = scene.CreateObject("Halo", &root.transform());
    halo.transform().SetLocalPosition(vec3(0.0f, -0.2f, 0.0f));
    auto& haloRend = halo.AddComponent<SpriteRenderer>();
    haloRend.sprite = &SpriteFactory::Glow(1.2f, 1.5f);
    haloRend.color = kSeamColour;
    haloRend.additive = true;
    haloRend.sortingOrder = 4;

    GameObject& seam = scene.CreateObject("Seam", &root.transform());
    // Its back edge on the wall's line, so the seam reads as a crack in the wall.
    seam.transform().SetLocalPosition(vec3(0.0f, -0.35f, 0.0f));
    auto& seamRend = seam.AddComponent<SpriteRenderer>();
    seamRend.sprite = &SeamCore();
    // Fifteen percent of the way to white: green rises from 0.25 to about 0.36, so the seam stands
    // out from the halo.
    seamRend.color = glm::mix(kSeamColour, vec4(1.0f), 0.15f);
    seamRend.additive = true;
    seamRend.sortingOrder = 5;
    signal.myRend = &seamRend;

    GameObject& out = scene.CreateObject("SpawnPos", &root.transform());
    // On the arena side of the root, 0.75 ahead of the seam's centre.
    out.transform().SetLocalPosition(vec3(0.0f, 0.4f, 0.0f));
    signal.spawnPos = &out.transform();

    // Made on the first signal and reused by later ones; it is const, so sharing it cannot let one
    // signal alter another.
    static const std::shared_ptr<const AnimatorController> controller = GrowController();
    auto& anim = root.AddComponent<Animator>();
    anim.SetController(controller);
    root.AddComponent<RestartOnEnable>().anim = &anim;
}

}  // namespace

const Prefab& GrowthsSignal() {
    static const Prefab prefab{"growths", BuildSignal};
    return prefab;
}

}  // namespace soul
