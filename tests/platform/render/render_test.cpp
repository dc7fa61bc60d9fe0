/*
 * Tests the drawing side from baked sprites up to a finished screenshot. Sprite tests sample
 * pixels of the baked pictures directly, while the renderer and line tests build a small scene,
 * call BuildFrame and inspect the vertices and batches it returns, with no picture involved. The
 * screenshot tests go the whole way through a drawing device and a PNG file. BuildFrame must come
 * after the scene is built and changed, since its result reflects the scene at the time of the
 * call.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/sdl/SdlGraphicsDevice.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/PixelBuffer.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::test::SceneFixture;

// Alpha of the pixel at a point given in world units from the sprite's pivot. The pivot is a
// fraction of the picture counted from the bottom left, while rows are stored from the top, hence
// the flipped y. In a 68x68 picture with a centred pivot and 64 pixels per unit, (0.45, 0.45)
// gives 34 + 28.8 = 62.8, so column 62 and row 67 - 62 = 5. A point off the picture fails the test
// and returns -1, which no real alpha equals.
float AlphaAt(const Sprite& s, vec2 local) {
    const vec2 px = s.pivot * vec2(s.pixels.width, s.pixels.height) + local * s.pixelsPerUnit;
    const int x = static_cast<int>(px.x), y = s.pixels.height - 1 - static_cast<int>(px.y);
    if (x < 0 || y < 0 || x >= s.pixels.width || y >= s.pixels.height) {
        ADD_FAILURE() << "outside the picture: " << local.x << ", " << local.y;
        return -1.0f;
    }
    return s.pixels.Get(x, y).a;
}

TEST(SpriteFactory, BakesShapesWithWorldSizesAndCachesThem) {
    const Sprite& circle = SpriteFactory::Circle(0.5f, 64.0f);
    // Addresses are compared, not contents: equal arguments must return the very same sprite, and
    // another resolution must be a separate one.
    EXPECT_EQ(&circle, &SpriteFactory::Circle(0.5f, 64.0f));
    EXPECT_NE(&circle, &SpriteFactory::Circle(0.5f, 32.0f));
    EXPECT_NEAR(circle.size().x, 1.0f, 0.1f);  // a unit across, plus a little padding
    EXPECT_FLOAT_EQ(circle.pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(AlphaAt(circle, vec2(0.0f)), 1.0f);
    EXPECT_FLOAT_EQ(AlphaAt(circle, vec2(0.45f, 0.45f)), 0.0f);  // outside, in the square's corner

    const Sprite& ring = SpriteFactory::Ring(1.0f, 0.2f);
    // The hole is empty, and the given radius itself falls within the solid band.
    EXPECT_FLOAT_EQ(AlphaAt(ring, vec2(0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(AlphaAt(ring, vec2(1.0f, 0.0f)), 1.0f);

    const Sprite& tri = SpriteFactory::RegularPolygon(3, 1.0f);
    EXPECT_FLOAT_EQ(AlphaAt(tri, vec2(0.0f, 0.9f)), 1.0f);    // the top corner points up
    EXPECT_FLOAT_EQ(AlphaAt(tri, vec2(0.0f, -0.45f)), 1.0f);  // the bottom is an edge at -0.5
    // The right edge runs from (0, 1) to about (0.87, -0.5), so at height 0.3 the triangle ends
    // near x = 0.4 and 0.6 is outside.
    EXPECT_FLOAT_EQ(AlphaAt(tri, vec2(0.6f, 0.3f)), 0.0f);

    // A free polygon keeps its points' origin as the pivot.
    const Sprite& poly = SpriteFactory::Polygon({{0, 0}, {2, 0}, {2, 1}});
    // The slanted edge is y = x / 2: at x = 1.8 it is at 0.9, above the sampled 0.2, and at x =
    // 0.2 it is at 0.1, below the sampled 0.8.
    EXPECT_FLOAT_EQ(AlphaAt(poly, vec2(1.8f, 0.2f)), 1.0f);
    EXPECT_FLOAT_EQ(AlphaAt(poly, vec2(0.2f, 0.8f)), 0.0f);
    // The pivot fraction times the width is the distance from the picture's left side to the
    // origin, here two pixels at 64 per unit.
    EXPECT_NEAR(poly.pivot.x * poly.size().x, 2.0f / 64.0f, 1e-4f);  // just the padding

    const Sprite& stroke = SpriteFactory::Stroke({{0, 0}, {2, 0}}, 0.25f, false);
    EXPECT_FLOAT_EQ(AlphaAt(stroke, vec2(1.0f, 0.0f)), 1.0f);
    // Half the width is 0.125, so 0.15 is off the line but still within the two pixels of padding,
    // which reach to about 0.156. A point further out would fail in AlphaAt instead.
    EXPECT_FLOAT_EQ(AlphaAt(stroke, vec2(1.0f, 0.15f)), 0.0f);

    const Sprite& rr = SpriteFactory::RoundedRect(vec2(2, 1), 0.4f);
    EXPECT_FLOAT_EQ(AlphaAt(rr, vec2(0.95f, 0.0f)), 1.0f);
    // The corner's arc is centred on (0.6, 0.1). This point is 0.37 away on both axes, about 0.52
    // in all, which is more than the radius of 0.4.
    EXPECT_FLOAT_EQ(AlphaAt(rr, vec2(0.97f, 0.47f)), 0.0f);  // the rounded corner is cut

    const Sprite& glow = SpriteFactory::Glow(1.0f);
    EXPECT_GT(AlphaAt(glow, vec2(0.0f)), 0.95f);
    EXPECT_GT(AlphaAt(glow, vec2(0.3f, 0)), AlphaAt(glow, vec2(0.6f, 0)));
    // The corner is about 1.4 from the centre, so the glow must have died out before the square
    // picture ends, or its edge would show.
    EXPECT_FLOAT_EQ(AlphaAt(glow, vec2(0.99f, 0.99f)), 0.0f);
}

// A stroke skips the segments far from each pixel; its pixels must still be those of the
// distance to every segment, and colours round to bytes half away from zero.
TEST(SpriteFactory, StrokesMatchTheDistanceToEverySegment) {
    struct Case {
        std::vector<vec2> points;
        float width;
        bool closed;
    };
    // The cases cover a plain line, a closed path, and segments much shorter than the stroke is
    // wide, where several segments affect the same pixel.
    const std::vector<Case> cases = {
        {{{0, 0}, {2, 0}}, 0.25f, false},
        {{{-1, -1}, {1, 0.5f}, {-0.5f, 1}, {0.2f, -0.8f}}, 0.3f, true},  // crossing itself
        {{{0, 0}, {0.01f, 0.0f}, {0.01f, 0.02f}, {1.5f, 1.5f}}, 0.06f, false},
    };
    // Distance from p to the segment from a to b. The projection t is clamped so that points past
    // an end measure to that end: for a = (0, 0), b = (2, 0) and p = (3, 0), t is 6 / 4 = 1.5,
    // clamped to 1, and the distance is 1. The ends must differ, or the division is by zero.
    auto segment = [](vec2 p, vec2 a, vec2 b) {
        const vec2 ab = b - a;
        const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
        return glm::length(p - (a + ab * t));
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        const Case& k = cases[c];
        const Sprite& fast = SpriteFactory::Stroke(k.points, k.width, k.closed);
        // The bounds start inverted so that the first point replaces both, and grow by half the
        // width to take in the stroke's outline.
        vec2 lo(1e30f), hi(-1e30f);
        for (vec2 p : k.points) {
            lo = glm::min(lo, p - vec2(k.width / 2));
            hi = glm::max(hi, p + vec2(k.width / 2));
        }
        const Sprite& full = SpriteFactory::BakeDistance(
            "test full stroke " + std::to_string(c), lo, hi, SpriteFactory::kDefaultPpu,
            [&](vec2 p) {
                // The reference result: the smallest distance over all segments, less half the
                // width, so it is negative inside the stroke and zero on its edge.
                float d = 1e30f;
                const size_t n = k.points.size();
                for (size_t i = 0; i + 1 < n; ++i)
                    d = std::min(d, segment(p, k.points[i], k.points[i + 1]));
                if (k.closed) d = std::min(d, segment(p, k.points[n - 1], k.points[0]));
                return d - k.width / 2;
            });
        // Sizes are compared first, since a difference in bounds would make the byte comparison
        // below meaningless.
        ASSERT_EQ(fast.pixels.width, full.pixels.width) << c;
        ASSERT_EQ(fast.pixels.height, full.pixels.height) << c;
        // The bytes must match exactly, with no tolerance, so a segment skipped wrongly shows even
        // if it changes one pixel by one step.
        EXPECT_TRUE(fast.pixels.rgba == full.pixels.rgba) << "case " << c;
    }

    // Pairs of a channel value and its expected byte. 0.6 / 255 scales back to 0.6 and rounds up
    // to 1, 127.4 rounds down to 127, and values outside 0 to 1 are clamped.
    const std::vector<std::pair<float, uint8_t>> rounding = {
        {0.6f / 255, 1}, {0.4f / 255, 0}, {127.6f / 255, 128}, {127.4f / 255, 127},
        {1.0f, 255},     {2.0f, 255},     {-1.0f, 0}};
    for (size_t i = 0; i < rounding.size(); ++i) {
        const float v = rounding[i].first;
        // The area has no extent and the colour is the same everywhere, so the first byte stands
        // for the whole picture.
        const Sprite& s = SpriteFactory::Bake("test byte " + std::to_string(i), vec2(0), vec2(0),
                                              1.0f, [v](vec2) { return vec4(v); });
        EXPECT_EQ(s.pixels.rgba[0], rounding[i].second) << v;
    }
}

/// The colour of each drawn batch's first vertex, in drawing order.
std::vector<vec4> BatchColors(const RenderFrame& f) {
    std::vector<vec4> out;
    for (const DrawBatch& b : f.batches) {
        // A batch can hold several quads, so one colour is taken from each group of four vertices.
        // This suits sprites only: a line's strip is not made of separate quads.
        for (uint32_t v = 0; v < b.vertexCount; v += 4) {
            const Vertex& x = f.vertices[b.firstVertex + v];
            out.emplace_back(x.r / 255.0f, x.g / 255.0f, x.b / 255.0f, x.a / 255.0f);
        }
    }
    return out;
}

TEST(Renderer2D, DrawsByLayerThenOrderThenCreation) {
    SceneFixture fx;
    const vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), white(1), yellow(1, 1, 0, 1);
    auto sprite = [](Scene& s, vec4 c, const char* layer, int order) {
        auto& sr = s.CreateObject("s").AddComponent<SpriteRenderer>();
        sr.sprite = &SpriteFactory::White();
        sr.color = c;
        sr.sortingLayerName = layer;
        sr.sortingOrder = order;
    };
    fx.Build([&](Scene& s) {
        auto& cam = s.CreateObject("Camera").AddComponent<Camera>();
        cam.backgroundColor = vec4(0, 0, 0, 1);
        // The orders are chosen against the layers: red has the lowest order but the front layer,
        // white the highest order but the back layer. Green and blue tie, leaving creation order
        // to decide.
        sprite(s, red, "Foreground", -5);
        sprite(s, green, "Default", 5);
        sprite(s, blue, "Default", 5);
        sprite(s, white, "Background", 100);
    });
    DrawItem item;
    item.color = yellow;
    item.sortingOrder = 5;
    // An item submitted directly ties with green and blue on layer and order, and is expected
    // after both.
    Renderer2D::Submit(item);
    const RenderFrame& f = Renderer2D::current()->BuildFrame();
    const std::vector<vec4> expected = {white, green, blue, yellow, red};
    // Exact comparison works because the channels are all 0 or 1, which survive the trip through
    // bytes unchanged.
    EXPECT_EQ(BatchColors(f), expected);
    EXPECT_EQ(f.clearColor, vec4(0, 0, 0, 1));  // the camera's background clears the output
}

TEST(Renderer2D, CullsWhatNoCameraSeesAndDrawsEachCamera) {
    SceneFixture fx;
    SpriteRenderer* sr = nullptr;
    fx.Build([&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>();
        sr = &s.CreateObject("Dot").AddComponent<SpriteRenderer>();
        sr->sprite = &SpriteFactory::White();
    });
    Renderer2D& r = *Renderer2D::current();
    // Four vertices are one quad. The frame is rebuilt on each call, so moving the sprite below
    // takes effect without running an engine frame.
    EXPECT_EQ(r.BuildFrame().vertices.size(), 4u);
    sr->transform().SetPosition(vec2(50, 0));
    EXPECT_EQ(r.BuildFrame().vertices.size(), 0u);
    GameObject& hud = fx.Create("Hud");
    auto& hudCam = hud.AddComponent<Camera>();
    hudCam.depth = 1;
    hudCam.clearFlags = Camera::ClearFlags::Nothing;
    // The second camera looks at the place where the dot now is, while the first still sees
    // nothing. With clearing off it adds only the dot's quad.
    hud.transform().SetPosition(vec3(50, 0, -10));
    EXPECT_EQ(r.BuildFrame().vertices.size(), 4u);
    // A second camera that clears paints the game picture over the first.
    hudCam.clearFlags = Camera::ClearFlags::SolidColor;
    // The second camera's clear is a quad of its own, four vertices besides the dot's four. The
    // first camera's is the frame's clear colour and adds none.
    EXPECT_EQ(r.BuildFrame().vertices.size(), 8u);
    // Letterbox bars are painted black last, over anything a camera drew past the picture.
    hudCam.clearFlags = Camera::ClearFlags::Nothing;
    // A 16:9 picture 1280 wide is 720 high, which leaves 280 rows, so 140 for each bar.
    Screen::SetOutputSize(1280, 1000);
    const RenderFrame& f = r.BuildFrame();
    ASSERT_EQ(f.vertices.size(), 12u);
    // Lowest and highest y of the quad starting at a vertex. The dot takes vertices 0 to 3, the
    // top bar 4 to 7 and the bottom bar 8 to 11.
    auto span = [&](int first) {
        float lo = 1e9f, hi = -1e9f;
        for (int i = first; i < first + 4; ++i) {
            lo = std::min(lo, f.vertices[i].y);
            hi = std::max(hi, f.vertices[i].y);
        }
        return vec2(lo, hi);
    };
    EXPECT_EQ(span(4), vec2(0, 140));     // above the 1280x720 picture
    EXPECT_EQ(span(8), vec2(860, 1000));  // below it
    EXPECT_EQ(f.vertices[4].r + f.vertices[4].g + f.vertices[4].b, 0);
}

TEST(LineRenderer, BuildsAStripWithWidthAndColourAlongItsLength) {
    SceneFixture fx;
    LineRenderer* line = nullptr;
    fx.Build([&](Scene& s) {
        s.CreateObject("Camera").AddComponent<Camera>().backgroundColor = vec4(0, 0, 0, 1);
        line = &s.CreateObject("Line").AddComponent<LineRenderer>();
    });
    line->SetPositions({vec3(-2, 0, 0), vec3(0, 0, 0), vec3(2, 0, 0)});
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    line->startColor = vec4(1, 0, 0, 1);
    line->endColor = vec4(0, 0, 1, 1);
    vec2 lo, hi;
    ASSERT_TRUE(line->GetBounds(lo, hi));
    EXPECT_TRUE(line->isVisible());
    const RenderFrame& f = Renderer2D::current()->BuildFrame();
    ASSERT_EQ(f.batches.size(), 1u);
    const DrawBatch& b = f.batches[0];
    // Each of the three points gives two vertices, one on either side of the line, and each of the
    // two stretches between them is two triangles, so 12 indices.
    ASSERT_EQ(b.vertexCount, 6u);
    EXPECT_EQ(b.indexCount, 12u);
    const Vertex* v = &f.vertices[b.firstVertex];
    // The default camera shows 10 units from top to bottom. In a picture 720 high that is 72
    // pixels a unit, so the line widens from 14.4 to 72 pixels.
    const float pxPerUnit = Screen::height() / 10.0f;
    EXPECT_NEAR(std::fabs(v[0].y - v[1].y), 0.2f * pxPerUnit, 0.5f);  // start width
    EXPECT_NEAR(std::fabs(v[4].y - v[5].y), 1.0f * pxPerUnit, 0.5f);  // end width
    EXPECT_EQ(v[0].r, 255);
    EXPECT_EQ(v[5].b, 255);
    // Vertex 2 belongs to the middle point, where red has faded from 255 to about half.
    EXPECT_NEAR(v[2].r, 128, 1);  // half way
    // Local points follow the object.
    line->useWorldSpace = false;
    // The points now lie at x from 98 to 102, far outside the camera's view around the origin.
    line->transform().SetPosition(vec2(100, 0));
    EXPECT_FALSE(line->isVisible());
}

TEST(SortingLayers, ContentCanAddLayers) {
    const int ui = SortingLayers::IndexOf("UI");
    EXPECT_LT(SortingLayers::IndexOf("Background"), SortingLayers::IndexOf("Default"));
    EXPECT_LT(SortingLayers::IndexOf("FinalBoss2"), ui);
    const int top = SortingLayers::Add("TestOverlay");
    EXPECT_GT(top, ui);
    // Adding a known name returns its existing index and makes no second layer.
    EXPECT_EQ(SortingLayers::Add("TestOverlay"), top);
    const int below = SortingLayers::Insert("TestUnderUI", "UI");
    // The new layer sits directly under UI and pushes it up by one, so indexes read before an
    // insert must not be reused.
    EXPECT_EQ(SortingLayers::IndexOf("UI"), below + 1);
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), -1);
}

// A failed read is recorded but does not stop the caller, which has to check the size before it
// looks at pixels.
PixelBuffer ReadBack(const std::string& path) {
    PixelBuffer img;
    EXPECT_TRUE(ReadPng(path, img)) << path;
    return img;
}

TEST(Screenshot, ShowsTheSceneColoursWhereTheyWereDrawn) {
    SceneFixture fx;
    Screen::SetOutputSize(320, 180);
    // The device is made at the output size set just above, so that screen positions and picture
    // pixels agree one to one.
    Renderer2D::current()->SetDevice(SdlGraphicsDevice::CreateSoftware(320, 180));
    Camera* cam = nullptr;
    fx.Build([&](Scene& s) {
        cam = &s.CreateObject("Camera").AddComponent<Camera>();
        cam->backgroundColor = vec4(0, 0, 0.5f, 1);
        auto& box = s.CreateObject("Box").AddComponent<SpriteRenderer>();
        box.sprite = &SpriteFactory::White();
        box.color = vec4(1, 0, 0, 1);
        box.transform().SetPosition(vec2(-4, 0));
        box.transform().SetLocalScale(vec3(2.0f));
        auto& glow = s.CreateObject("Glow").AddComponent<SpriteRenderer>();
        glow.sprite = &SpriteFactory::Circle(1.0f);
        glow.color = vec4(0, 1, 0, 1);
        glow.additive = true;
        glow.transform().SetPosition(vec2(4, 0));
        GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& label = s.CreateObject("Label", &canvas.transform());
        auto& rt = label.AddComponent<RectTransform>();
        // Both anchors and the pivot are at the top centre, so the label hangs from the top edge
        // and sizeDelta is its full size.
        rt.anchorMin = rt.anchorMax = vec2(0.5f, 1.0f);
        rt.pivot = vec2(0.5f, 1.0f);
        rt.sizeDelta = vec2(800, 200);
        auto& text = label.AddComponent<Text>();
        text.text = "SCORE";
        text.fontSize = 120;
        text.color = vec4(1, 1, 0, 1);
    });
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("soul-shot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    // This only asks for the capture; the file is written while the next frame runs.
    Renderer2D::current()->CaptureNextFrame(path);
    fx.Frames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    const PixelBuffer img = ReadBack(path);
    std::filesystem::remove(path);
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);

    // Screen points count y from the bottom, picture rows from the top. At 18 pixels a unit, (-4,
    // 0) is screen point (88, 90), which is column 88, row 89.
    auto pixelAt = [&](vec2 world) {
        const vec3 s = cam->WorldToScreenPoint(vec3(world, 0));
        return img.Get(static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    };
    auto near = [](vec4 a, vec4 b) {
        return glm::all(glm::lessThan(glm::abs(a - b), vec4(0.02f)));
    };
    EXPECT_TRUE(near(pixelAt(vec2(-4, 0)), vec4(1, 0, 0, 1)));
    EXPECT_TRUE(near(pixelAt(vec2(4, 0)), vec4(0, 1, 0.5f, 1)));  // added to the background
    EXPECT_TRUE(near(pixelAt(vec2(0, -4)), vec4(0, 0, 0.5f, 1)));
    // The label put yellow pixels in the top band and nowhere else.
    int yellow = 0, yellowBelow = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const vec4 c = img.Get(x, y);
            // Yellow needs both red and green high, so neither the red box nor the green circle
            // can be counted. The condition picks which of the two counters is raised.
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) (y < 40 ? yellow : yellowBelow)++;
        }
    }
    EXPECT_GT(yellow, 50);
    EXPECT_EQ(yellowBelow, 0);
}

TEST(Screenshot, WithoutADeviceWarnsInsteadOfWriting) {
    SceneFixture fx;
    fx.Build([](Scene&) {});
    // The log capture must be in place before the frame runs, as the warning comes then and not
    // when the capture is requested.
    Debug::Capture log;
    Renderer2D::current()->CaptureNextFrame("/nonexistent/never.png");
    fx.Frames(1);
    EXPECT_TRUE(log.Contains("no drawing device"));
    // The request is dropped after the warning, so it does not linger into later frames.
    EXPECT_FALSE(Renderer2D::current()->capturePending());
}

}  // namespace
