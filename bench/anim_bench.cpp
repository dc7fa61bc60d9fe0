// Frame cost of the animation and particle passes: 5,000 live particles and 500 animators,
// simulated only and then also drawn (the renderer building the frame's triangles; the device
// takes them and does nothing, so the number is ours, not a GPU's).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"
#include "platform/effects/ParticleService.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

using namespace platform;

namespace {

// Used for warm-up and timed frames alike, so the timed frames continue at the pace that the
// warm-up settled on.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSystems = 50;
constexpr float kRatePerSystem = 100.0f;  // x 1 s lifetime x 50 systems = 5,000 live
constexpr int kAnimators = 500;

/// Takes every frame and draws nothing.
class NullDevice : public GraphicsDevice {
  public:
    // Overwritten by each Draw, so after a run it holds the last frame's count, not a sum. Three
    // indices make one triangle: 600 indices give 200.
    size_t triangles = 0;
    void Draw(const RenderFrame& frame) override { triangles = frame.indices.size() / 3; }
    bool ReadPixels(PixelBuffer&) override { return false; }
    void Present() override {}
    const char* name() const override { return "null"; }
};

// Gives the idle clip's "Pulse" event a receiver, so the animator cases pay for delivering the
// event as well as for sampling curves. It sits on the root, the same object as the Animator.
class Pulser : public Component {
  public:
    int pulses = 0;
    void Messages(MessageTable& t) override { t.on("Pulse", &Pulser::Pulse); }
    void Pulse() { ++pulses; }
};

// Builds the one controller that all animators in a scene share. Idle loops for 1 s with five
// curves and an event at 0.5 s. The Hit trigger moves any state to the 0.25 s hit clip, which
// returns to Idle at exit time 1.0, the end of the clip.
std::shared_ptr<const AnimatorController> BenchController() {
    auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
    // The path "Body" has to match the name of the child that BuildAnimators creates under each
    // root; renaming one without the other leaves the curves without their target.
    idle->Curve("Body", AnimatedProperty::PositionX, AnimationCurve::EaseInOut(0, 0, 1, 1))
        .Curve("Body", AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 1, 0.5f))
        .Curve("Body", AnimatedProperty::RotationZ, AnimationCurve::Linear(0, 0, 1, 360))
        .Curve("Body", AnimatedProperty::ScaleX, AnimationCurve::EaseInOut(0, 1, 1, 1.2f))
        .Curve("Body", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, 1, 0.5f))
        .Event(0.5f, "Pulse");
    auto hit = std::make_shared<AnimationClip>("hit", 0.25f, false);
    hit->Curve("Body", AnimatedProperty::ColorR, AnimationCurve::Linear(0, 1, 0.25f, 0.2f));
    AnimatorControllerBuilder b;
    b.Trigger("Hit").Float("Speed");
    b.State("Idle", idle);
    b.State("Hit", hit);
    b.AnyState("Hit").WhenTrigger("Hit");
    b.Transition("Hit", "Idle").AtExitTime(1.0f);
    b.Transition("Idle", "Idle").WhenFloatGreater("Speed", 100.0f);
    return b.Build();
}

void BuildAnimators(Scene& scene, int count) {
    auto controller = BenchController();
    for (int i = 0; i < count; ++i) {
        GameObject& root = scene.CreateObject("enemy");
        GameObject& body = scene.CreateObject("Body", &root.transform());
        auto& sprite = body.AddComponent<SpriteRenderer>();
        sprite.sprite = &SpriteFactory::Circle(0.4f);
        // A grid of 25 columns, where the integer division gives the row. Object 0 sits at (-12,
        // -6) and object 499 at (12, 5.4), from column 24 and row 19.
        root.transform().SetPosition(
            vec3(float(i % 25) - 12.0f, float(i / 25) * 0.6f - 6.0f, 0.0f));
        root.AddComponent<Pulser>();
        root.AddComponent<Animator>().SetController(controller);
    }
}

void BuildParticles(Scene& scene, int systems) {
    for (int i = 0; i < systems; ++i) {
        GameObject& obj = scene.CreateObject("sparks");
        obj.transform().SetPosition(vec3(float(i % 10), float(i / 10), 0.0f));
        ParticleSystem& ps = obj.AddComponent<ParticleSystem>();
        ps.rateOverTime = kRatePerSystem;
        ps.startLifetime = 1.0f;
        ps.startSpeed = {1.0f, 3.0f};
        ps.startSize = {0.1f, 0.3f};
        ps.startRotation = {0.0f, 360.0f};
        ps.gravityModifier = 0.2f;
        // Odd systems simulate in world space and even ones in local space, so one run times both
        // kinds in equal shares.
        ps.simulationSpace =
            i % 2 ? ParticleSimulationSpace::World : ParticleSimulationSpace::Local;
        ps.shape = ParticleShape::Cone;
        ps.colorOverLifetime = true;
        ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
        ps.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
    }
}

// Builds a fresh engine and scene, warms it up, then times RunFrame alone. Drawing is optional:
// without it no renderer service is added, so the difference between two otherwise equal runs is
// the cost of building triangles.
void RunScene(benchmark::State& state, int animators, int systems, bool draw = false) {
    Debug::SetQuiet(true);
    Engine engine;
    // Seeded before the scene is loaded, so repeated runs start from the same random sequence.
    Random::InitState(7);
    NullDevice* device = nullptr;
    if (draw) {
        Screen::SetOutputSize(1280, 720);
        auto d = std::make_unique<NullDevice>();
        // The raw pointer is taken before ownership moves into the renderer, because the triangle
        // count is read after the loop. The engine is a local of this function, so it is still
        // alive then.
        device = d.get();
        engine.AddService(std::make_unique<Renderer2D>(std::move(d)));
    }
    // The captures are references to this function's parameters, which is fine because
    // LoadSceneNow runs below while they still exist.
    engine.RegisterScene("bench", [&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 8.0f;
        BuildAnimators(s, animators);
        BuildParticles(s, systems);
    });
    engine.LoadSceneNow("bench");
    // 120 frames of 1/60 s are 2 s, twice the 1 s particle lifetime, so by then as many particles
    // die as are born.
    for (int i = 0; i < 120; ++i) engine.RunFrame(kFrame);  // reach the steady particle count
    const std::vector<Animator*> all = FindObjectsOfType<Animator>();
    // Carries on from frame to frame, so hits go round all animators in turn. With 500 animators
    // and ten hits a frame, each is hit every 50 frames, about 0.83 s, which leaves the 0.25 s hit
    // clip time to finish. The empty check in the loop also keeps the modulo from dividing by
    // zero.
    size_t next = 0;
    for (auto _ : state) {
        // Ten animators a frame get hit, so transitions and a second clip run too.
        for (int i = 0; i < 10 && !all.empty(); ++i) all[next++ % all.size()]->SetTrigger("Hit");
        engine.RunFrame(kFrame);
    }
    // The lookup can give null, in which case the counter reads 0.
    auto* particles = engine.activeScene().FindService<ParticleService>();
    state.counters["particles"] = particles ? particles->liveParticleCount() : 0;
    state.counters["animators"] = animators;
    if (device) state.counters["triangles"] = static_cast<double>(device->triangles);
}

// The baseline: an engine with only a camera in its scene. Subtract it from the other cases to get
// the cost of their objects.
void BM_EmptyFrame(benchmark::State& s) {
    RunScene(s, 0, 0);
}
void BM_Particles5000(benchmark::State& s) {
    RunScene(s, 0, kSystems);
}
void BM_Animators500(benchmark::State& s) {
    RunScene(s, kAnimators, 0);
}
void BM_Particles5000Animators500(benchmark::State& s) {
    RunScene(s, kAnimators, kSystems);
}
// Compare with the case above, which has the same scene but no renderer.
void BM_Particles5000Animators500Drawn(benchmark::State& s) {
    RunScene(s, kAnimators, kSystems, true);
}

}  // namespace

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Animators500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles5000Animators500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles5000Animators500Drawn)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
