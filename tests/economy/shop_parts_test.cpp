/*
 * Checks shop components in small scenes: the upgrade bar's widths, the shopkeeper's random line,
 * and the switch from arena to shop. Each test wires its objects inside the fixture's build
 * callback, then runs a frame, calls the component or re-enables its object, and reads the result
 * back from the scene. Components that work from data given here are created on inactive objects
 * and filled in before they are switched on. Stats are reached through a static instance, so the
 * test that creates it must also clear it.
 */
#include <gtest/gtest.h>

#include <set>

#include "economy/BarScaler.h"
#include "economy/EnterShop.h"
#include "economy/TextPicker.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/RectTransform.h"
#include "presentation/CamSwitcher.h"
#include "presentation/MusicManager.h"
#include "run/GameChanger.h"
#include "run/TimeManager.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::BarScaler;
using soul::CamSwitcher;
using soul::EnterShop;
using soul::GameChanger;
using soul::MusicManager;
using soul::StatsHolder;
using soul::TextPicker;
using soul::TimeManager;
using soul::test::SceneFixture;
using soul::test::TempFolder;

// The second number of the current level's row is the black bar's width. The outline is 5 narrower
// and the fill 15 narrower, so 300 gives 295 and 285, while the heights are fixed.
TEST(ShopPartsTest, BarScalerSizesTheBarFromTheUpgradesSecondValueAtItsLevel) {
    TempFolder dir;
    SceneFixture fx;
    platform::StartSaveStore(fx.engine(), dir.path());
    StatsHolder* stats = nullptr;
    BarScaler* scaler = nullptr;
    RectTransform *black = nullptr, *outline = nullptr, *fill = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& holder = s.CreateObject("Stats");
        // The holder stays inactive until its upgrade table is filled, so the table is in place
        // before the component is enabled and its dictionary is read.
        holder.SetActive(false);
        stats = &holder.AddComponent<StatsHolder>();
        stats->upgrades = {
            {"fuel", 0, 2, {{0, 1, 300, 0, ""}, {10, 2, 400, 0, ""}, {20, 3, 520, 0, ""}}, ""}};
        holder.SetActive(true);
        GameObject& bar = s.CreateObject("FuelBar");
        black = &bar.AddComponent<RectTransform>();
        outline = &s.CreateObject("Outline", &bar.transform()).AddComponent<RectTransform>();
        fill = &s.CreateObject("Fill", &bar.transform()).AddComponent<RectTransform>();
        scaler = &bar.AddComponent<BarScaler>();
        scaler->stat = "fuel";
        scaler->black = black;
        scaler->outline = outline;
        scaler->fill = fill;
    });
    fx.Frames(1);
    EXPECT_EQ(black->sizeDelta, vec2(300, 45.6f));
    EXPECT_EQ(outline->sizeDelta, vec2(295, 33.9f));
    EXPECT_EQ(fill->sizeDelta, vec2(285, 25.8f));
    stats->upgradeDict["fuel"].level = 2;  // bought in the shop; the fuel counter asks again
    // Changing the level does not resize anything here until this call. Level 2 has 520, so black
    // becomes 520 and the fill 520 - 15 = 505.
    scaler->ScaleBars();
    EXPECT_EQ(black->sizeDelta, vec2(520, 45.6f));
    EXPECT_EQ(fill->sizeDelta, vec2(505, 25.8f));
    // The static instance outlasts this scene, and clearing it keeps a later test from starting
    // with this holder.
    StatsHolder::instance.reset();
}

// Each enable draws one line. With even draws, a given line would be missed in all sixty rounds
// with odds of (2/3)^60, about 3 in 100 billion.
TEST(ShopPartsTest, TextPickerDrawsEveryLineInItsColourAcrossEnables) {
    SceneFixture fx(11);
    TextPicker* picker = nullptr;
    Text* text = nullptr;
    fx.Build([&](Scene& s) {
        GameObject& o = s.CreateObject("Shopkeeper");
        o.SetActive(false);
        text = &o.AddComponent<Text>();
        picker = &o.AddComponent<TextPicker>();
        picker->text = text;
        picker->textFields = {
            {"one", vec4(1, 0, 0, 1)}, {"two", vec4(0, 1, 0, 1)}, {"three", vec4(0, 0, 1, 1)}};
    });
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        picker->gameObject().SetActive(true);
        seen.insert(text->text);
        // The three texts differ, so at most one entry matches. A text from outside the list would
        // match none and skip the colour check, but the set comparison at the end would catch it.
        for (const auto& f : picker->textFields) {
            if (f.myText == text->text) {
                EXPECT_EQ(text->color, f.myColour);
            }
        }
        EXPECT_EQ(picker->thisField.myText, text->text);
        // Switching the object off makes the next SetActive(true) a real enable; without it the
        // loop would test a single draw.
        picker->gameObject().SetActive(false);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"}));
}

TEST(ShopPartsTest, EnteringTheShopSwapsCamerasAndFadesTheMusicOutInRealTime) {
    SceneFixture fx;
    Camera *mainCam = nullptr, *shopCam = nullptr;
    GameObject *shop = nullptr, *console = nullptr;
    GameChanger* arena = nullptr;
    TimeManager* time = nullptr;
    MusicManager* music = nullptr;
    AudioSource* bass = nullptr;
    EnterShop* enter = nullptr;
    platform::StartAudio(fx.engine(), true);
    fx.Build([&](Scene& s) {
        mainCam = &s.CreateObject("Main").AddComponent<Camera>();
        shopCam = &s.CreateObject("ShopCam").AddComponent<Camera>();
        // The shop camera and the shop start off while the console and main camera start on, so
        // each check after OpenShop sees a change.
        shopCam->SetEnabled(false);
        shop = &s.CreateObject("Shop");
        shop->SetActive(false);
        console = &s.CreateObject("Console");
        auto& cams = s.CreateObject("Cams").AddComponent<CamSwitcher>();
        cams.mainCam = mainCam;
        cams.shopCam = shopCam;
        cams.shop = shop;
        cams.bfConsole = console;
        arena = &s.CreateObject("Arena").AddComponent<GameChanger>();
        time = &s.CreateObject("Time").AddComponent<TimeManager>();
        GameObject& m = s.CreateObject("Music");
        music = &m.AddComponent<MusicManager>();
        bass = &m.AddComponent<AudioSource>();
        bass->volume = 1.0f;
        music->bassTrack = bass;
        music->SetTrackVolumes(1, 1, 1, 1);
        enter = &s.CreateObject("EnterShop").AddComponent<EnterShop>();
    });
    fx.Frames(1);
    // A slowed target makes the return to 1 visible.
    time->targetTimeScale = 0.1f;
    enter->OpenShop();
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_FALSE(console->activeSelf());
    EXPECT_FALSE(mainCam->enabled());
    EXPECT_TRUE(shopCam->enabled());
    EXPECT_EQ(time->targetTimeScale, 1.0f);
    EXPECT_TRUE(arena->overrideMusicSwitcher);
    EXPECT_EQ(music->choirTrackVolume, 0.0f);
    EXPECT_EQ(music->metalTrackFade, 0.3f);
    fx.Step(1.0f);
    // The bass falls by 0.3 a second: 1 - 0.3 = 0.7 after one second, with the tolerance covering
    // frame rounding. Silence comes after about 3.3 seconds, so at four the volume must rest at
    // exactly 0 and not go below it.
    EXPECT_NEAR(bass->volume, 0.7f, 0.02f);
    fx.Step(3.0f);
    EXPECT_EQ(bass->volume, 0.0f);
}

}  // namespace
