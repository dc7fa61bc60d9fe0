#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/CpuGraphicsDevice.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteFactory.h"

namespace {

using namespace platform;

bool Near(vec4 a, vec4 b) {
    return glm::all(glm::lessThan(glm::abs(a - b), vec4(0.02f)));
}

/// A square of half size `half` about `centre`, turned by `degrees`, in output pixels.
void Square(RenderFrame& f, const Sprite* s, BlendMode blend, vec2 centre, float half,
            float degrees, vec4 color) {
    const float a = glm::radians(degrees);
    const vec2 x(std::cos(a) * half, std::sin(a) * half), y(-x.y, x.x);
    const vec2 corners[4] = {centre - x + y, centre + x + y, centre + x - y, centre - x - y};
    const vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    f.AddQuad(s, blend, corners, uvs, color);
}

TEST(CpuGraphicsDevice, DrawsLargeTurnedQuadsWholeAndBlends) {
    Screen::SetOutputSize(320, 180);
    CpuGraphicsDevice device(320, 180);
    RenderFrame frame;
    frame.clearColor = vec4(0, 0, 0.5f, 1);
    // Far larger than the picture and turned: every pixel near the centre is covered.
    Square(frame, &SpriteFactory::White(), BlendMode::Alpha, {160, 90}, 400, 30, vec4(1, 0, 0, 1));
    Square(frame, &SpriteFactory::Circle(1.0f), BlendMode::Additive, {60, 90}, 20, 45,
           vec4(0, 1, 0, 1));
    Square(frame, nullptr, BlendMode::Alpha, {260, 90}, 20, 0, vec4(1, 1, 1, 0.5f));
    device.Draw(frame);
    PixelBuffer img;
    ASSERT_TRUE(device.ReadPixels(img));
    ASSERT_EQ(img.width, 320);
    for (vec2 p : {vec2(5, 5), vec2(315, 175), vec2(160, 90), vec2(5, 175)}) {
        EXPECT_TRUE(Near(img.Get(int(p.x), int(p.y)), vec4(1, 0, 0, 1))) << p.x << "," << p.y;
    }
    EXPECT_TRUE(Near(img.Get(60, 90), vec4(1, 1, 0, 1)));  // green added onto red
    EXPECT_TRUE(
        Near(img.Get(60, 66), vec4(1, 0, 0, 1)));  // near a corner: inside the quad, off the circle
    EXPECT_TRUE(Near(img.Get(260, 90), vec4(1, 0.5f, 0.5f, 1)));  // half white over red

    RenderFrame empty;
    empty.clearColor = vec4(0, 0, 0.5f, 1);
    device.Draw(empty);
    ASSERT_TRUE(device.ReadPixels(img));
    EXPECT_TRUE(Near(img.Get(160, 90), vec4(0, 0, 0.5f, 1)));
}

}  // namespace
