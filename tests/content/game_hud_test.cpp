#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/input/Key.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/CamController.h"
#include "presentation/HUD_Manager.h"
#include "presentation/HealthBar.h"
#include "presentation/HudPicker.h"
#include "run/EventController.h"
#include "run/WaveManager.h"
#include "ship/FuelCounter.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace soul::test {
namespace {

using namespace platform;

/// Every camera size and arena the waves set, as (camera half-height, width, height).
struct WaveView {
    float cam, width, height;
};
const std::vector<WaveView> kWaveViews = {
    {6, 30, 12}, {8, 30, 20}, {8, 40, 30}, {10, 40, 30}, {12, 42, 24}};
/// How far into the arena a wall's tube and core reach, in world units.
constexpr float kWallLight = 0.45f;

class GameHudTest : public ::testing::Test {
  protected:
    GameHudTest() { StartGameContent(fx, dir.path()); }
    ~GameHudTest() override { StatsHolder::instance.reset(); }

    /// Screen rectangles of everything the shown HUD draws, and of every weapon slot's button.
    std::vector<UiRect> HudRects() const {
        std::vector<UiRect> out;
        const Camera* cam = Camera::main();
        auto toScreen = [&](vec2 lo, vec2 hi) {
            const vec2 a(cam->WorldToScreenPoint(vec3(lo, 0))),
                b(cam->WorldToScreenPoint(vec3(hi, 0)));
            // The corners are sorted after projection, so min stays below max whichever way the
            // screen axes run.
            return UiRect{glm::min(a, b), glm::max(a, b)};
        };
        const Transform& root = HudPicker::instance->transform();
        std::vector<const Transform*> stack{&root};
        while (!stack.empty()) {
            const Transform* t = stack.back();
            stack.pop_back();
            // Dropped before its children are pushed, so a hidden branch adds nothing to the
            // result.
            if (!t->gameObject().activeInHierarchy()) continue;
            for (const Transform* c : t->children()) stack.push_back(c);
            for (SpriteRenderer* sr : t->gameObject().GetComponents<SpriteRenderer>()) {
                vec2 lo, hi;
                if (sr->sprite && sr->GetBounds(lo, hi)) out.push_back(toScreen(lo, hi));
            }
            for (Graphic* g : t->gameObject().GetComponents<Graphic>()) {
                // A RectTransform reports screen coordinates itself and needs no projection.
                if (auto* rt = g->GetComponent<RectTransform>()) out.push_back(rt->GetScreenRect());
            }
        }
        if (HUD_Manager* hud = HUD_Manager::instance.get()) {
            // Half the side of a slot's square, scaled with the HUD: 0.48 world units at scale 1.
            // The slots are added whether or not they are active, unlike what the walk above
            // collects.
            const float r = 0.6f * 0.8f * root.lossyScale().x;
            for (const auto& slot : hud->weaponSlots) {
                const vec2 p(slot->position());
                out.push_back(toScreen(p - vec2(r), p + vec2(r)));
            }
        }
        return out;
    }

    /// The above, and what the scene draws on its own HUD canvases (the fuel gauge, the score).
    std::vector<UiRect> AllHudRects() const {
        std::vector<UiRect> out = HudRects();
        for (const char* canvas : {"FuelCanvas", "ScoreCanvas"}) {
            GameObject* root = FindGameObject(canvas);
            if (!root) continue;
            for (Graphic* g : root->GetComponentsInChildren<Graphic>()) {
                if (auto* rt = g->GetComponent<RectTransform>()) out.push_back(rt->GetScreenRect());
            }
        }
        return out;
    }

    // Declared before fx so that the folder is destroyed after the engine using it.
    TempFolder dir;
    SceneFixture fx;
};

TEST_F(GameHudTest, TheHideKeyTakesTheWholeHudOffScreenAndBringsItBack) {
    const UiRect screen{vec2(0.0f), vec2(Screen::width(), Screen::height())};
    auto onScreen = [&](const UiRect& r) {
        return r.max.x > screen.min.x && r.min.x < screen.max.x && r.max.y > screen.min.y &&
               r.min.y < screen.max.y;
    };
    auto shown = [&] {
        int n = 0;
        for (const UiRect& r : AllHudRects()) n += onScreen(r);
        return n;
    };
    SaveStore::Save("showTutorial", false, StatsHolder::kArcadeFile);
    SaveStore::Save("showTutorial", false, StatsHolder::kStoryFile);
    // Purgatory has the score bar, the story its wave and souls counts.
    for (const char* scene : {"ArcadeMode", "Section1"}) {
        SCOPED_TRACE(scene);
        fx.engine().LoadSceneNow(scene);
        fx.Step(2.0f);
        ASSERT_NE(FindGameObject("FuelCanvas"), nullptr);
        const int before = shown();
        ASSERT_GT(before, 5);
        fx.PressKey(Key::H);
        fx.Frames(2);
        EXPECT_EQ(shown(), 0);
        fx.PressKey(Key::H);
        fx.Frames(2);
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(GameHudTest, EveryLayoutKeepsOffTheWallsAtEveryWaveViewAndItsSelectionZoom) {
    const float W = static_cast<float>(Screen::width()), H = static_cast<float>(Screen::height());
    for (const std::string layout : {"buttons", "ambi", "shuffle", "cinematic"}) {
        SaveStore::Save("hudType", layout, StatsHolder::kSettingsFile);
        fx.engine().LoadSceneNow("Section1");
        fx.Frames(2);
        ASSERT_TRUE(HudPicker::instance) << layout;
        for (const WaveView& v : kWaveViews) {
            for (const float zoom : {1.0f, HUD_Manager::kSelectZoom}) {
                const float cam = v.cam * zoom;
                // Both sizes are set; with the target alone the camera would still be on its way
                // when the rectangles are read.
                CamController::instance->currentCamSize = CamController::instance->targetCamSize =
                    cam;
                fx.Frames(1);
                // Pixels per world unit. On a 1280 by 720 screen, camera 6 gives 60 and a
                // half-width of 10.67. An arena of 30 by 12 then puts both walls at the screen's
                // edge, the band is 27 pixels, and the HUD must stay within 27 to 1253 across and
                // 27 to 693 up.
                const float ppu = H / (2 * cam);
                const float halfW = cam * W / H;
                // A wall inside the view stands still; one beyond it shows at the edge when the
                // camera is held against it.
                const float x = v.width / 2 < halfW ? W / 2 + v.width / 2 * ppu : W;
                const float y = v.height / 2 < cam ? H / 2 + v.height / 2 * ppu : H;
                const float band = kWallLight * ppu;
                const std::vector<UiRect> rects = HudRects();
                // An empty list would pass the loop below unchecked. The cinematic layout is
                // exempt, so it may draw little or nothing.
                if (layout != "cinematic") {
                    ASSERT_GT(rects.size(), 3u) << layout;
                }
                for (const UiRect& r : rects) {
                    SCOPED_TRACE(testing::Message()
                                 << layout << " at camera " << cam << ": " << r.min.x << ","
                                 << r.min.y << " to " << r.max.x << "," << r.max.y);
                    // W - x mirrors the right wall onto the left, which works because the arena is
                    // taken as centred on the screen.
                    EXPECT_TRUE(r.max.x <= x - band && r.min.x >= W - x + band);
                    EXPECT_TRUE(r.max.y <= y - band && r.min.y >= H - y + band);
                }
            }
        }
    }
}

/// The canvas width of the child `name` of `parent`.
float Width(const Transform& parent, const std::string& name) {
    for (const Transform* c : parent.children()) {
        if (c->gameObject().name == name)
            return c->gameObject().GetComponent<RectTransform>()->sizeDelta.x;
    }
    ADD_FAILURE() << "no " << name;
    return 0.0f;
}

// The health bar and the fuel gauge are as long as their upgrades' second value, in the
// bar scaler's three parts (frame, outline, fill), at the chapter's start and whenever a
// pick of the card screen changes the upgrade mid-run.
TEST_F(GameHudTest, TheHealthBarAndFuelGaugeFollowTheirUpgradesWidths) {
    fx.engine().LoadSceneNow("Section1");
    fx.Frames(2);
    StatsHolder& stats = *StatsHolder::instance;
    for (const int level : {2, 0, 4}) {
        SCOPED_TRACE("level " + std::to_string(level));
        stats.upgradeDict["health"].level = level;
        stats.upgradeDict["fuel"].level = level;
        const bool reload = level == 2;
        if (reload) {
            fx.engine().LoadSceneNow("Section1");
            fx.Frames(2);
        } else {
            HealthBar::instance->UpdateHealth();
            FuelCounter::instance->UpdateFuel();
            fx.Frames(1);
        }
        const float health = stats.GetUpgradeStat("health", 2);
        const float fuel = stats.GetUpgradeStat("fuel", 2);
        ASSERT_GT(health, 0.0f);
        const Transform& bar = *HealthBar::instance->transform().parent();
        EXPECT_FLOAT_EQ(Width(bar, "HealthTrack"), health);
        EXPECT_FLOAT_EQ(Width(bar, "HealthFrame"), health - 5.0f);
        EXPECT_FLOAT_EQ(HealthBar::instance->GetComponent<RectTransform>()->sizeDelta.x,
                        health - 15.0f);
        const Transform& gauge = *FuelCounter::instance->transform().parent();
        EXPECT_FLOAT_EQ(gauge.gameObject().GetComponent<RectTransform>()->sizeDelta.x, fuel);
        EXPECT_FLOAT_EQ(Width(gauge, "FuelOutline"), fuel - 5.0f);
        EXPECT_FLOAT_EQ(FuelCounter::instance->GetComponent<RectTransform>()->sizeDelta.x,
                        fuel - 15.0f);
    }
    // The values differ by level, so the widths above were not one stock size.
    EXPECT_NE(stats.upgradeDict["health"].stats[0].valueTwo,
              stats.upgradeDict["health"].stats[4].valueTwo);
    EXPECT_NE(stats.upgradeDict["fuel"].stats[0].valueTwo,
              stats.upgradeDict["fuel"].stats[4].valueTwo);
}

// The story HUD counts the wave under way of the chapter's plan and the souls banked since
// the chapter began; the purgatory's HUD leaves both to its score bar.
TEST_F(GameHudTest, TheStoryHudShowsTheWaveAndTheChaptersSouls) {
    for (const bool arcade : {false, true}) {
        SCOPED_TRACE(arcade ? "ArcadeMode" : "Section1");
        // The menu's purgatory machine sets the mode before it opens the scene.
        if (StatsHolder::instance) StatsHolder::instance->Arcade = arcade;
        fx.engine().LoadSceneNow(arcade ? "ArcadeMode" : "Section1");
        fx.Frames(2);
        StatsHolder& stats = *StatsHolder::instance;
        EventController& ec = *EventController::instance;
        const int waves = static_cast<int>(ec.wm->thisRun.size());
        ec.waveNumber = 3;
        stats.soulsBanked += 23;
        fx.Frames(1);
        const GameObject* wave = FindGameObject("WaveTally");
        const GameObject* souls = FindGameObject("SoulsTally");
        ASSERT_NE(wave, nullptr);
        ASSERT_NE(souls, nullptr);
        EXPECT_EQ(wave->GetComponent<Text>()->text,
                  arcade ? "" : "WAVE 3/" + std::to_string(waves));
        EXPECT_EQ(souls->GetComponent<Text>()->text, arcade ? "" : "23 SOULS");
        stats.Arcade = false;
    }
}

}  // namespace
}  // namespace soul::test
