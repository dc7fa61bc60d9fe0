// Frame cost of drawing a busy arena: 2,000 sprites, 200 lines and 50 texts at
// 1280x720, through the OpenGL renderer and the software one. Runs headless on
// SDL's offscreen video driver unless SDL_VIDEODRIVER says otherwise.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// Fills one scene with sprites, lines and canvas texts and times frames of it. BuildArena makes
// the scene for each benchmark here, and the fixed random seed set before it loads keeps the
// layout the same from run to run. RunArena installs the SDL backend, warms up, then times whole
// engine frames, either waiting for the drawing of each or letting it overlap. BM_BuildFrameOnly
// installs no backend and times just the renderer's BuildFrame.
constexpr int kSprites = 2000;
constexpr int kLines = 200;
constexpr int kTexts = 50;

/// Keeps the picture changing, as a live arena does.
class Drift : public Component {
  public:
    float speed = 1.0f;
    // The factor 60 makes speed the turn made in a frame of 1/60 s, the length the benchmarks run.
    void Update() override { transform().RotateZ(speed * 60.0f * Time::deltaTime); }
};

void BuildArena(Scene& s) {
    auto& cam = s.CreateObject("Camera").AddComponent<Camera>();
    cam.transform().SetPosition(vec3(0, 0, -10));
    cam.orthographicSize = 10.0f;
    const Sprite* shapes[] = {&SpriteFactory::Circle(0.3f), &SpriteFactory::Ring(0.4f, 0.08f),
                              &SpriteFactory::RegularPolygon(3, 0.4f),
                              &SpriteFactory::RegularPolygon(6, 0.35f), &SpriteFactory::Glow(0.6f)};
    for (int i = 0; i < kSprites; ++i) {
        GameObject& o = s.CreateObject("Sprite");
        o.transform().SetPosition(vec2(Random::Range(-17.0f, 17.0f), Random::Range(-9.5f, 9.5f)));
        auto& sr = o.AddComponent<SpriteRenderer>();
        const int kind = i % 5;
        sr.sprite = shapes[kind];
        // Only the glow, the fifth shape, is additive. As 5 and 7 share no factor, shapes and
        // sorting orders meet in all 35 pairs, so each shape is spread over every order.
        sr.additive = kind == 4;
        sr.color = vec4(Random::Range(0.3f, 1.0f), Random::Range(0.3f, 1.0f), 1.0f, 1.0f);
        sr.sortingOrder = i % 7;
        // One sprite in four turns, 500 of the 2,000.
        if (i % 4 == 0) o.AddComponent<Drift>().speed = Random::Range(-2.0f, 2.0f);
    }
    for (int i = 0; i < kLines; ++i) {
        auto& line = s.CreateObject("Line").AddComponent<LineRenderer>();
        const vec2 start(Random::Range(-16.0f, 16.0f), Random::Range(-9.0f, 9.0f));
        // Six points zigzag to the right in steps of 0.5: k = 3 lies (1.5, 0.4) from the start.
        for (int k = 0; k < 6; ++k)
            line.positions.push_back(vec3(start + vec2(k * 0.5f, (k % 2) * 0.4f), 0));
        line.startWidth = 0.08f;
        line.endWidth = 0.02f;
        line.startColor = vec4(1, 0.3f, 0.8f, 1);
        line.endColor = vec4(0.2f, 0.8f, 1, 0);
    }
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < kTexts; ++i) {
        GameObject& o = s.CreateObject("Text", &canvas.transform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = vec2(0.0f);
        // Five columns by ten rows: i = 7 lands at (960, 180), the last text at (1720, 980).
        rt.anchoredPosition = vec2(200 + (i % 5) * 380, 80 + (i / 5) * 100);
        rt.sizeDelta = vec2(360, 80);
        auto& t = o.AddComponent<Text>();
        t.text = "SCORE " + std::to_string(1000 * i);
        t.fontSize = 36;
    }
}

/// With `wait`, each frame is finished before the clock stops (the frame's full cost);
/// without, frames overlap as in the game loop, where drawing runs behind the next update.
void RunArena(benchmark::State& state, bool software, bool wait = true) {
    // The final 0 keeps a value already set in the environment. SDL reads the variable when its
    // video starts, so this has to come before the backend is installed.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    Random::InitState(7);
    SdlBackend::Options options;
    // With vsync on, the frame time would include waiting for the display.
    options.vsync = false;
    options.software = software;
    SdlBackend& window = SdlBackend::Install(engine, options);
    engine.RegisterScene("Arena", BuildArena);
    engine.LoadSceneNow("Arena");
    for (int i = 0; i < 5; ++i) engine.RunFrame(1.0f / 60.0f);  // uploads textures, caches glyphs
    // Warm-up drawing still under way would otherwise be charged to the first timed frame.
    window.WaitForDrawing();
    for (auto _ : state) {
        engine.RunFrame(1.0f / 60.0f);
        if (wait) window.WaitForDrawing();
    }
    // Without wait, the last frame may still be drawing here; it has to finish before the counters
    // below are read.
    window.WaitForDrawing();
    state.SetLabel(window.rendererName());
    // With a device of another type the cast gives null and the draw call counter is left out.
    if (auto* dev = dynamic_cast<SdlGraphicsDevice*>(Renderer2D::current()->device())) {
        state.counters["drawCalls"] = dev->drawCalls();
    }
    state.counters["batches"] = static_cast<double>(Renderer2D::current()->frame().batches.size());
    state.counters["triangles"] =
        static_cast<double>(Renderer2D::current()->frame().indices.size() / 3);
}

void BM_Frame_OpenGL(benchmark::State& state) {
    RunArena(state, false);
}
void BM_Frame_Software(benchmark::State& state) {
    RunArena(state, true);
}
void BM_Frame_OpenGL_Overlapped(benchmark::State& state) {
    RunArena(state, false, false);
}

/// The renderer's own CPU work: gathering, sorting and projecting, without a device.
void BM_BuildFrameOnly(benchmark::State& state) {
    Engine engine;
    Random::InitState(7);
    auto& renderer = engine.AddService(std::make_unique<Renderer2D>());
    engine.RegisterScene("Arena", BuildArena);
    engine.LoadSceneNow("Arena");
    // RunFrame is not called here, so the Drift components do not advance between iterations and
    // each one builds its frame from the same scene.
    for (auto _ : state) benchmark::DoNotOptimize(renderer.BuildFrame().vertices.data());
}

BENCHMARK(BM_Frame_OpenGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_Software)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame_OpenGL_Overlapped)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BuildFrameOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
