/*
 * Builds the score bar under a bare canvas and follows it from its starting texts through a gain
 * and a refill. The meter swells for a moment when juice is added and settles again, while the
 * bar's width follows the fill amount on the next frame.
 */
#include <gtest/gtest.h>

#include "content/hud/ScoreBarHud.h"
#include "economy/ScoreBar.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::ScoreBar;
using soul::test::SceneFixture;

TEST(ScoreBarHud, ShowsTheBarAndPulsesOnGains) {
    SceneFixture fx;
    fx.Build([](Scene&) {});
    GameObject& canvas = fx.Create("Canvas");
    canvas.AddComponent<Canvas>();
    ScoreBar& bar = soul::BuildScoreBarHud(canvas.transform());
    EXPECT_EQ(bar.multiplierText->text, "2");
    EXPECT_EQ(bar.scoreText->text, "0");
    fx.Frames(2);
    Transform* meter = canvas.transform().Find("ScoreBar/Meter");
    ASSERT_NE(meter, nullptr);
    EXPECT_FLOAT_EQ(meter->localScale().y, 1.0f);
    bar.AddJuice(10, 1);
    fx.Step(0.05f);
    EXPECT_GT(meter->localScale().y, 1.1f);
    fx.Step(0.3f);
    // By 0.35 s after the gain the pulse must be over and the scale back at its resting size, not
    // merely shrinking.
    EXPECT_NEAR(meter->localScale().y, 1.0f, 1e-3);
    bar.fillAmount = 40;
    fx.Frames(1);
    // A fill of 40 shows as a scale of 0.4, so the bar is full at 100.
    EXPECT_NEAR(bar.scoreBar->localScale().x, 0.4f, 0.01f);
}

}  // namespace
