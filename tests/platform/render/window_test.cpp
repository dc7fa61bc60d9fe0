/*
 * Draws a small scene through the SDL window backend and checks three points of the picture read
 * back: a half transparent box, an additive circle and the bare background. The backend is
 * installed first, then the scene is loaded and run for one frame, and only then is a frame built,
 * drawn, read and presented. Where no video driver is available the test is skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace platform;

// The window path on SDL's offscreen video driver: the OpenGL renderer with its
// sprite atlas and premultiplied blending must give the same picture as software.
TEST(Window, OpenGLDrawsAlphaAndAdditiveSpritesWhereTheyBelong) {
#if defined(__SANITIZE_ADDRESS__)
    // Mesa's drivers keep allocations past their unloading; they are not ours to find.
    __lsan::ScopedDisabler mesaKeepsItsOwn;
#endif
    // SDL picks its driver when video starts, so this has to be set before the backend is
    // installed. The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    SdlBackend::Options options;
    options.width = 320;
    options.height = 180;
    options.vsync = false;
    try {
        SdlBackend::Install(engine, options);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no offscreen video here: " << e.what();
    }
    ASSERT_FALSE(Application::isHeadless);
    // Filled in when the scene loads and used later to map world points to pixels, so the engine
    // must outlive those uses.
    Camera* cam = nullptr;
    engine.RegisterScene("Window", [&](Scene& s) {
        cam = &s.CreateObject("Camera").AddComponent<Camera>();
        cam->backgroundColor = vec4(0, 0, 0.5f, 1);
        auto& box = s.CreateObject("Box").AddComponent<SpriteRenderer>();
        box.sprite = &SpriteFactory::White();
        box.color = vec4(1, 0, 0, 0.5f);  // half see-through over the blue
        box.transform().SetPosition(vec2(-4, 0));
        box.transform().SetLocalScale(vec3(2.0f));
        auto& glow = s.CreateObject("Glow").AddComponent<SpriteRenderer>();
        glow.sprite = &SpriteFactory::Circle(1.0f);
        glow.color = vec4(0, 1, 0, 1);
        glow.additive = true;
        glow.transform().SetPosition(vec2(4, 0));
    });
    engine.LoadSceneNow("Window");
    engine.RunFrame(1.0f / 60.0f);

    // The draw call count checked at the end is read through the concrete device type.
    auto* device = dynamic_cast<SdlGraphicsDevice*>(Renderer2D::current()->device());
    ASSERT_NE(device, nullptr);
    Renderer2D::current()->BuildFrame();
    device->Draw(Renderer2D::current()->frame());
    PixelBuffer img;
    // The pixels are read before Present, as the back buffer's contents can't be relied on
    // afterwards.
    ASSERT_TRUE(device->ReadPixels(img));
    device->Present();
    EXPECT_EQ(img.width, Screen::width());
    auto pixelAt = [&](vec2 world) {
        const vec3 s = cam->WorldToScreenPoint(vec3(world, 0));
        return img.Get(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    };
    auto near = [](vec4 a, vec4 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), vec4(0.03f)));
    };
    // Half of red 1 is 0.5, and half of the background's blue 0.5 remains as 0.25.
    EXPECT_TRUE(near(pixelAt(vec2(-4, 0)), vec4(0.5f, 0, 0.25f, 1))) << device->name();
    EXPECT_TRUE(near(pixelAt(vec2(4, 0)), vec4(0, 1, 0.5f, 1))) << device->name();
    EXPECT_TRUE(near(pixelAt(vec2(0, -4)), vec4(0, 0, 0.5f, 1))) << device->name();
    // A change of texture or blend state between the box and the circle would make this two.
    EXPECT_EQ(device->drawCalls(), 1);  // both blends, one atlas page: one call
}

}  // namespace
