#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace platform;

/// A camera and a sprite far larger than any view, as the arena's background layers are.
void BuildCoveredScene(Engine& engine) {
    engine.RegisterScene("Covered", [](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = vec4(0, 0, 0.5f, 1);
        auto& floor = s.CreateObject("Floor").AddComponent<SpriteRenderer>();
        floor.sprite = &SpriteFactory::White();
        floor.color = vec4(0.5f, 0, 0.5f, 1);
        floor.transform().SetLocalScale(vec3(500.0f));
    });
    engine.LoadSceneNow("Covered");
    engine.RunFrame(1.0f / 60.0f);
}

/// Whole output read back: black outside the 16:9 picture, the floor inside it, bars
/// even on both sides.
void ExpectCleanLetterbox(const PixelBuffer& img, int w, int h, const std::string& what) {
    ASSERT_EQ(img.width, w) << what;
    ASSERT_EQ(img.height, h) << what;
    const int gx = Screen::offsetX(), gy = Screen::offsetY();
    const int gw = Screen::width(), gh = Screen::height();
    EXPECT_NEAR(static_cast<float>(gw) / gh, 16.0f / 9.0f, 0.01f) << what;
    EXPECT_LE(std::abs((w - gx - gw) - gx), 1) << what << ": uneven side bars";
    EXPECT_LE(std::abs((h - gy - gh) - gy), 1) << what << ": uneven top and bottom bars";
    int strays = 0, holes = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = img.at(x, y);
            const bool inside = x >= gx && x < gx + gw && y >= gy && y < gy + gh;
            if (!inside && (p[0] | p[1] | p[2]) != 0) ++strays;
            if (inside && (std::abs(p[0] - 128) > 2 || p[1] > 2 || std::abs(p[2] - 128) > 2))
                ++holes;
        }
    }
    EXPECT_EQ(strays, 0) << what << ": pixels drawn in the bars";
    EXPECT_EQ(holes, 0) << what << ": picture pixels the floor does not cover";
}

TEST(Letterbox, EveryWindowShapeShowsTheWholePictureBetweenEvenBlackBars) {
    // The shapes players tried (700x900, 720x960, 1800x500, 1900x600) at a fifth of their
    // size, as the software renderer is slow under the sanitizers; then two 16:9 ones.
    const glm::ivec2 shapes[] = {{140, 180}, {144, 192}, {360, 100},
                                 {380, 120}, {256, 144}, {342, 192}};
    for (const glm::ivec2 size : shapes) {
        Engine engine;
        HeadlessBackend::Options options;
        options.width = size.x;
        options.height = size.y;
        options.offscreenDrawing = true;
        HeadlessBackend::Install(engine, options);
        BuildCoveredScene(engine);
        Renderer2D& r = *Renderer2D::current();
        r.device()->Draw(r.BuildFrame());
        PixelBuffer img;
        ASSERT_TRUE(r.device()->ReadPixels(img));
        ExpectCleanLetterbox(img, size.x, size.y,
                             std::to_string(size.x) + "x" + std::to_string(size.y));
    }
}

// The window's OpenGL path on SDL's offscreen driver, at the shapes players tried.
TEST(Letterbox, TheWindowDrawsTheSameBars) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's drivers keep allocations past their unloading; they are not ours to find.
    __lsan::ScopedDisabler mesaKeepsItsOwn;
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const glm::ivec2 shapes[] = {{700, 900}, {720, 960}, {1800, 500}, {1900, 600}};
    for (const glm::ivec2 size : shapes) {
        Engine engine;
        SdlBackend::Options options;
        options.width = size.x;
        options.height = size.y;
        options.vsync = false;
        try {
            SdlBackend::Install(engine, options);
        } catch (const std::runtime_error& e) {
            GTEST_SKIP() << "no offscreen video here: " << e.what();
        }
        BuildCoveredScene(engine);
        Renderer2D& r = *Renderer2D::current();
        r.device()->Draw(r.BuildFrame());
        PixelBuffer img;
        ASSERT_TRUE(r.device()->ReadPixels(img));
        r.device()->Present();
        ExpectCleanLetterbox(img, size.x, size.y,
                             "window " + std::to_string(size.x) + "x" + std::to_string(size.y));
    }
}

}  // namespace
