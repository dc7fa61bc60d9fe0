#include <gtest/gtest.h>

#include <string>

#include "platform/store/SaveStore.h"
#include "platform/store/StartSaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/HudPicker.h"
#include "state/StatsHolder.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::HudPicker;
using soul::StatsHolder;
using soul::test::SceneFixture;

/// A picker over four presets and one element of each kind it fades.
struct PickerScene {
    // Must stay above the fixture: members are destroyed in reverse order, so the folder outlasts
    // the engine that uses it.
    soul::test::TempFolder dir;
    SceneFixture fx;
    HudPicker* picker = nullptr;
    GameObject* presets[4] = {};
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;

    PickerScene() {
        StartSaveStore(fx.engine(), dir.path());
        fx.Build([this](Scene& s) {
            picker = &s.CreateObject("Picker").AddComponent<HudPicker>();
            for (GameObject*& p : presets) {
                p = &s.CreateObject("preset");
                picker->hudPresets.emplace_back(p);
            }
            sprite = &s.CreateObject("ring").AddComponent<SpriteRenderer>();
            sprite->color = vec4(0.2f, 0.4f, 0.6f, 1.0f);
            image = &s.CreateObject("bar").AddComponent<Image>();
            image->color = vec4(1.0f, 0.3f, 0.45f, 1.0f);
            text = &s.CreateObject("ammo").AddComponent<Text>();
            // The alpha starts at 0.2 to separate setting from multiplying: an opacity of 0.5 must
            // give 0.5, where a product would give 0.1.
            text->color = vec4(0.9f, 0.95f, 1.0f, 0.2f);
            picker->sprites.emplace_back(sprite);
            picker->images.emplace_back(image);
            picker->text.emplace_back(text);
        });
    }
    // Returns the index of the one visible preset, -1 when none is visible and -2 when several
    // are, so a picker that forgets to hide the others can match no expected value.
    int Shown() const {
        int shown = -1, count = 0;
        for (int i = 0; i < 4; ++i) {
            if (presets[i]->activeSelf()) {
                shown = i;
                ++count;
            }
        }
        return count > 1 ? -2 : shown;
    }
};

TEST(HudPickerTest, TheSavedLayoutPicksItsPresetAndAnyOtherNameShowsNoneButStillFades) {
    struct Case {
        std::string hudType;
        int preset;
    };
    // "Shuffle" with a capital must not match "shuffle": names are compared exactly, and an
    // unmatched one hides all four presets.
    for (const Case& c : {Case{"buttons", 0}, Case{"ambi", 1}, Case{"shuffle", 2},
                          Case{"cinematic", 3}, Case{"Shuffle", -1}, Case{"", -1}}) {
        SCOPED_TRACE(c.hudType);
        PickerScene t;
        SaveStore::Save("hudType", c.hudType, StatsHolder::kSettingsFile);
        SaveStore::Save("hudOpacity", 0.3f, StatsHolder::kSettingsFile);
        t.picker->ChangeHud();
        EXPECT_EQ(t.Shown(), c.preset);
        EXPECT_FLOAT_EQ(t.sprite->color.a, 0.3f);
        EXPECT_FLOAT_EQ(t.text->color.a, 0.3f);
    }
}

TEST(HudPickerTest, AFirstStartShowsTheDefaultLayoutAtFullOpacity) {
    PickerScene t;
    // Nothing has been saved in the new folder, so both values come from defaults, and the text
    // goes from 0.2 to full alpha.
    t.fx.Frames(1);  // the picker's first frame
    EXPECT_EQ(t.Shown(), 0);
    EXPECT_FLOAT_EQ(t.text->color.a, 1.0f);
}

TEST(HudPickerTest, HalfOpacityHalvesTheAlphaOfEveryListedElementAndKeepsItsColour) {
    PickerScene t;
    SaveStore::Save("hudOpacity", 0.5f, StatsHolder::kSettingsFile);
    t.picker->SetOpacity();
    EXPECT_EQ(t.sprite->color, vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(t.image->color, vec4(1.0f, 0.3f, 0.45f, 0.5f));
    EXPECT_EQ(t.text->color, vec4(0.9f, 0.95f, 1.0f, 0.5f));
    // A weapon button joining later takes the same opacity.
    auto& late = t.fx.Create("late").AddComponent<SpriteRenderer>();
    late.color = vec4(0.1f, 0.9f, 0.1f, 1.0f);
    // Adding the sprite is enough to fade it; SetOpacity is not called again.
    t.picker->AddSprite(&late);
    EXPECT_EQ(late.color, vec4(0.1f, 0.9f, 0.1f, 0.5f));
}

// An edited settings file must not hide the HUD or push its alpha past full.
TEST(HudPickerTest, AnOpacityOutsideZeroToOneShowsTheHudFull) {
    for (const float stored : {-0.5f, 7.5f}) {
        SCOPED_TRACE(stored);
        PickerScene t;
        SaveStore::Save("hudOpacity", stored, StatsHolder::kSettingsFile);
        t.picker->SetOpacity();
        EXPECT_FLOAT_EQ(t.sprite->color.a, 1.0f);
        EXPECT_FLOAT_EQ(t.text->color.a, 1.0f);
    }
}

}  // namespace
