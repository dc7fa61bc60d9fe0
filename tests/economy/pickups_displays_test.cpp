/*
 * Runs the treasury's cash display and the gravestone's landing in small scenes stepped frame by
 * frame. Each test builds its objects in the fixture's callback, keeps plain pointers to the
 * components and reads the result off them afterwards. The cash is a static field, so it outlives
 * a scene and can carry a value from one test into the next.
 */
#include <gtest/gtest.h>

#include "economy/GraveStone.h"
#include "economy/Treasury.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/ui/Text.h"
#include "presentation/CamShake.h"
#include "presentation/PresentationTestSupport.h"
#include "run/GameChanger.h"

namespace {

using namespace platform;
using soul::GraveStone;
using soul::Treasury;

TEST(TreasuryTest, StartsFromNothingAndShowsTheCashEveryFrame) {
    soul::test::SceneFixture fx;
    Treasury::cash = 250;  // left over from an earlier scene
    Text* text = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& obj = s.CreateObject("Treasury");
        text = &obj.AddComponent<Text>();
        obj.AddComponent<Treasury>().cashText = text;
    });
    fx.Frames(1);
    EXPECT_EQ(text->text, "0$");
    // Nothing notifies the display of this write; the text follows because it is refreshed as
    // frames pass.
    Treasury::cash = 1234;
    fx.Frames(1);
    EXPECT_EQ(text->text, "1234$");
}

TEST(GraveStoneTest, LandingShowsTheRecoveredSoulsWithASoundAndAShake) {
    soul::test::AudioFixture fx;
    GraveStone* stone = nullptr;
    soul::CamShake* shaker = nullptr;
    fx.Build([&](Scene& s) {
        auto& arena = s.CreateObject("GameChanger").AddComponent<soul::GameChanger>();
        arena.money = 340;
        GameObject& rig = s.CreateObject("CamShake");
        shaker = &rig.AddComponent<soul::CamShake>();
        arena.camShaker = shaker;
        GameObject& obj = s.CreateObject("Grave");
        stone = &obj.AddComponent<GraveStone>();
        auto& sound = obj.AddComponent<AudioSource>();
        sound.clip = soul::test::NamedClip("thud", 1.0f);
        stone->landSound = &sound;
        // Both texts start disabled, so finding them enabled later proves that the landing turned
        // them on.
        for (Ref<Text>* t : {&stone->deathText, &stone->soulsText}) {
            auto& text = s.CreateObject("Text", &obj.transform()).AddComponent<Text>();
            text.SetEnabled(false);
            *t = &text;
        }
    });
    fx.Frames(1);
    // The stone's animation calls it by name as it lands.
    stone->SendMessage("OnLanding");
    EXPECT_TRUE(stone->deathText->enabled());
    EXPECT_TRUE(stone->soulsText->enabled());
    // The 340 is the arena's money set above, not a value held by the stone.
    EXPECT_EQ(stone->soulsText->text, "340 souls recovered");
    EXPECT_TRUE(stone->landSound->isPlaying());
    EXPECT_TRUE(shaker->shaking);
}

}  // namespace
