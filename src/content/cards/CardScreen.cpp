#include "content/cards/CardScreen.h"

#include <memory>
#include <string>

#include "content/UiLayout.h"
#include "content/enemies/AnimatorRestarter.h"
#include "content/shop/ShopArt.h"
#include "content/waves/WavePlan.h"
#include "economy/ArcadeUpgrade.h"
#include "economy/ColourChanger.h"
#include "economy/CurseIcons.h"
#include "economy/PerkManager.h"
#include "menus/ArcadePause.h"
#include "menus/ArcadeTextFixer.h"
#include "menus/ArcadeUnpause.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/WaveText.h"
#include "state/DesignerTables.h"

namespace soul {
namespace {

using namespace platform;

/// Over the HUD and the score bar, under the death card and the pause menu.
constexpr int kCanvasOrder = 30;
constexpr vec2 kCardSize{440.0f, 600.0f};
constexpr float kCardGap = 70.0f;
constexpr const char* kTakenTrigger = "taken";
/// Real seconds from a card taken to play resuming: the hand flies off first.
constexpr float kTakeSeconds = 0.45f;
constexpr vec2 kIconSize{72.0f, 72.0f};
constexpr float kIconGap = 8.0f;
constexpr vec4 kDimmer{0.01f, 0.0f, 0.04f, 0.72f};
constexpr vec4 kPlain{0.88f, 0.88f, 0.98f, 1.0f};
/// The choir that greets each hand.
constexpr const char* kAngelsClip = "angels";

std::shared_ptr<const AnimatorController> ScreenController(int cards) {
    auto idle = std::make_shared<AnimationClip>("cards idle", 1.0f, true);
    auto in = std::make_shared<AnimationClip>("cards in", 0.35f, false);
    auto out = std::make_shared<AnimationClip>("cards out", kTakeSeconds, false);
    for (int i = 0; i < cards; ++i) {
        const std::string card = "Cards/Card " + std::to_string(i);
        const float delay = 0.06f * static_cast<float>(i);
        in->Curve(card, AnimatedProperty::ScaleY,
                  AnimationCurve({{0, 0, 0, 0}, {delay + 0.22f, 1.08f, 0, 0}, {0.35f, 1, 0, 0}}));
        out->Curve(card, AnimatedProperty::ScaleX,
                   AnimationCurve({{0, 1, 0, 0}, {0.12f, 1.1f, 0, 0}, {kTakeSeconds, 0, 0, 0}}));
        out->Curve(card, AnimatedProperty::ScaleY,
                   AnimationCurve({{0, 1, 0, 0}, {0.12f, 1.1f, 0, 0}, {kTakeSeconds, 0, 0, 0}}));
    }
    in->Event(0.0f, "PlayAngels");
    out->Event(kTakeSeconds, "Unpause");
    AnimatorControllerBuilder b;
    b.Trigger(kTakenTrigger);
    b.State("In", in);
    b.State("Idle", idle);
    b.State("Out", out);
    b.DefaultState("In");
    b.Transition("In", "Idle").AtExitTime(1.0f);
    b.AnyState("Out").WhenTrigger(kTakenTrigger);
    return b.Build();
}

/// An icon of the curse bar: it pulses while its curse keeps acting and flashes on a strike.
std::shared_ptr<const AnimatorController> IconController() {
    static const std::shared_ptr<const AnimatorController> made = [] {
        auto rest = std::make_shared<AnimationClip>("icon rest", 1.0f, true);
        auto flash = std::make_shared<AnimationClip>("icon flash", 0.5f, false);
        auto pulse = std::make_shared<AnimationClip>("icon pulse", 0.8f, false);
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            flash->Curve("", axis,
                         AnimationCurve({{0, 1, 0, 0}, {0.1f, 1.6f, 0, 0}, {0.5f, 1, 0, 0}}));
            pulse->Curve("", axis,
                         AnimationCurve({{0, 1, 0, 0}, {0.4f, 1.15f, 0, 0}, {0.8f, 1, 0, 0}}));
        }
        AnimatorControllerBuilder b;
        for (const char* t : {"good", "bad", "goodIdle", "badIdle"}) b.Trigger(t);
        b.State("Rest", rest);
        b.State("Flash", flash);
        b.State("Pulse", pulse);
        b.DefaultState("Rest");
        b.AnyState("Flash").WhenTrigger("good");
        b.AnyState("Flash").WhenTrigger("bad");
        // Idle curses act every frame: one pulse at a time, from rest.
        b.Transition("Rest", "Pulse").WhenTrigger("goodIdle");
        b.Transition("Rest", "Pulse").WhenTrigger("badIdle");
        b.Transition("Flash", "Rest").AtExitTime(1.0f);
        b.Transition("Pulse", "Rest").AtExitTime(1.0f);
        return b.Build();
    }();
    return made;
}

Text& Label(Scene& s, Transform& parent, const char* name, vec2 position, vec2 size, int fontSize,
            bool bold) {
    GameObject& obj = s.CreateObject(name, &parent);
    PlaceRect(obj, position, size);
    return AddText(obj, "", fontSize, kPlain, bold);
}

ArcadeUpgrade& Card(Scene& s, Transform& row, int index, float x, UpgradePicker& picker,
                    ColourChanger& paint, Animator& screenAnim) {
    GameObject& obj = s.CreateObject("Card " + std::to_string(index), &row);
    PlaceRect(obj, vec2(x, 0.0f), kCardSize);
    auto& back = obj.AddComponent<Image>();
    back.sprite = &SpriteFactory::RoundedRect(vec2(4.4f, 6.0f), 0.3f);
    back.color = vec4(0.05f, 0.03f, 0.1f, 0.94f);
    GameObject& frameObj = s.CreateObject("Frame", &obj.transform());
    frameObj.AddComponent<RectTransform>().StretchToParent();
    auto& frame = frameObj.AddComponent<Image>();
    frame.sprite = &shopart::Frame(kCardSize);
    frame.raycastTarget = false;
    paint.images.emplace_back(frame);

    GameObject& picObj = s.CreateObject("Picture", &obj.transform());
    PlaceRect(picObj, vec2(0.0f, 140.0f), vec2(220.0f, 220.0f));
    auto& pic = picObj.AddComponent<Image>();
    pic.raycastTarget = false;
    paint.images.emplace_back(pic);

    Text& title =
        Label(s, obj.transform(), "Title", vec2(0.0f, -20.0f), vec2(400.0f, 70.0f), 44, true);
    Text& text = Label(s, obj.transform(), "Description", vec2(0.0f, -170.0f), vec2(390.0f, 220.0f),
                       27, false);
    text.alignment = TextAnchor::UpperCenter;
    paint.upgradeNames.emplace_back(title);
    paint.upgradeDescriptions.emplace_back(text);
    for (Text* t : {&title, &text}) {
        auto& fixer = t->gameObject().AddComponent<ArcadeTextFixer>();
        fixer.text = t;
        picker.textFixers.emplace_back(fixer);
    }

    auto& card = obj.AddComponent<ArcadeUpgrade>();
    card.upgradeImage = pic;
    card.upgradeName = title;
    card.nextText = text;
    card.menuAnim = screenAnim;
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = &back;
    Ref<ArcadeUpgrade> ref(card);
    button.onClick.AddListener([ref] {
        if (ArcadeUpgrade* c = ref.get()) c->Upgrade(kTakenTrigger);
    });
    return card;
}

GameObject& BuildCardScreen(Scene& s, const UpgradePicker::Table& table) {
    GameObject& canvasObj = s.CreateObject("CardCanvas");
    canvasObj.AddComponent<Canvas>().sortingOrder = kCanvasOrder;
    GameObject& screen = s.CreateObject("CardScreen", &canvasObj.transform());
    screen.SetActive(false);
    screen.AddComponent<RectTransform>().StretchToParent();
    auto& dim = screen.AddComponent<Image>();
    dim.sprite = &SpriteFactory::White();
    dim.color = kDimmer;
    // The fight behind takes no touches while the cards are up.
    dim.raycastTarget = true;

    auto& anim = screen.AddComponent<Animator>();
    anim.updateMode = AnimatorUpdateMode::UnscaledTime;
    anim.SetController(ScreenController(table.cards));
    screen.AddComponent<ArcadeUnpause>();

    Transform& r = screen.transform();
    auto& paint = screen.AddComponent<ColourChanger>();
    paint.heading = &Label(s, r, "Heading", vec2(0.0f, 420.0f), vec2(1600.0f, 110.0f), 86, true);
    Text& caption =
        Label(s, r, "WaveCaption", vec2(-130.0f, 335.0f), vec2(240.0f, 60.0f), 40, false);
    caption.text = "WAVE";
    caption.alignment = TextAnchor::MiddleRight;
    GameObject& waveObj = s.CreateObject("Wave", &r);
    PlaceRect(waveObj, vec2(130.0f, 335.0f), vec2(240.0f, 60.0f));
    auto& wave = waveObj.AddComponent<WaveText>();
    wave.waveText = &AddText(waveObj, "", 40, kPlain, true);
    wave.waveText->alignment = TextAnchor::MiddleLeft;

    auto& picker = screen.AddComponent<UpgradePicker>();
    picker.waveTypes = table.waveTypes;
    picker.colours = paint;
    GameObject& row = s.CreateObject("Cards", &r);
    PlaceRect(row, vec2(0.0f, -60.0f), vec2(1800.0f, kCardSize.y));
    const float step = kCardSize.x + kCardGap;
    float x = -step * (static_cast<float>(table.cards) - 1.0f) / 2.0f;
    auto& restart = screen.AddComponent<AnimatorRestarter>();
    restart.anim = anim;
    for (int i = 0; i < table.cards; ++i, x += step) {
        ArcadeUpgrade& card = Card(s, row.transform(), i, x, picker, paint, anim);
        picker.upgradeButtons.emplace_back(card);
        // Each showing deals a fresh hand that flies in from its rest look.
        restart.KeepRestLook(card.transform());
    }
    return screen;
}

void BuildCurseBar(Scene& s, Transform& hudCanvas, int slots) {
    GameObject& bar = s.CreateObject("CurseIcons", &hudCanvas);
    // Under the score bar, from the left.
    PlaceRect(bar, vec2(0.0f, 1.0f), vec2(0.0f, 1.0f), vec2(40.0f, -150.0f),
              vec2((kIconSize.x + kIconGap) * static_cast<float>(slots), kIconSize.y));
    auto& icons = bar.AddComponent<CurseIcons>();
    for (int i = 0; i < slots; ++i) {
        GameObject& obj = s.CreateObject("Curse " + std::to_string(i), &bar.transform());
        PlaceRect(obj, vec2(0.0f, 0.5f), vec2(0.0f, 0.5f),
                  vec2((kIconSize.x + kIconGap) * static_cast<float>(i), 0.0f), kIconSize);
        auto& ring = obj.AddComponent<Image>();
        ring.sprite = &SpriteFactory::Ring(0.5f, 0.06f);
        ring.color = vec4(1.0f, 0.25f, 0.55f, 0.9f);
        ring.raycastTarget = false;
        GameObject& picObj = s.CreateObject("Icon", &obj.transform());
        PlaceRect(picObj, vec2(0.0f), kIconSize * 0.72f);
        auto& pic = picObj.AddComponent<Image>();
        pic.raycastTarget = false;
        auto& anim = obj.AddComponent<Animator>();
        anim.updateMode = AnimatorUpdateMode::UnscaledTime;
        anim.SetController(IconController());
        icons.slots.push_back({false, "", &pic, &anim});
        obj.SetActive(false);
    }
}

}  // namespace

const UpgradePicker::Table& ShippedCardTable() {
    static const UpgradePicker::Table table = [] {
        const DesignerTables& tables = DesignerTables::Shipped();
        UpgradePicker::Needs needs;
        needs.pauses = WavePlan::Shipped("ArcadeMode").maxLength;
        // A run starts with the standard gun only.
        for (const StatsHolder::weaponReference& w : tables.weapons)
            if (w.name != "standard") ++needs.weaponsToOffer;
        for (const StatsHolder::upgradeReference& u : tables.upgrades)
            needs.upgradeLevels += u.length - u.level;
        for (const PerkManager::Perk& p : PerkManager::ShippedPerks()) {
            if (!p.available) continue;
            ++needs.curses;
            needs.curseTakenAgain = needs.curseTakenAgain || p.allowMultiple;
        }
        return UpgradePicker::LoadTable(
            Application::assetsPath + "/data/" + UpgradePicker::kTableFile, needs);
    }();
    return table;
}

void AddPurgatoryCards(Scene& scene, Transform& hudCanvas) {
    const UpgradePicker::Table& table = ShippedCardTable();
    GameObject& pauseObj = scene.CreateObject("ArcadePause");
    auto& pause = pauseObj.AddComponent<ArcadePause>();
    pause.pauseScreen = &BuildCardScreen(scene, table);
    auto& angels = pauseObj.AddComponent<AudioSource>();
    angels.clip = AudioClipLibrary::shared().Find(kAngelsClip);
    angels.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    pause.angels = angels;
    BuildCurseBar(scene, hudCanvas, table.curseIconSlots);
}

}  // namespace soul
