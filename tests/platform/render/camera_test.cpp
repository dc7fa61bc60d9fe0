/*
 * Checks how output pixels, the letterboxed game picture, camera views and sprite visibility fit
 * together. Screen turns an output size into a 16:9 picture with bars, and Camera maps between
 * that picture and the world using its transform and orthographicSize, which is half the view's
 * height. Visibility then follows from whether an enabled camera's view reaches the sprite. The
 * output size is static state, so tests set it themselves or work from the camera's aspect.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

void ExpectNear(vec3 a, vec3 b, float tol, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

// The larger 16:9 picture that fits is kept, rounded to whole pixels. For 1000x1000 the height is
// 1000 * 9 / 16 = 562.5, rounded to 563, and half of the remaining 437 rows gives an offset of
// 218.
TEST(Screen, LetterboxesToTheDesignAspect) {
    struct Case {
        int w, h;
        int gameW, gameH, offX, offY;
    } cases[] = {
        {1280, 720, 1280, 720, 0, 0},
        {1000, 1000, 1000, 563, 0, 218},   // bars above and below
        {2560, 1080, 1920, 1080, 320, 0},  // bars left and right
        {801, 451, 801, 451, 0, 0},
    };
    for (const Case& c : cases) {
        Screen::SetOutputSize(c.w, c.h);
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(Screen::width(), c.gameW) << what;
        EXPECT_EQ(Screen::height(), c.gameH) << what;
        EXPECT_EQ(Screen::offsetX(), c.offX) << what;
        EXPECT_EQ(Screen::offsetY(), c.offY) << what;
        // The game picture's bottom-left corner is screen (0, 0), y up.
        const vec2 s = Screen::OutputToScreen(vec2(c.offX, c.offY + c.gameH));
        EXPECT_NEAR(s.x, 0.0f, 1e-4f) << what;
        EXPECT_NEAR(s.y, 0.0f, 1e-4f) << what;
        // Output y runs downwards and screen y upwards, so the picture's top row maps to its full
        // height.
        const vec2 top = Screen::OutputToScreen(vec2(c.offX, c.offY));
        EXPECT_NEAR(top.y, c.gameH, 1e-4f) << what;
    }
}

TEST(Camera, ScreenAndWorldPointsRoundTripAtManySizes) {
    SceneFixture fx;
    Camera* cam = nullptr;
    fx.Build([&](Scene& s) { cam = &s.CreateObject("Camera").AddComponent<Camera>(); });
    // Some of these are not 16:9, so the mapping is also tried with bars in place.
    const glm::ivec2 outputs[] = {
        {1280, 720}, {1920, 1080}, {1000, 1000}, {2560, 1080}, {640, 480}};
    const float sizes[] = {5.0f, 3.2f, 12.0f};
    const vec3 positions[] = {{0, 0, -10}, {7.5f, -3.0f, -10}};
    for (glm::ivec2 out : outputs) {
        Screen::SetOutputSize(out.x, out.y);
        // The picture's size without the bars; the output size would give wrong edges whenever
        // there are bars.
        const float w = static_cast<float>(Screen::width()),
                    h = static_cast<float>(Screen::height());
        for (float size : sizes) {
            for (vec3 pos : positions) {
                cam->orthographicSize = size;
                cam->transform().SetPosition(pos);
                const std::string what = std::to_string(out.x) + "x" + std::to_string(out.y) +
                                         " size " + std::to_string(size);
                // With size 5 at 1280x720 this is 5 * 1280 / 720, about 8.89.
                const float halfW = size * w / h;
                // Corners and centre of the screen land on the view's edges.
                ExpectNear(cam->ScreenToWorldPoint(vec3(w / 2, h / 2, 10)), vec3(pos.x, pos.y, 0),
                           1e-3f, what);
                // The z of a screen point is its distance ahead of the camera. At 0 the result
                // lies on the camera's own plane, while the 10 used above reaches world z = 0 from
                // z = -10.
                ExpectNear(cam->ScreenToWorldPoint(vec3(0, 0, 0)),
                           vec3(pos.x - halfW, pos.y - size, pos.z), 1e-3f, what);
                ExpectNear(cam->ScreenToWorldPoint(vec3(w, h, 0)),
                           vec3(pos.x + halfW, pos.y + size, pos.z), 1e-3f, what);
                ExpectNear(cam->ViewportToWorldPoint(vec3(1, 0.5f, 0)),
                           vec3(pos.x + halfW, pos.y, pos.z), 1e-3f, what);
                // And back.
                for (vec3 world :
                     {vec3(1.25f, -2.5f, 0), vec3(-30, 40, 0), vec3(pos.x, pos.y, 0)}) {
                    const vec3 screen = cam->WorldToScreenPoint(world);
                    // One of the points lies far outside the view, so the mapping must not clamp.
                    // The tolerance is wider because errors from both directions add up.
                    ExpectNear(cam->ScreenToWorldPoint(screen), world, 2e-3f, what);
                }
                // Rounding to whole pixels shifts the ratio slightly: 1000 / 563 is about 1.776
                // against 1.778.
                EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 0.01f) << what;
            }
        }
    }
}

TEST(Camera, RotatedCameraMapsThroughItsRotation) {
    SceneFixture fx;
    Camera* cam = nullptr;
    fx.Build([&](Scene& s) { cam = &s.CreateObject("Camera").AddComponent<Camera>(); });
    cam->transform().SetEulerZ(90.0f);
    // The screen's right edge now looks along world +y.
    const vec3 p = cam->ViewportToWorldPoint(vec3(1.0f, 0.5f, 0.0f));
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    // The half width, which lay along x before the turn, now lies along y. Using aspect() keeps
    // the check valid at whatever output size is set.
    EXPECT_NEAR(p.y, cam->orthographicSize * cam->aspect(), 1e-3f);
    const vec3 back = cam->WorldToViewportPoint(p);
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.5f, 1e-4f);
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabled) {
    SceneFixture fx;
    Camera *a = nullptr, *b = nullptr;
    fx.Build([&](Scene& s) {
        a = &s.CreateObject("A").AddComponent<Camera>();
        a->depth = 1;
        b = &s.CreateObject("B").AddComponent<Camera>();
        b->depth = 0;
    });
    // The camera named B wins although A was created first, so depth counts before creation order.
    EXPECT_EQ(Camera::main(), b);  // lowest depth first
    a->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    // The tag doesn't help a disabled camera.
    EXPECT_EQ(Camera::main(), b);
    ASSERT_EQ(Camera::allCameras().size(), 1u);
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(SpriteRenderer, IsVisibleAtTheViewsEdge) {
    SceneFixture fx;
    Camera* cam = nullptr;
    SpriteRenderer* sr = nullptr;
    fx.Build([&](Scene& s) {
        cam = &s.CreateObject("Camera").AddComponent<Camera>();
        cam->orthographicSize = 5.0f;
        sr = &s.CreateObject("Dot").AddComponent<SpriteRenderer>();
        sr->sprite = &SpriteFactory::White();  // one unit square, centred
    });
    // The sprite reaches 0.5 from its centre, so the limit for its centre is the view's edge plus
    // 0.5.
    const float halfW = 5.0f * cam->aspect();
    struct Case {
        vec2 pos;
        bool visible;
    } cases[] = {
        {{0, 0}, true},
        {{halfW + 0.49f, 0}, true},   // a sliver still inside
        {{halfW + 0.51f, 0}, false},  // just past the right edge
        {{-halfW - 0.51f, 0}, false},
        {{0, 5.49f}, true},
        {{0, -5.51f}, false},
        {{halfW + 0.4f, 5.4f}, true},  // the corner
    };
    for (const Case& c : cases) {
        sr->transform().SetPosition(c.pos);
        EXPECT_EQ(sr->isVisible(), c.visible) << c.pos.x << ", " << c.pos.y;
    }
    // Scale counts: a big sprite far out still reaches in.
    sr->transform().SetPosition(vec2(halfW + 1.5f, 0));
    // Its near edge is at halfW + 1. Scaled by 4 it reaches 2 units from its centre, to halfW -
    // 0.5, which is inside the view.
    EXPECT_FALSE(sr->isVisible());
    sr->transform().SetLocalScale(vec3(4.0f));
    EXPECT_TRUE(sr->isVisible());

    // A second camera looking there sees it even when the first does not.
    sr->transform().SetLocalScale(vec3(1.0f));
    sr->transform().SetPosition(vec2(100, 0));
    EXPECT_FALSE(sr->isVisible());
    GameObject& other = fx.Create("Other");
    other.transform().SetPosition(vec3(100, 0, -10));
    other.AddComponent<Camera>();
    EXPECT_TRUE(sr->isVisible());
    // A child of a camera (the world-space HUD) stays in view as the camera moves.
    GameObject& badge = fx.Create("Badge");
    badge.transform().SetParent(&cam->transform(), false);
    badge.transform().SetLocalPosition(vec3(halfW - 1.0f, 4.0f, 10.0f));
    auto& badgeSprite = badge.AddComponent<SpriteRenderer>();
    badgeSprite.sprite = &SpriteFactory::White();
    // With the second camera off, only the badge's own parent can make it visible.
    other.SetActive(false);
    for (vec2 p : {vec2(0), vec2(250, -40), vec2(-1000, 3)}) {
        cam->transform().SetPosition(vec3(p, -10));
        EXPECT_TRUE(badgeSprite.isVisible()) << p.x;
        // The view's half height is 5, so local y = 4 lies at (4 + 5) / 10 = 0.9 of its height.
        EXPECT_NEAR(cam->WorldToViewportPoint(badge.transform().position()).y, 0.9f, 1e-4f);
    }
    // Brings back the camera that sees the sprite at x = 100, so that the next false result comes
    // from the disabled renderer and not from the sprite being out of view.
    other.SetActive(true);
    cam->transform().SetPosition(vec3(0, 0, -10));

    // Disabled renderers and objects are never visible.
    sr->SetEnabled(false);
    EXPECT_FALSE(sr->isVisible());
    sr->SetEnabled(true);
    cam->SetEnabled(false);
    other.SetActive(false);
    EXPECT_FALSE(sr->isVisible());  // no camera at all
}

}  // namespace
