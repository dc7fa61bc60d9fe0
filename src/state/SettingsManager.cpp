#include "state/SettingsManager.h"

#include <initializer_list>
#include <utility>

#include "platform/input/Input.h"
#include "platform/store/SaveStore.h"
#include "presentation/HudPicker.h"
#include "presentation/PostProcessingManager.h"
#include "state/DesktopSettings.h"
#include "state/StatsHolder.h"

namespace soul {

using namespace platform;

namespace {

/// A stored value read without a default; a first start has none, so the state's own
/// default stands in.
template <class T>
T Stored(const char* key, T fallback) {
    try {
        return SaveStore::Load<T>(key, StatsHolder::kSettingsFile);
    } catch (const SaveKeyMissing&) {
        return fallback;
    }
}

constexpr float kMusicDefault = -5.0f;
constexpr float kSfxDefault = -10.0f;
constexpr float kVoiceDefault = -10.0f;

/// Turns on the toggle whose name is `chosen` and the others off; none for an unknown name.
/// Set one by one, not left to their group: a hidden page's toggles are out of it.
void Choose(std::initializer_list<std::pair<const Ref<Toggle>*, const char*>> toggles,
            const std::string& chosen) {
    bool known = false;
    for (const auto& [toggle, name] : toggles) {
        if (chosen == name && *toggle) {
            (*toggle)->SetIsOn(true);
            known = true;
        }
    }
    if (!known) return;
    for (const auto& [toggle, name] : toggles) {
        if (chosen != name && *toggle) (*toggle)->SetIsOn(false);
    }
}

}  // namespace

void SettingsManager::Awake() {
    instance = this;
}

void SettingsManager::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void SettingsManager::OnEnable() {
    openedFrame_ = Time::frameCount;
    SetSettings();
    for (size_t i = 0; i < panels.size(); ++i) {
        if (panels[i]) panels[i]->SetActive(i == 0);
    }
}

void SettingsManager::Update() {
    // The press that opened the screen from a menu is not also the one that closes it.
    if (Time::frameCount == openedFrame_ || !Input::GetKeyDown(Key::Escape)) return;
    backFrame_ = Time::frameCount;
    Exit();
}

bool SettingsManager::TakesBackPress() {
    if (!Input::GetKeyDown(Key::Escape)) return false;
    const SettingsManager* open = instance.get();
    return backFrame_ == Time::frameCount || (open && open->isActiveAndEnabled());
}

void SettingsManager::SetSettings() {
    if (musicSlider) musicSlider->SetValue(Stored("music", kMusicDefault));
    if (sfxSlider) sfxSlider->SetValue(Stored("sfx", kSfxDefault));
    if (voiceSlider) voiceSlider->SetValue(Stored("voice", kVoiceDefault));
    graphics = Stored<std::string>("graphics", "high");
    hud = Stored<std::string>("hudType", StatsHolder::kDefaultHudType);
    if (opacitySlider) {
        opacitySlider->SetValue(SaveStore::Load("hudOpacity", 1.0f, StatsHolder::kSettingsFile));
    }
    SetGraphics();
    SetHud();
    SetDesktop();
}

void SettingsManager::SetDesktop() {
    const DesktopSettings stored = DesktopSettings::Load();
    const WindowOptions& o = stored.options;
    Choose({{&windowed, "windowed"}, {&borderless, "borderless"}},
           o.borderless ? "borderless" : "windowed");
    if (vsync) vsync->SetIsOn(o.vsync);
    if (pauseOnFocusLoss) pauseOnFocusLoss->SetIsOn(o.pauseOnFocusLoss);
    if (muteOnFocusLoss) muteOnFocusLoss->SetIsOn(o.muteOnFocusLoss);
    if (frameCapSlider) frameCapSlider->SetValue(static_cast<float>(o.frameCap));
}

void SettingsManager::ApplyDesktop() {
    ReplaySparks();
    WindowOptions o = Window::options();
    if (borderless) o.borderless = borderless->isOn();
    if (vsync) o.vsync = vsync->isOn();
    if (pauseOnFocusLoss) o.pauseOnFocusLoss = pauseOnFocusLoss->isOn();
    if (muteOnFocusLoss) o.muteOnFocusLoss = muteOnFocusLoss->isOn();
    if (frameCapSlider) {
        const int cap = static_cast<int>(frameCapSlider->value());
        o.frameCap = cap < DesktopSettings::kMinFrameCap ? 0 : cap;
    }
    Window::Apply(o);
    DesktopSettings::SaveOptions(o);
}

void SettingsManager::SetGraphics() {
    Choose({{&high, "high"}, {&medium, "medium"}, {&low, "low"}, {&veryLow, "verylow"}}, graphics);
}

void SettingsManager::SetHud() {
    Choose({{&buttons, "buttons"}, {&ambi, "ambi"}, {&shuffle, "shuffle"}}, hud);
}

void SettingsManager::DefaultMusic() {
    if (musicSlider) musicSlider->SetValue(kMusicDefault);
    if (sfxSlider) sfxSlider->SetValue(kSfxDefault);
    if (voiceSlider) voiceSlider->SetValue(kVoiceDefault);
}

void SettingsManager::DefaultGraphics() {
    graphics = "high";
    SetGraphics();
}

void SettingsManager::DefaultHud() {
    hud = "buttons";
    if (opacitySlider) opacitySlider->SetValue(1.0f);
    SetHud();
}

void SettingsManager::ReplaySparks() {
    if (!sparks) return;
    sparks->SetActive(false);
    sparks->SetActive(true);
}

void SettingsManager::ApplySound() {
    ReplaySparks();
    StatsHolder* stats = StatsHolder::instance.get();
    if (!stats) return;
    if (musicSlider) stats->music = musicSlider->value();
    if (sfxSlider) stats->sfx = sfxSlider->value();
    if (voiceSlider) stats->voice = voiceSlider->value();
    stats->UpdateAudioSettings();
}

void SettingsManager::GetGraphics() {
    if (high && high->isOn()) graphics = "high";
    if (medium && medium->isOn()) graphics = "medium";
    if (low && low->isOn()) graphics = "low";
    if (veryLow && veryLow->isOn()) graphics = "verylow";
}

void SettingsManager::ApplyGraphics() {
    ReplaySparks();
    GetGraphics();
    if (StatsHolder* stats = StatsHolder::instance.get()) stats->graphics = graphics;
    if (PostProcessingManager* post = PostProcessingManager::instance.get()) post->SetEffects();
}

void SettingsManager::GetHud() {
    if (buttons && buttons->isOn()) hud = "buttons";
    if (ambi && ambi->isOn()) hud = "ambi";
    if (shuffle && shuffle->isOn()) hud = "shuffle";
    if (opacitySlider) hudOpacity = opacitySlider->value();
}

void SettingsManager::ApplyHud() {
    ReplaySparks();
    GetHud();
    if (StatsHolder* stats = StatsHolder::instance.get()) {
        stats->hudType = hud;
        stats->hudOpacity = hudOpacity;
    }
    SaveStore::Save("hudType", hud, StatsHolder::kSettingsFile);
    SaveStore::Save("hudOpacity", hudOpacity, StatsHolder::kSettingsFile);
    if (HudPicker* picker = HudPicker::instance.get()) picker->ChangeHud();
}

void SettingsManager::Exit() {
    gameObject().SetActive(false);
    if (StatsHolder* stats = StatsHolder::instance.get()) stats->SaveSettings();
}

void SettingsManager::SetPanel(GameObject* activePanel) {
    for (const Ref<GameObject>& p : panels) {
        if (p) p->SetActive(false);
    }
    if (activePanel) activePanel->SetActive(true);
}

}  // namespace soul
