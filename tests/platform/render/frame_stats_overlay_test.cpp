/*
 * Checks the frame figures panel by counting pixels. One scene with a bright grey floor is loaded
 * and run for a single frame, then drawn three times: with the panel hidden, shown and hidden
 * again. Each drawing is read back and its left third sorted into dark and green pixels, so the
 * card and its text are found by colour and place alone. The panel's state is shared through
 * static calls, so the order of the toggles matters.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameStatsOverlay.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace platform;

// Pixel counts from the left third of one picture, split at half height.
struct Corners {
    int darkBottomLeft = 0;   // pixels the card darkened
    int greenBottomLeft = 0;  // the figures' green text
    int darkTopLeft = 0;
};

/// A bright floor over the whole picture, so the card and the text stand out against it.
Corners DrawAndLook() {
    Renderer2D& r = *Renderer2D::current();
    r.device()->Draw(r.BuildFrame());
    PixelBuffer img;
    EXPECT_TRUE(r.device()->ReadPixels(img));
    Corners c;
    const int w = Screen::width(), h = Screen::height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w / 3; ++x) {
            const uint8_t* p = img.at(x, y);
            // The floor's 0.8 grey is about 204 in each channel, so it counts neither as dark
            // (below 100) nor as green, which needs red and blue at least 41 below the green
            // value.
            const bool dark = p[0] < 100 && p[1] < 100 && p[2] < 100;
            const bool green = p[1] > 150 && p[0] < p[1] - 40 && p[2] < p[1] - 40;
            // Row 0 is the top of the picture, so larger y values are the lower half.
            if (y > h / 2) {
                c.darkBottomLeft += dark;
                c.greenBottomLeft += green;
            } else {
                c.darkTopLeft += dark;
            }
        }
    }
    return c;
}

TEST(FrameStatsOverlay, F3ShowsTheFiguresOnADarkCardAtTheBottomLeftAndHidesThemAgain) {
    Engine engine;
    HeadlessBackend::Options options;
    options.width = 640;
    options.height = 360;
    options.offscreenDrawing = true;
    HeadlessBackend::Install(engine, options);
    FrameStatsOverlay::Install(engine);
    engine.RegisterScene("Bright", [](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        auto& floor = s.CreateObject("Floor").AddComponent<SpriteRenderer>();
        floor.sprite = &SpriteFactory::White();
        floor.color = vec4(0.8f, 0.8f, 0.8f, 1);
        floor.transform().SetLocalScale(vec3(500.0f));
    });
    engine.LoadSceneNow("Bright");
    engine.RunFrame(1.0f / 60.0f);

    ASSERT_FALSE(FrameStatsOverlay::shown());
    const Corners hidden = DrawAndLook();
    // Zero here proves that the floor covers the looked-at area and adds nothing to the later
    // counts.
    EXPECT_EQ(hidden.darkBottomLeft + hidden.darkTopLeft + hidden.greenBottomLeft, 0);

    FrameStatsOverlay::Toggle();
    const Corners shown = DrawAndLook();
    EXPECT_GT(shown.darkBottomLeft, 2000) << "no card behind the figures";
    EXPECT_GT(shown.greenBottomLeft, 100) << "no figures on the card";
    EXPECT_EQ(shown.darkTopLeft, 0) << "the panel reaches up over the health bar's corner";

    FrameStatsOverlay::Toggle();
    const Corners again = DrawAndLook();
    EXPECT_EQ(again.darkBottomLeft + again.greenBottomLeft, 0);
}

}  // namespace
