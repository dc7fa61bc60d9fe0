#include "platform/store/SaveNoticeOverlay.h"

#include <gtest/gtest.h>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/core/Core.h"
#include "platform/core/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/FaultyFileSystem.h"
#include "platform/store/SaveFileCodec.h"
#include "platform/store/SaveFileStore.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"

namespace {

using namespace platform;
using soul::test::FaultyFileSystem;

struct Strips {
    int cardTop = 0;  // the card's dark red in the top quarter of the screen
    int inkTop = 0;   // its warm text there
    int cardElsewhere = 0;
};

/// Over a bright grey floor, so the card and its text stand out.
Strips DrawAndLook() {
    Renderer2D& r = *Renderer2D::current();
    r.device()->Draw(r.BuildFrame());
    PixelBuffer img;
    EXPECT_TRUE(r.device()->ReadPixels(img));
    Strips s;
    const int w = Screen::width(), h = Screen::height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = img.at(x, y);
            const bool card = p[0] < 120 && p[1] < 60 && p[2] < 60;
            const bool ink = p[0] > 200 && p[1] > 150 && p[2] < 170;
            if (y < h / 4) {
                s.cardTop += card;
                s.inkTop += ink;
            } else {
                s.cardElsewhere += card;
            }
        }
    }
    return s;
}

TEST(SaveNoticeOverlay, ASaveThatCannotBeReadIsShownOnACardAtTheTopForAWhile) {
    soul::test::TempFolder dir;
    dir.Write("Stats.es3", SaveFileCodec::Encode({{"a", 1}}));
    auto faults = std::make_shared<FaultyFileSystem::Faults>();
    faults->unreadable["Stats.es3"] = EIO;
    Debug::Capture log;

    Engine engine;
    HeadlessBackend::Options options;
    options.width = 640;
    options.height = 360;
    options.offscreenDrawing = true;
    HeadlessBackend::Install(engine, options);
    engine.AddService(
        std::make_unique<SaveFileStore>(dir.path(), std::make_unique<FaultyFileSystem>(faults)));
    SaveNoticeOverlay::Install(engine);
    engine.RegisterScene("Bright", [](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        auto& floor = s.CreateObject("Floor").AddComponent<SpriteRenderer>();
        floor.sprite = &SpriteFactory::White();
        floor.color = vec4(0.8f, 0.8f, 0.8f, 1);
        floor.transform().SetLocalScale(vec3(500.0f));
    });
    engine.LoadSceneNow("Bright");
    engine.RunFrame(1.0f / 60.0f);

    const Strips quiet = DrawAndLook();
    EXPECT_EQ(quiet.cardTop + quiet.inkTop + quiet.cardElsewhere, 0);

    EXPECT_EQ(SaveStore::Load("a", 0, "Stats.es3"), 0);
    const Strips shown = DrawAndLook();
    EXPECT_GT(shown.cardTop, 2000) << "no card";
    EXPECT_GT(shown.inkTop, 100) << "no text on the card";
    EXPECT_EQ(shown.cardElsewhere, 0) << "the card reaches down into the game";

    for (int64_t i = 0; i < SaveFileStore::kUnreadableNoticeFrames; ++i)
        engine.RunFrame(1.0f / 60.0f);
    const Strips later = DrawAndLook();
    EXPECT_EQ(later.cardTop + later.inkTop, 0) << "told once, not for the whole run";
}

}  // namespace
