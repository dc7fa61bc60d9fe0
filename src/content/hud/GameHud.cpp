#include "content/hud/GameHud.h"

#include <array>
#include <string>

#include "content/hud/HudArt.h"
#include "content/hud/HudFrame.h"
#include "content/hud/WeaponButtons.h"
#include "content/menu/SettingsScreen.h"
#include "economy/BarScaler.h"
#include "menus/OpenSettings.h"
#include "menus/PauseButton.h"
#include "menus/ReurnScript.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ChapterTally.h"
#include "presentation/HUD_Manager.h"
#include "presentation/HealthBar.h"
#include "presentation/HideHud.h"
#include "presentation/HudPart.h"
#include "presentation/HudPicker.h"
#include "presentation/ShuffleHud.h"
#include "ship/ActiveWeapon.h"
#include "ship/CycleButton.h"
#include "ship/InputManager.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

// Places are in HUD units: the picture spans +-HudFrame::kHalfWidth by +-kHalfHeight. Every
// element keeps clear of the picture's edges, where a wall held at the edge of the view shows
// its light at every camera size the waves use.
constexpr float kCanvasPerUnit = 1080.0f / (2.0f * HudFrame::kHalfHeight);

constexpr float kActiveRadius = 0.75f;
constexpr float kSmallRadius = 0.5f;
constexpr float kPauseRadius = 0.38f;
constexpr vec2 kPausePlace{7.75f, 3.85f};
constexpr vec2 kHealthPlace{-8.3f, 4.15f};  // the bar's left end
/// The bar's width in canvas units before anything has sized it: the stock hull's.
constexpr float kHealthStockWidth = 300.0f;
/// The wave and the chapter's souls, under the health bar and as far from the left edge.
constexpr vec2 kTallyPlace{-8.3f, 3.6f};
constexpr float kTallyLine = 0.42f;
constexpr int kTallyFont = 30;
constexpr vec4 kTallyColor{0.8f, 0.9f, 1.0f, 0.9f};
constexpr vec4 kSoulsColor{1.0f, 0.85f, 0.3f, 0.95f};
constexpr int kAmmoFont = 54;
constexpr vec4 kAmmoColor{0.95f, 0.97f, 1.0f, 1.0f};
constexpr vec4 kHealthFill{1.0f, 0.3f, 0.45f, 1.0f};
constexpr vec4 kHealthFrame{0.55f, 0.95f, 1.0f, 1.0f};

/// One layout. `mirror` flips the right-handed places to the left side.
struct Layout {
    const char* name;
    bool weaponButtons;  // the active button opens the selection of weapon buttons
    bool cycleButtons;   // two cycle buttons with the active weapon's picture between them
    bool health;
    bool mirror;
};

// The order here becomes the order of picker.hudPresets, so an entry inserted in the middle shifts
// the indexes of those after it. No entry sets both weaponButtons and cycleButtons: the two
// branches in BuildPreset write the same hud.ammoText, and the later one would win.
constexpr std::array<Layout, 4> kLayouts = {{
    {"buttons", true, false, true, false},
    {"ambi", true, false, true, true},
    {"shuffle", false, true, true, false},
    {"cinematic", false, false, false, false},
}};

// The right-handed places; "ambi" mirrors them.
constexpr vec2 kActivePlace{7.35f, -3.5f};
constexpr vec2 kAmmoOverActive{7.35f, -2.45f};
/// On an arc of 2 units about the active button, from straight above it round to its left,
/// then an outer arc of 3.4 units between them for the weapons purgatory's cards bring aboard.
constexpr std::array<vec2, 7> kSlots = {{{7.35f, -1.5f},
                                         {6.35f, -1.77f},
                                         {5.62f, -2.5f},
                                         {5.35f, -3.5f},
                                         {6.47f, -0.22f},
                                         {4.95f, -1.1f},
                                         {4.07f, -2.62f}}};
constexpr vec2 kCycleBack{4.8f, -3.75f};
constexpr vec2 kCycleForward{7.6f, -3.75f};
// Midway between the two cycle buttons: (4.8 + 7.6) / 2 = 6.2.
constexpr vec2 kPicture{6.2f, -3.75f};
constexpr vec2 kAmmoOverPicture{6.2f, -2.8f};

// Mirrors about the vertical middle of the picture, where x is 0: the active button at (7.35,
// -3.5) moves to (-7.35, -3.5).
vec2 Place(vec2 p, bool mirror) {
    return mirror ? vec2(-p.x, p.y) : p;
}

/// A HUD point to canvas units from the bottom-left (the canvas is 1920x1080).
vec2 ToCanvas(vec2 hud) {
    // Moves the zero point from the picture's centre to its corner, then scales by 1080 / 10 =
    // 108. The centre (0, 0) becomes (960, 540), and kHealthPlace becomes about (63.6, 988.2).
    return (hud + vec2(HudFrame::kHalfWidth, HudFrame::kHalfHeight)) * kCanvasPerUnit;
}

// Anchored to the bottom-left corner of the parent, the point ToCanvas measures from, so the
// parent has to fill the canvas as the stretched "HUD" object does. The pivot decides which point
// of the rectangle lands on the place.
RectTransform& Rect(GameObject& obj, vec2 hudPlace, vec2 pivot, vec2 canvasSize) {
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = vec2(0.0f);
    rt.pivot = pivot;
    rt.anchoredPosition = ToCanvas(hudPlace);
    rt.sizeDelta = canvasSize;
    return rt;
}

// From here on the plain name Sprite finds this function, so the type has to be written
// platform::Sprite. The renderer is given the sprite's address, so the sprite must outlive it.
SpriteRenderer& Sprite(GameObject& obj, const platform::Sprite& sprite, int order,
                       vec4 color = vec4(1.0f)) {
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = &sprite;
    sr.color = color;
    sr.sortingLayerName = "UI";
    sr.sortingOrder = order;
    return sr;
}

/// A round HUD button on the layer "hud" at `place`: its ring, and a collider to press.
GameObject& RoundButton(Transform& parent, const char* name, vec2 place, float radius,
                        HudPicker& picker) {
    GameObject& obj = CreateGameObject(name, &parent);
    obj.SetLayer(LayerMask::NameToLayer("hud"));
    obj.transform().SetLocalPosition(vec3(place, 0.0f));
    auto& coll = obj.AddComponent<CircleCollider2D>();
    coll.SetRadius(radius);
    coll.SetIsTrigger(true);
    // Order 10 leaves 11 free for the picture, arrow or bars that callers put on top of the ring.
    picker.sprites.emplace_back(&Sprite(obj, hudart::ButtonRing(radius, hudart::kHudRing), 10));
    return obj;
}

// The text starts empty and is returned so that BuildPreset can hand it to the preset's
// HUD_Manager. With wrapping off, a long number runs past the 160-unit box instead of breaking
// into a second line.
Text& AmmoText(Transform& canvas, vec2 place, HudPicker& picker) {
    GameObject& obj = CreateGameObject("Ammo", &canvas);
    Rect(obj, place, vec2(0.5f), vec2(160.0f, 70.0f));
    auto& t = obj.AddComponent<Text>();
    t.fontSize = kAmmoFont;
    t.fontStyle = FontStyle::Bold;
    t.color = kAmmoColor;
    t.alignment = TextAnchor::MiddleCenter;
    t.wrap = false;
    picker.text.emplace_back(&t);
    return t;
}

/// The health bar: a dark track, the fill inside it and the neon frame over the fill, all
/// from the bar's left end and as long as the upgrade "health" makes them (the bar scaler,
/// with the fill and frame centred in the track).
void HealthBarUi(Transform& canvas, HudPicker& picker) {
    const StatsHolder* stats = StatsHolder::instance.get();
    const float w = stats ? stats->GetUpgradeStat("health", 2) : kHealthStockWidth;
    const auto part = [&](const char* name, float inset, vec2 size, vec4 colour) -> Image& {
        GameObject& obj = CreateGameObject(name, &canvas);
        Rect(obj, kHealthPlace + vec2(inset / kCanvasPerUnit, 0.0f), vec2(0.0f, 0.5f), size);
        auto& image = obj.AddComponent<Image>();
        image.color = colour;
        image.raycastTarget = false;
        picker.images.emplace_back(&image);
        return image;
    };
    Image& track = part("HealthTrack", 0.0f, vec2(w, 45.6f), vec4(0.05f, 0.02f, 0.1f, 0.8f));
    // Pivoted at its left end, so its scale empties it toward the left.
    Image& fill = part("HealthFill", 7.5f, vec2(w - 15.0f, 25.8f), kHealthFill);
    auto& bar = fill.gameObject().AddComponent<HealthBar>();
    // Over the fill, so a full bar still shows its frame.
    Image& frame = part("HealthFrame", 2.5f, vec2(w - 5.0f, 33.9f), kHealthFrame);
    frame.sprite = &hudart::Frame(vec2(w - 5.0f, 33.9f) / kCanvasPerUnit, 0.05f);

    auto& scaler = track.gameObject().AddComponent<BarScaler>();
    scaler.stat = "health";
    scaler.black = track.gameObject().GetComponent<RectTransform>();
    scaler.outline = frame.gameObject().GetComponent<RectTransform>();
    scaler.fill = fill.gameObject().GetComponent<RectTransform>();
    bar.bs = scaler;
}

Text& TallyLine(Transform& canvas, const char* name, vec2 place, vec4 colour, HudPicker& picker) {
    GameObject& obj = CreateGameObject(name, &canvas);
    Rect(obj, place, vec2(0.0f, 0.5f), vec2(360.0f, 44.0f));
    auto& t = obj.AddComponent<Text>();
    t.fontSize = kTallyFont;
    t.fontStyle = FontStyle::Bold;
    t.color = colour;
    t.alignment = TextAnchor::MiddleLeft;
    t.wrap = false;
    picker.text.emplace_back(&t);
    return t;
}

void ChapterTallyUi(GameObject& preset, Transform& canvas, HudPicker& picker) {
    auto& tally = preset.AddComponent<ChapterTally>();
    tally.waveText = TallyLine(canvas, "WaveTally", kTallyPlace, kTallyColor, picker);
    tally.soulsText =
        TallyLine(canvas, "SoulsTally", kTallyPlace - vec2(0.0f, kTallyLine), kSoulsColor, picker);
}

GameObject& BuildPreset(Transform& hudRoot, const Layout& layout, HudPicker& picker) {
    GameObject& preset = CreateGameObject(std::string("Hud ") + layout.name, &hudRoot);
    auto& hud = preset.AddComponent<HUD_Manager>();
    hud.innactiveSprite = &hudart::ButtonRing(kWeaponButtonRadius, hudart::kIdleRing);
    hud.activeSprite = &hudart::ButtonRing(kWeaponButtonRadius, hudart::kChosenRing);
    const bool m = layout.mirror;

    GameObject& uiObj = CreateGameObject("Canvas", &preset.transform());
    uiObj.AddComponent<Canvas>();
    GameObject& ui = CreateGameObject("HUD", &uiObj.transform());
    auto& uiRect = ui.AddComponent<RectTransform>();
    uiRect.StretchToParent();
    auto& hide = preset.AddComponent<HideHud>();
    hide.HUD = uiRect;
    hide.worldHud = preset.transform();

    GameObject& ret = CreateGameObject("ReturnSlot", &preset.transform());
    ret.transform().SetLocalPosition(
        vec3(Place(layout.cycleButtons ? kPicture : kActivePlace, m), 0.0f));
    hud.returnSlot = ret.transform();
    for (size_t i = 0; i < kSlots.size(); ++i) {
        GameObject& slot = CreateGameObject("Slot " + std::to_string(i), &preset.transform());
        slot.transform().SetLocalPosition(vec3(Place(kSlots[i], m), 0.0f));
        hud.weaponSlots.emplace_back(slot.transform());
    }

    if (layout.weaponButtons) {
        GameObject& active = RoundButton(preset.transform(), "ActiveWeapon", Place(kActivePlace, m),
                                         kActiveRadius, picker);
        active.AddComponent<ActiveWeapon>().h_m = hud;
        GameObject& pic = CreateGameObject("Picture", &active.transform());
        pic.transform().SetLocalScale(vec3(1.1f, 1.1f, 1.0f));
        auto& picSr = pic.AddComponent<SpriteRenderer>();
        picSr.sortingLayerName = "UI";
        picSr.sortingOrder = 11;
        picker.sprites.emplace_back(&picSr);
        hud.activeButtonGraphic = picSr;
        hud.ammoText = AmmoText(ui.transform(), Place(kAmmoOverActive, m), picker);
    }
    if (layout.cycleButtons) {
        for (bool forward : {false, true}) {
            GameObject& b = RoundButton(preset.transform(), forward ? "CycleForward" : "CycleBack",
                                        forward ? kCycleForward : kCycleBack, kSmallRadius, picker);
            b.AddComponent<CycleButton>().forward = forward;
            GameObject& arrow = CreateGameObject("Arrow", &b.transform());
            picker.sprites.emplace_back(
                &Sprite(arrow, hudart::Arrow(0.5f, forward), 11, hudart::kHudRing));
        }
        GameObject& picObj = CreateGameObject("WeaponPicture", &ui.transform());
        Rect(picObj, kPicture, vec2(0.5f), vec2(1.05f * kCanvasPerUnit));
        auto& pic = picObj.AddComponent<Image>();
        pic.raycastTarget = false;
        pic.color = vec4(1.0f);
        picker.images.emplace_back(&pic);
        auto& shuffle = preset.AddComponent<ShuffleHud>();
        shuffle.weaponImage = pic;
        hud.ammoText = AmmoText(ui.transform(), kAmmoOverPicture, picker);
    }
    if (layout.health) {
        HealthBarUi(ui.transform(), picker);
        ChapterTallyUi(preset, ui.transform(), picker);
    }
    return preset;
}

// The sprite is shaped at a hundredth of the canvas size, 4.6 by 1.1 for 460 by 110, so its
// rounded corners keep their proportions over the rectangle. Callers attach the action to the
// returned button's onClick.
Button& MenuButton(Transform& parent, const char* name, const char* label, float y) {
    GameObject& obj = CreateGameObject(name, &parent);
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = vec2(0.5f);
    rt.anchoredPosition = vec2(0.0f, y);
    rt.sizeDelta = vec2(460.0f, 110.0f);
    auto& img = obj.AddComponent<Image>();
    img.sprite = &SpriteFactory::RoundedRect(vec2(4.6f, 1.1f), 0.3f);
    img.color = vec4(0.12f, 0.35f, 0.5f, 0.95f);
    auto& button = obj.AddComponent<Button>();
    GameObject& textObj = CreateGameObject("Label", &obj.transform());
    textObj.AddComponent<RectTransform>().StretchToParent();
    auto& t = textObj.AddComponent<Text>();
    t.text = label;
    t.fontSize = 50;
    t.fontStyle = FontStyle::Bold;
    t.color = vec4(0.95f, 0.97f, 1.0f, 1.0f);
    return button;
}

GameObject& BuildPauseMenu(Scene& scene, PauseButton& pause) {
    GameObject& menu = scene.CreateObject("PauseMenu");
    menu.AddComponent<Canvas>().sortingOrder = 100;
    GameObject& dim = CreateGameObject("Dim", &menu.transform());
    dim.AddComponent<RectTransform>().StretchToParent();
    // Catches every press while paused, so nothing under the menu sees it.
    dim.AddComponent<Image>().color = vec4(0.0f, 0.0f, 0.03f, 0.72f);

    GameObject& title = CreateGameObject("Title", &menu.transform());
    auto& titleRect = title.AddComponent<RectTransform>();
    titleRect.anchorMin = titleRect.anchorMax = vec2(0.5f);
    titleRect.anchoredPosition = vec2(0.0f, 210.0f);
    titleRect.sizeDelta = vec2(900.0f, 160.0f);
    auto& titleText = title.AddComponent<Text>();
    titleText.text = "PAUSED";
    titleText.fontSize = 110;
    titleText.fontStyle = FontStyle::Bold;
    titleText.color = vec4(1.0f, 0.4f, 0.85f, 1.0f);

    Ref<PauseButton> p = pause;
    MenuButton(menu.transform(), "Resume", "RESUME", 20.0f).onClick.AddListener([p] {
        if (p) p->Unpause();
    });
    Button& settingsButton = MenuButton(menu.transform(), "Settings", "SETTINGS", -130.0f);
    auto& open = settingsButton.gameObject().AddComponent<OpenSettings>();
    open.settings = BuildSettingsScreen(scene, 110);
    Ref<OpenSettings> o = open;
    settingsButton.onClick.AddListener([o] {
        if (o) o->OpenMenu();
    });
    Button& back = MenuButton(menu.transform(), "MainMenu", "MAIN MENU", -280.0f);
    auto& ret = back.gameObject().AddComponent<ReurnScript>();
    // The scene the program opens while it has no main menu.
    ret.fallbackScene = "LoadingScreen";
    Ref<ReurnScript> r = ret;
    back.onClick.AddListener([r] {
        if (r) r->Return();
    });
    menu.SetActive(false);
    return menu;
}

}  // namespace

GameHudParts BuildGameHud(Scene& scene, Camera& camera) {
    // HUD colliders are only for pressing: nothing in the game bumps into them.
    const int hudLayer = LayerMask::NameToLayer("hud");
    for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
        Physics2D::IgnoreLayerCollision(hudLayer, layer);

    scene.CreateObject("WeaponButtons").AddComponent<WeaponButtons>();
    GameObject& root = scene.CreateObject("HUD", &camera.transform());
    root.AddComponent<HudFrame>();
    auto& picker = root.AddComponent<HudPicker>();
    for (const Layout& layout : kLayouts) {
        GameObject& preset = BuildPreset(root.transform(), layout, picker);
        preset.SetActive(false);
        picker.hudPresets.emplace_back(preset);
    }

    GameObject& pauseObj =
        RoundButton(root.transform(), "PauseButton", kPausePlace, kPauseRadius, picker);
    auto& pause = pauseObj.AddComponent<PauseButton>();
    pauseObj.AddComponent<HudPart>();
    GameObject& bars = CreateGameObject("Bars", &pauseObj.transform());
    picker.sprites.emplace_back(&Sprite(bars, hudart::PauseBars(0.34f), 11, hudart::kHudRing));
    GameObject& menu = BuildPauseMenu(scene, pause);
    pause.pauseMenu = menu;

    auto& input = scene.CreateObject("InputManager").AddComponent<InputManager>();
    return {picker, pause, menu, input};
}

}  // namespace soul
