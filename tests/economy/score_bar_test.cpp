/*
 * Exercises the juice bar that drives the score multiplier: draining over time, gains, losses,
 * scoring, a perk and the meter's animation. A full bar is 100 units; crossing either end moves
 * the multiplier by one step between 1 and 10 and carries the remainder over. Draining needs
 * frames to pass, so tests that call the bar without stepping can compare exact amounts.
 */
#include <gtest/gtest.h>

#include "economy/PerkManager.h"
#include "economy/ScoreBar.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ui/Text.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::PerkManager;
using soul::ScoreBar;
using soul::test::SceneFixture;

struct BarScene {
    SceneFixture fx;
    ScoreBar* bar = nullptr;
    PerkManager* perks = nullptr;
    Text* multiplierText = nullptr;
    Text* scoreText = nullptr;
    Transform* fill = nullptr;

    explicit BarScene(bool arcade = true) {
        fx.Build([&](Scene& s) {
            GameObject& reg = s.CreateObject("Perks");
            perks = &reg.AddComponent<PerkManager>();
            perks->arcadeMode = arcade;
            // Registers every name the perk manager lists, so that a lookup by name finds an
            // entry.
            for (const std::string& name : PerkManager::TestedNames()) {
                perks->perks.push_back({true, name, "", "", false, false, false});
            }
            GameObject& root = s.CreateObject("ScoreBar");
            fill = &s.CreateObject("Fill", &root.transform()).transform();
            multiplierText = &s.CreateObject("Multiplier", &root.transform()).AddComponent<Text>();
            scoreText = &s.CreateObject("Score", &root.transform()).AddComponent<Text>();
            bar = &root.AddComponent<ScoreBar>();
            bar->scoreBar = fill;
            bar->multiplierText = multiplierText;
            bar->scoreText = scoreText;
        });
    }
};

TEST(ScoreBarTest, AFreshBarDrainsToMultiplierOneThenEmpties) {
    BarScene t;
    EXPECT_EQ(t.multiplierText->text, "2");
    EXPECT_EQ(t.scoreText->text, "0");
    // A bar of 100 lasts a little over 33 s, about 3 units a second.
    t.fx.Step(33.0f);
    EXPECT_EQ(t.bar->multiplier, 2);
    t.fx.Step(0.5f);
    EXPECT_EQ(t.bar->multiplier, 1);
    EXPECT_EQ(t.multiplierText->text, "1");
    // Dropping from 2 to 1 starts a nearly full bar again, which is why emptying takes some 67 s
    // in all.
    EXPECT_NEAR(t.fill->localScale().x, 1.0f, 0.02f);
    t.fx.Step(32.5f);  // 66 s in
    EXPECT_FALSE(t.bar->empty);
    t.fx.Step(1.0f);  // 67 s in
    EXPECT_TRUE(t.bar->empty);
    const float stopped = t.bar->fillAmount;
    t.fx.Step(5.0f);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, stopped);  // stopped draining
    EXPECT_EQ(t.bar->multiplier, 1);
}

TEST(ScoreBarTest, GainsAndLossesMoveTheMultiplierOneStepPerCall) {
    BarScene t;
    // 100 + 150 = 250 passes the top once: one step up and 150 left, though 150 would be enough
    // for another step.
    t.bar->AddJuice(150, 1);
    EXPECT_EQ(t.bar->multiplier, 3);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, 150);  // stays above 100 until the next gain
    t.fx.Frames(1);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, 150);  // within the allowance nothing drains
    // 150 + 10 = 160, so one step up and 60 left.
    t.bar->AddJuice(10, 0);
    EXPECT_EQ(t.bar->multiplier, 4);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, 60);

    // 60 - 100 = -40, so one step down and -40 + 100 = 60 left.
    t.bar->RemoveJuice(100);
    EXPECT_EQ(t.bar->multiplier, 3);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, 60);
    t.bar->multiplier = 1;
    // Multiplier 1 has no step below it, so the amount stops at 0 and the bar counts as empty
    // until the next gain.
    t.bar->RemoveJuice(500);
    EXPECT_TRUE(t.bar->empty);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, 0);
    t.bar->AddJuice(5, 0.5f);
    EXPECT_FALSE(t.bar->empty);

    t.bar->multiplier = 10;
    t.bar->fillAmount = 90;
    // 90 + 50 = 140, but 10 is the highest multiplier, so the bar is cut to 100.
    t.bar->AddJuice(50, 0);
    EXPECT_EQ(t.bar->multiplier, 10);
    EXPECT_FLOAT_EQ(t.bar->fillAmount, 100);  // the overflow is lost
}

TEST(ScoreBarTest, ScoreCountsTimesTheMultiplier) {
    BarScene t;
    t.bar->multiplier = 10;
    t.bar->AddScore(20);
    EXPECT_EQ(t.bar->score, 200);
    EXPECT_EQ(t.scoreText->text, "200");
}

TEST(ScoreBarTest, DareDevilDoublesJuiceOnlyInTheArcadeMode) {
    for (bool arcade : {true, false}) {
        BarScene t(arcade);
        t.perks->GetPerk("dare devil").enabled = true;
        // Starting from 0 makes the final amount equal to the gain itself.
        t.bar->fillAmount = 0;
        t.bar->AddJuice(30, 0);
        EXPECT_FLOAT_EQ(t.bar->fillAmount, arcade ? 60 : 30);
    }
}

TEST(ScoreBarTest, GainsAndLossesFireTheMetersTriggers) {
    BarScene t;
    auto clip = std::make_shared<AnimationClip>("still", 1.0f, true);
    AnimatorControllerBuilder b;
    b.Trigger("add").Trigger("remove");
    b.State("Idle", clip);
    b.State("Add", clip);
    b.State("Remove", clip);
    // Transitions from any state let the removal fire while the meter is still in Add.
    b.AnyState("Add").WhenTrigger("add");
    b.AnyState("Remove").WhenTrigger("remove");
    auto& anim = t.bar->gameObject().AddComponent<Animator>();
    anim.SetController(b.Build());
    t.bar->myAnim = anim;
    t.bar->AddJuice(1, 0);
    // The trigger is only set by the call; the animator needs a frame to act on it.
    t.fx.Frames(1);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("Add"));
    t.bar->RemoveJuice(1);
    t.fx.Frames(1);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo().IsName("Remove"));
}

}  // namespace
