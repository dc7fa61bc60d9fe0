#include "content/menu/SettingsScreen.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/UiLayout.h"
#include "content/shop/SparkBurst.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "state/DesktopSettings.h"
#include "state/LowSettingsButton.h"
#include "state/SettingsManager.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

constexpr vec4 kCyan{0.2f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kPink{1.0f, 0.22f, 0.7f, 1.0f};
constexpr vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};
constexpr vec4 kText{0.94f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kDim{0.6f, 0.62f, 0.78f, 1.0f};
constexpr vec4 kFace{0.03f, 0.03f, 0.09f, 0.96f};
constexpr vec2 kBox{1500.0f, 900.0f};
constexpr float kPanelX = 170.0f;  // the pages sit right of the tab column

GameObject& Ui(GameObject& parent, const char* name, vec2 position, vec2 size) {
    GameObject& obj = CreateGameObject(name, &parent.transform());
    PlaceRect(obj, position, size);
    return obj;
}

Image& Fill(GameObject& obj, vec4 color, vec2 size) {
    auto& img = obj.AddComponent<Image>();
    img.sprite = &SpriteFactory::RoundedRect(size / 100.0f, 0.12f);
    img.color = color;
    return img;
}

Text& Label(GameObject& parent, const char* name, const std::string& str, vec2 position, vec2 size,
            int fontSize, vec4 color, bool bold = true) {
    return AddText(Ui(parent, name, position, size), str, fontSize, color, bold);
}

/// A neon frame with a dark face, as the menus' buttons.
Image& Framed(GameObject& obj, vec2 size, vec4 color) {
    Image& frame = Fill(obj, color * vec4(0.85f, 0.85f, 0.85f, 1.0f), size);
    Fill(Ui(obj, "Face", vec2(0.0f), size - vec2(8.0f)), kFace, size - vec2(8.0f)).raycastTarget =
        false;
    return frame;
}

Button& MakeButton(GameObject& parent, const char* name, const std::string& label, vec2 position,
                   vec2 size, vec4 color, std::function<void()> onClick, int fontSize = 38) {
    GameObject& obj = Ui(parent, name, position, size);
    Image& frame = Framed(obj, size, color);
    Label(obj, "Label", label, vec2(0.0f), size, fontSize, kText);
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = frame;
    button.onClick.AddListener(std::move(onClick));
    return button;
}

/// A choice in a group: a framed box whose inside lights while it is on.
Toggle& MakeChoice(GameObject& parent, const char* name, const std::string& label, vec2 position,
                   vec2 size, vec4 color, ToggleGroup* group) {
    GameObject& obj = Ui(parent, name, position, size);
    Image& frame = Framed(obj, size, color);
    GameObject& lit = Ui(obj, "On", vec2(0.0f), size - vec2(16.0f));
    Image& litImage = Fill(lit, color * vec4(1.0f, 1.0f, 1.0f, 0.45f), size - vec2(16.0f));
    litImage.raycastTarget = false;
    Label(obj, "Label", label, vec2(0.0f), size, 36, kText);
    auto& toggle = obj.AddComponent<Toggle>();
    toggle.targetGraphic = frame;
    toggle.graphic = litImage;
    litImage.SetEnabled(false);
    if (group) toggle.SetGroup(group);
    return toggle;
}

/// A slider with its caption on the left and its value, as `show` writes it, on the right.
Slider& MakeSlider(GameObject& parent, const char* name, const std::string& caption, float y,
                   float lo, float hi, vec4 color, std::function<std::string(float)> show) {
    Label(parent, name, caption, vec2(-430.0f, y), vec2(300.0f, 70.0f), 40, kText).alignment =
        TextAnchor::MiddleLeft;
    GameObject& obj = Ui(parent, "Slider", vec2(40.0f, y), vec2(560.0f, 56.0f));
    Fill(obj, color * vec4(0.3f, 0.3f, 0.3f, 1.0f), vec2(560.0f, 56.0f));
    GameObject& fill = CreateGameObject("Fill", &obj.transform());
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.StretchToParent(6.0f);
    fill.AddComponent<Image>().color = color * vec4(1.0f, 1.0f, 1.0f, 0.8f);
    fill.GetComponent<Image>()->raycastTarget = false;
    GameObject& handle = CreateGameObject("Handle", &obj.transform());
    auto& handleRect = handle.AddComponent<RectTransform>();
    handleRect.anchorMin = handleRect.anchorMax = vec2(0.0f, 0.5f);
    handleRect.sizeDelta = vec2(30.0f, 80.0f);
    auto& handleImage = handle.AddComponent<Image>();
    handleImage.sprite = &SpriteFactory::RoundedRect(vec2(0.3f, 0.8f), 0.1f);
    handleImage.color = kText;
    handleImage.raycastTarget = false;
    auto& slider = obj.AddComponent<Slider>();
    slider.minValue = lo;
    slider.maxValue = hi;
    slider.fillRect = fillRect;
    slider.handleRect = handleRect;
    Text& value = Label(parent, "Value", "", vec2(430.0f, y), vec2(220.0f, 70.0f), 36, color);
    value.text = show(slider.value());
    Ref<Text> valueRef = value;
    slider.onValueChanged.AddListener([valueRef, show](float v) {
        if (valueRef) valueRef->text = show(v);
    });
    return slider;
}

std::string Decibels(float v) {
    if (v <= StatsHolder::kMutedSetting) return "MUTED";
    return std::to_string(static_cast<int>(std::lround(v))) + " dB";
}

std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100.0f))) + " %";
}

template <class T>
std::function<void()> Call(T& component, void (T::*fn)()) {
    Ref<T> ref(&component);
    return [ref, fn] {
        if (ref) (ref.get()->*fn)();
    };
}

GameObject& Page(GameObject& box, const char* name, const char* title, vec4 color) {
    GameObject& page = Ui(box, name, vec2(kPanelX, 0.0f), vec2(1100.0f, 820.0f));
    Label(page, "Title", title, vec2(0.0f, 340.0f), vec2(1000.0f, 90.0f), 60, color);
    return page;
}

void BuildSoundPage(GameObject& page, SettingsManager& s) {
    const float lo = StatsHolder::kMutedSetting, hi = StatsHolder::kLoudestSetting;
    s.musicSlider = MakeSlider(page, "Music", "MUSIC", 170.0f, lo, hi, kCyan, Decibels);
    s.sfxSlider = MakeSlider(page, "Sfx", "EFFECTS", 50.0f, lo, hi, kCyan, Decibels);
    s.voiceSlider = MakeSlider(page, "Voice", "VOICE", -70.0f, lo, hi, kCyan, Decibels);
    Label(page, "Hint", "All the way left mutes.", vec2(0.0f, -160.0f), vec2(900.0f, 50.0f), 30,
          kDim, false);
    MakeButton(page, "Default", "DEFAULT", vec2(-180.0f, -300.0f), vec2(300.0f, 100.0f), kDim,
               Call(s, &SettingsManager::DefaultMusic));
    MakeButton(page, "Apply", "APPLY", vec2(180.0f, -300.0f), vec2(300.0f, 100.0f), kCyan,
               Call(s, &SettingsManager::ApplySound));
}

void BuildGraphicsPage(GameObject& page, SettingsManager& s, LowSettingsButton& lowest) {
    auto& group = page.AddComponent<ToggleGroup>();
    const vec2 size(460.0f, 110.0f);
    s.high = MakeChoice(page, "High", "HIGH", vec2(-250.0f, 190.0f), size, kPink, &group);
    s.medium = MakeChoice(page, "Medium", "MEDIUM", vec2(250.0f, 190.0f), size, kPink, &group);
    s.low = MakeChoice(page, "Low", "LOW", vec2(-250.0f, 50.0f), size, kPink, &group);
    s.veryLow = MakeChoice(page, "VeryLow", "VERY LOW", vec2(250.0f, 50.0f), size, kPink, &group);
    Label(page, "Hint", "High: screen glass and full glow. Very low: plain picture, fastest.",
          vec2(0.0f, -60.0f), vec2(1050.0f, 50.0f), 28, kDim, false);
    MakeButton(page, "Lowest", "FASTEST NOW", vec2(0.0f, -170.0f), vec2(420.0f, 90.0f), kGold,
               Call(lowest, &LowSettingsButton::SetLowSettings), 34);
    MakeButton(page, "Default", "DEFAULT", vec2(-180.0f, -300.0f), vec2(300.0f, 100.0f), kDim,
               Call(s, &SettingsManager::DefaultGraphics));
    MakeButton(page, "Apply", "APPLY", vec2(180.0f, -300.0f), vec2(300.0f, 100.0f), kPink,
               Call(s, &SettingsManager::ApplyGraphics));
}

void BuildHudPage(GameObject& page, SettingsManager& s) {
    auto& group = page.AddComponent<ToggleGroup>();
    const vec2 size(320.0f, 110.0f);
    s.buttons = MakeChoice(page, "Buttons", "BUTTONS", vec2(-340.0f, 190.0f), size, kGold, &group);
    s.ambi = MakeChoice(page, "Ambi", "BOTH HANDS", vec2(0.0f, 190.0f), size, kGold, &group);
    s.shuffle = MakeChoice(page, "Shuffle", "SHUFFLE", vec2(340.0f, 190.0f), size, kGold, &group);
    s.opacitySlider = MakeSlider(page, "Opacity", "OPACITY", 30.0f, 0.0f, 1.0f, kGold, Percent);
    MakeButton(page, "Default", "DEFAULT", vec2(-180.0f, -300.0f), vec2(300.0f, 100.0f), kDim,
               Call(s, &SettingsManager::DefaultHud));
    MakeButton(page, "Apply", "APPLY", vec2(180.0f, -300.0f), vec2(300.0f, 100.0f), kGold,
               Call(s, &SettingsManager::ApplyHud));
}

/// An on/off switch with its caption, outside any group.
Toggle& MakeSwitch(GameObject& parent, const char* name, const std::string& label, vec2 position) {
    return MakeChoice(parent, name, label, position, vec2(460.0f, 90.0f), kCyan, nullptr);
}

std::string FrameCap(float v) {
    return v < DesktopSettings::kMinFrameCap ? "NONE"
                                             : std::to_string(static_cast<int>(v)) + " / s";
}

void BuildDisplayPage(GameObject& page, SettingsManager& s) {
    auto& group = page.AddComponent<ToggleGroup>();
    const vec2 size(460.0f, 90.0f);
    s.windowed = MakeChoice(page, "Windowed", "WINDOW", vec2(-250.0f, 220.0f), size, kCyan, &group);
    s.borderless =
        MakeChoice(page, "Borderless", "FULL SCREEN", vec2(250.0f, 220.0f), size, kCyan, &group);
    s.vsync = MakeSwitch(page, "Vsync", "VSYNC", vec2(-250.0f, 110.0f));
    s.pauseOnFocusLoss = MakeSwitch(page, "Pause", "PAUSE WHEN AWAY", vec2(250.0f, 110.0f));
    s.muteOnFocusLoss = MakeSwitch(page, "Mute", "MUTE WHEN AWAY", vec2(250.0f, 0.0f));
    Slider& cap = MakeSlider(page, "FrameCap", "FRAME CAP", -110.0f, 0.0f, 240.0f, kCyan, FrameCap);
    cap.wholeNumbers = true;
    s.frameCapSlider = cap;
    MakeButton(page, "Apply", "APPLY", vec2(0.0f, -300.0f), vec2(300.0f, 100.0f), kCyan,
               Call(s, &SettingsManager::ApplyDesktop));
}

}  // namespace

GameObject& BuildSettingsScreen(Scene& scene, int sortingOrder) {
    GameObject& root = scene.CreateObject("Settings");
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    root.AddComponent<RectTransform>().StretchToParent();
    // Covers and catches everything behind it.
    GameObject& cover = CreateGameObject("Cover", &root.transform());
    cover.AddComponent<RectTransform>().StretchToParent();
    cover.AddComponent<Image>().color = vec4(0.0f, 0.0f, 0.02f, 0.85f);

    GameObject& box = Ui(root, "Box", vec2(0.0f), kBox);
    Framed(box, kBox, kCyan);
    Label(box, "Title", "SETTINGS", vec2(-kBox.x / 2 + 170.0f, kBox.y / 2 - 70.0f),
          vec2(300.0f, 80.0f), 46, kCyan);

    auto& settings = root.AddComponent<SettingsManager>();
    auto& lowest = root.AddComponent<LowSettingsButton>();
    GameObject& sound = Page(box, "Sound", "SOUND", kCyan);
    BuildSoundPage(sound, settings);
    GameObject& graphics = Page(box, "Graphics", "GRAPHICS", kPink);
    BuildGraphicsPage(graphics, settings, lowest);
    GameObject& hud = Page(box, "Hud", "HUD", kGold);
    BuildHudPage(hud, settings);
    GameObject& display = Page(box, "Display", "DISPLAY", kCyan);
    BuildDisplayPage(display, settings);
    settings.panels = {&sound, &graphics, &hud, &display};

    const struct {
        const char* name;
        const char* label;
        GameObject* page;
        vec4 color;
    } tabs[] = {{"SoundTab", "SOUND", &sound, kCyan},
                {"GraphicsTab", "GRAPHICS", &graphics, kPink},
                {"HudTab", "HUD", &hud, kGold},
                {"DisplayTab", "DISPLAY", &display, kText}};
    Ref<SettingsManager> ref(&settings);
    for (int i = 0; i < 4; ++i) {
        Ref<GameObject> page(tabs[i].page);
        MakeButton(box, tabs[i].name, tabs[i].label,
                   vec2(-kBox.x / 2 + 170.0f, 200.0f - 140.0f * static_cast<float>(i)),
                   vec2(260.0f, 100.0f), tabs[i].color, [ref, page] {
                       if (ref) ref->SetPanel(page.get());
                   });
    }
    // Every apply throws sparks from where the apply buttons sit.
    GameObject& sparks = Ui(box, "Sparks", vec2(kPanelX, -300.0f), vec2(10.0f));
    sparks.AddComponent<SparkBurst>().colours = {kCyan, kPink, kGold};
    sparks.SetActive(false);
    settings.sparks = sparks;
    MakeButton(box, "Close", "CLOSE", vec2(-kBox.x / 2 + 170.0f, -kBox.y / 2 + 90.0f),
               vec2(260.0f, 100.0f), kText, Call(settings, &SettingsManager::Exit));
    root.SetActive(false);
    return root;
}

}  // namespace soul
