#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/CameraEffects.h"
#include "content/menu/SettingsScreen.h"
#include "menus/AndroidExit.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Window.h"
#include "platform/render/Camera.h"
#include "platform/store/SaveStore.h"
#include "platform/store/TempFolder.h"
#include "presentation/PostProcessingManager.h"
#include "state/DesktopSettings.h"
#include "state/LowSettingsButton.h"
#include "state/SettingsManager.h"
#include "state/StatsHolder.h"
#include "support/GameContent.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;
using soul::PostProcessingManager;
using soul::SettingsManager;
using soul::StatsHolder;
using soul::test::SceneFixture;
using soul::test::TempFolder;

/// The main menu as the game builds it for the settings: the state, a camera with its
/// look effects and the settings screen; restartable as the next run of the game.
class SettingsScene : public ::testing::Test {
  protected:
    SettingsScene() { Launch(); }
    ~SettingsScene() override {
        fx.reset();
        StatsHolder::instance.reset();
    }

    void Launch() {
        fx.emplace();
        soul::test::StartGameContent(*fx, dir.path());
        fx->Build(
            [this](Scene& s) {
                s.CreateObject("StatsHolder").AddComponent<StatsHolder>().mixer = &mixer;
                auto& cam = s.CreateObject("Main Camera").AddComponent<Camera>();
                soul::AddCameraEffects(s, cam);
                screen = &soul::BuildSettingsScreen(s, 60);
                s.CreateObject("Room").AddComponent<soul::AndroidExit>();
            },
            "MainMenu");
        fx->Frames(1);
    }
    void Restart() {
        ASSERT_TRUE(SaveStore::Flush());
        fx.reset();
        StatsHolder::instance.reset();
        Launch();
    }

    SettingsManager& Open() {
        screen->SetActive(true);
        fx->Frames(1);
        return *SettingsManager::instance;
    }
    StatsHolder& stats() { return *StatsHolder::instance; }
    PostProcessingManager& post() { return *PostProcessingManager::instance; }
    float MixerDb(const std::string& name) const {
        float dB = 12345.0f;
        EXPECT_TRUE(mixer.GetFloat(name, dB)) << name;
        return dB;
    }
    std::string StoredGraphics() {
        return SaveStore::Load<std::string>("graphics", StatsHolder::kSettingsFile);
    }
    /// crt, bloom, cheaper bloom, as switched on.
    std::string Looks() {
        return std::string(post().crt->enabled() ? "C" : "-") +
               (post().bloom->enabled() ? "B" : "-") + (post().fastBloom->enabled() ? "F" : "-");
    }

    TempFolder dir;
    AudioMixer mixer;
    std::optional<SceneFixture> fx;
    GameObject* screen = nullptr;
};

TEST_F(SettingsScene, AppliedVolumesAreHeardAtOnceWrittenOnCloseAndKeptAfterARestart) {
    SettingsManager& s = Open();
    EXPECT_FLOAT_EQ(s.musicSlider->value(), -5.0f);  // a first start shows the defaults
    s.musicSlider->SetValue(-20.0f);
    s.sfxSlider->SetValue(-3.0f);
    s.voiceSlider->SetValue(-19.9f);
    EXPECT_FLOAT_EQ(stats().music, -5.0f);  // moving a slider changes nothing
    EXPECT_FALSE(s.sparks->activeSelf());
    s.ApplySound();
    EXPECT_TRUE(s.sparks->activeSelf()) << "every apply throws its sparks";
    EXPECT_FLOAT_EQ(stats().music, -20.0f);
    EXPECT_LE(MixerDb("music"), AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(MixerDb("sfx"), -3.0f);
    EXPECT_FLOAT_EQ(MixerDb("voice"), -19.9f);
    EXPECT_FALSE(SaveStore::KeyExists("music", StatsHolder::kSettingsFile));

    s.Exit();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FLOAT_EQ(SaveStore::Load("music", 0.0f, StatsHolder::kSettingsFile), -20.0f);
    EXPECT_FLOAT_EQ(Open().musicSlider->value(), -20.0f);

    Restart();
    EXPECT_LE(MixerDb("music"), AudioMixer::kSilentDb);
    EXPECT_FLOAT_EQ(MixerDb("sfx"), -3.0f);
    EXPECT_FLOAT_EQ(Open().sfxSlider->value(), -3.0f);
}

TEST_F(SettingsScene, AppliedGraphicsSwitchTheEffectsAtOnceButTheScreenShowsTheStoredLevel) {
    SettingsManager& s = Open();
    EXPECT_TRUE(s.high->isOn());
    EXPECT_EQ(Looks(), "CB-");
    s.low->SetIsOn(true);
    s.ApplyGraphics();
    EXPECT_EQ(stats().graphics, "low");
    EXPECT_EQ(Looks(), "C--");
    EXPECT_EQ(StoredGraphics(), "high");

    screen->SetActive(false);  // closed without its close button
    Open();
    EXPECT_TRUE(s.high->isOn());
    EXPECT_FALSE(s.low->isOn());

    s.medium->SetIsOn(true);
    s.ApplyGraphics();
    EXPECT_EQ(Looks(), "C-F");
    s.Exit();
    EXPECT_EQ(StoredGraphics(), "medium");
}

TEST_F(SettingsScene, TheLowestLevelShortcutSwitchesEveryEffectOffAndIsStoredWithTheNextSave) {
    screen->GetComponent<soul::LowSettingsButton>()->SetLowSettings();
    EXPECT_EQ(stats().graphics, "verylow");
    EXPECT_EQ(Looks(), "---");
    EXPECT_EQ(StoredGraphics(), "high");
    stats().SaveSettings();
    EXPECT_EQ(StoredGraphics(), "verylow");

    // Without a post-processing manager only the state changes.
    post().gameObject().SetActive(false);
    Destroy(post().gameObject());
    fx->Frames(1);
    stats().graphics = "high";
    soul::LowSettingsButton().SetLowSettings();
    EXPECT_EQ(stats().graphics, "verylow");
}

TEST_F(SettingsScene, TheHudIsSavedAtOnceAndItsDefaultIsButtonsAtFullOpacity) {
    SettingsManager& s = Open();
    EXPECT_TRUE(s.buttons->isOn());
    s.shuffle->SetIsOn(true);
    s.opacitySlider->SetValue(0.4f);
    s.ApplyHud();
    EXPECT_EQ(stats().hudType, "shuffle");
    EXPECT_EQ(SaveStore::Load<std::string>("hudType", StatsHolder::kSettingsFile), "shuffle");
    EXPECT_FLOAT_EQ(SaveStore::Load("hudOpacity", 1.0f, StatsHolder::kSettingsFile), 0.4f);

    s.DefaultHud();
    s.ApplyHud();
    EXPECT_EQ(SaveStore::Load<std::string>("hudType", StatsHolder::kSettingsFile), "buttons");
    EXPECT_FLOAT_EQ(SaveStore::Load("hudOpacity", 0.0f, StatsHolder::kSettingsFile), 1.0f);
    EXPECT_FLOAT_EQ(stats().hudOpacity, 1.0f);
}

TEST_F(SettingsScene, EscapeClosesTheScreenAsOneStepBackAndTheRoomDoesNotQuit) {
    Open().musicSlider->SetValue(-12.0f);
    SettingsManager::instance->ApplySound();
    fx->PressKey(Key::Escape);
    fx->Frames(2);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FLOAT_EQ(SaveStore::Load("music", 0.0f, StatsHolder::kSettingsFile), -12.0f);
    fx->PressKey(Key::Escape);  // the next press is the room's
    fx->Frames(2);
    EXPECT_TRUE(Application::quitRequested());
}

TEST_F(SettingsScene, ADamagedSettingsFileOpensOnTheDefaults) {
    Restart();  // the first run wrote the file
    ASSERT_TRUE(dir.Exists(StatsHolder::kSettingsFile));
    dir.Write(StatsHolder::kSettingsFile, "{\"version\":2,\"crc32\":\"00000000\",garbage");
    dir.Write(std::string(StatsHolder::kSettingsFile) + ".bak", "not json");
    fx.reset();
    StatsHolder::instance.reset();
    Launch();
    SettingsManager& s = Open();
    EXPECT_FLOAT_EQ(s.musicSlider->value(), -5.0f);
    EXPECT_FLOAT_EQ(s.voiceSlider->value(), -10.0f);
    EXPECT_TRUE(s.high->isOn());
    EXPECT_TRUE(s.buttons->isOn());
}

}  // namespace

namespace {

TEST_F(SettingsScene, DesktopSettingsReachTheWindowAreStoredAndDamagedOnesFallBackWithAWarning) {
    SettingsManager& s = Open();
    EXPECT_TRUE(s.windowed->isOn());
    EXPECT_TRUE(s.vsync->isOn());
    EXPECT_TRUE(s.pauseOnFocusLoss->isOn());
    s.borderless->SetIsOn(true);
    s.vsync->SetIsOn(false);
    s.muteOnFocusLoss->SetIsOn(true);
    s.frameCapSlider->SetValue(20.0f);  // under the lowest cap: none
    s.ApplyDesktop();
    EXPECT_TRUE(Window::options().borderless);
    EXPECT_FALSE(Window::options().vsync);
    EXPECT_TRUE(Window::options().muteOnFocusLoss);
    EXPECT_EQ(Window::options().frameCap, 0);
    s.frameCapSlider->SetValue(144.0f);
    s.ApplyDesktop();
    EXPECT_EQ(SaveStore::Load("frameCap", 0, StatsHolder::kSettingsFile), 144);
    const soul::DesktopSettings stored = soul::DesktopSettings::Load();
    EXPECT_TRUE(stored.options.borderless);
    EXPECT_TRUE(stored.options.muteOnFocusLoss);
    EXPECT_EQ(stored.options.frameCap, 144);

    SaveStore::Save("windowMode", "sideways", StatsHolder::kSettingsFile);
    SaveStore::Save("frameCap", 7, StatsHolder::kSettingsFile);
    SaveStore::Save("windowWidth", 5, StatsHolder::kSettingsFile);
    SaveStore::Save("windowHeight", 600, StatsHolder::kSettingsFile);
    SaveStore::Save("vsync", 3, StatsHolder::kSettingsFile);  // the wrong type
    Debug::Capture log;
    const soul::DesktopSettings fallen = soul::DesktopSettings::Load();
    EXPECT_FALSE(fallen.options.borderless);
    EXPECT_EQ(fallen.options.frameCap, 0);
    EXPECT_TRUE(fallen.options.vsync);
    EXPECT_FALSE(fallen.placed);
    int warnings = 0;
    for (const LogEntry& e : log.entries()) {
        if (e.level != LogLevel::Warning) continue;
        ++warnings;
        EXPECT_EQ(e.text.find('\n'), std::string::npos) << e.text;
    }
    EXPECT_GE(warnings, 3);
    for (const char* word : {"windowMode", "frameCap", "window place"}) {
        bool named = false;
        for (const LogEntry& e : log.entries())
            named = named || e.text.find(word) != std::string::npos;
        EXPECT_TRUE(named) << word;
    }
}

TEST(AudioMixerMute, MutingSilencesEveryGroupAndLiftingItRestoresTheirLevels) {
    AudioMixer mixer;
    AudioMixerGroup& music = mixer.AddGroup("music");
    mixer.ExposeParameter("music", music);
    mixer.SetFloat("music", -6.0f);
    const float before = mixer.gain(&music);
    mixer.SetMuted(true);
    EXPECT_EQ(mixer.gain(&music), 0.0f);
    EXPECT_EQ(mixer.gain(nullptr), 0.0f);
    mixer.SetMuted(false);
    EXPECT_FLOAT_EQ(mixer.gain(&music), before);
}

}  // namespace
