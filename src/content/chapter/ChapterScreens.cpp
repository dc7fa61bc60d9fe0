#include "content/chapter/ChapterScreens.h"

#include <functional>
#include <map>
#include <vector>

#include "content/UiLayout.h"
#include "content/chapter/FadeWithCurtain.h"
#include "content/chapter/PurgatoryEndScreen.h"
#include "content/chapter/ScreenFade.h"
#include "content/shop/ShopScene.h"
#include "economy/PurificationManager.h"
#include "menus/LeaderBoardButton.h"
#include "menus/ScoreInput.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Core.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/ChapterStartup.h"
#include "run/DeathManager.h"
#include "state/StatsHolder.h"

namespace soul {
namespace {

using namespace platform;

// Red, green, blue and alpha from 0 to 1. The two backdrops, kDim and kPanel, stay slightly
// transparent so the arena shows faintly behind them.
constexpr vec4 kNeon{0.3f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kPink{1.0f, 0.3f, 0.75f, 1.0f};
constexpr vec4 kBlood{1.0f, 0.18f, 0.3f, 1.0f};
constexpr vec4 kGold{1.0f, 0.84f, 0.35f, 1.0f};
constexpr vec4 kPlain{0.88f, 0.88f, 0.98f, 1.0f};
constexpr vec4 kDim{0.0f, 0.0f, 0.03f, 0.86f};
constexpr vec4 kPanel{0.05f, 0.02f, 0.12f, 0.96f};
/// Above the HUD, below the pause menu and the leaderboard.
constexpr int kCanvasOrder = 50;
// In canvas units. The rounded sprites in this code are made at a hundredth of their rect, here
// 4.8 by 1.1, so the corners are not stretched; change both together.
constexpr vec2 kButtonSize{480.0f, 110.0f};
constexpr float kButtonGap = 60.0f;
constexpr const char* kMainMenu = "MainMenu";
/// From the score screen's first frame to the start of its count, in real seconds.
constexpr float kScoreShowSeconds = 0.6f;

// The object is switched off before the caller adds any component to it, so nothing put on it is
// ever seen before a manager shows it.
GameObject& Hidden(Scene& scene, Transform& parent, const char* name) {
    GameObject& obj = scene.CreateObject(name, &parent);
    obj.SetActive(false);
    return obj;
}

Text& Label(Scene& scene, Transform& parent, const char* name, const std::string& str,
            vec2 position, vec2 size, int fontSize, vec4 color, bool bold = false) {
    GameObject& obj = scene.CreateObject(name, &parent);
    PlaceRect(obj, position, size);
    return AddText(obj, str, fontSize, color, bold);
}

// The label doubles as the object's name. An empty action adds no listener, which leaves the
// caller free to attach its own to the returned button.
Button& MakeButton(Scene& scene, Transform& parent, const std::string& label, vec2 position,
                   vec4 color, std::function<void()> action) {
    GameObject& obj = scene.CreateObject(label, &parent);
    PlaceRect(obj, position, kButtonSize);
    auto& frame = obj.AddComponent<Image>();
    frame.sprite = &SpriteFactory::RoundedRect(vec2(4.8f, 1.1f), 0.18f);
    // The frame is the label's colour at 35 percent brightness, so the text stands out on it:
    // kNeon (0.3, 0.95, 1) gives about (0.105, 0.33, 0.35). The colour's own alpha is dropped for
    // 0.9.
    frame.color = vec4(vec3(color) * 0.35f, 0.9f);
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = &frame;
    if (action) button.onClick.AddListener(std::move(action));
    Text& text =
        Label(scene, obj.transform(), "Label", label, vec2(0.0f), kButtonSize, 48, color, true);
    // Replaces the fixed rect set by Label, so the caption follows the button if its size is
    // changed later.
    text.GetComponent<RectTransform>()->StretchToParent();
    return button;
}

struct ButtonSpec {
    std::string label;
    vec4 color;
    std::function<void()> action;  // may be empty: the caller wires the button itself
};

/// A centred row of buttons under `parent`, in the order of `specs`.
std::vector<Button*> ButtonRow(Scene& scene, Transform& parent,
                               const std::vector<ButtonSpec>& specs, float y) {
    const float step = kButtonSize.x + kButtonGap;
    // Centre of the leftmost button. The step is 540, so two buttons sit at -270 and 270, and
    // three at -540, 0 and 540. Three take 1560 units, just inside the 1600 wide row of an end
    // card; a fourth would stick out.
    float x = -step * (static_cast<float>(specs.size()) - 1.0f) / 2.0f;
    std::vector<Button*> made;
    for (const ButtonSpec& b : specs) {
        made.push_back(&MakeButton(scene, parent, b.label, vec2(x, y), b.color, b.action));
        x += step;
    }
    return made;
}

/// The workshop saves on the way out; after a purification it continues through the loading
/// screen into the next chapter, after a death into `returnScene` again.
void ToShop(const std::string& returnScene) {
    if (StatsHolder* stats = StatsHolder::instance.get()) {
        stats->shopReturnScene = returnScene;
        stats->Save();
    }
    SceneManager::LoadScene(kShopScene);
}

void ToShopAfterPurification() {
    ToShop("");
}

// Neither the chapter counter nor the loading screen knows a scene opened by an override or
// the endless run: the shop is told the scene to play again.
void ToShopAfterDeath() {
    ToShop(SceneManager::GetActiveScene().name());
}

/// Saves the run and goes back to the cabinets; only offered once the menu scene exists.
void ToMainMenu() {
    if (StatsHolder* stats = StatsHolder::instance.get()) stats->Save();
    SceneManager::LoadScene(kMainMenu);
}

// The image starts fully black, so a scene opens dark until the controller lightens it. The
// ScreenFade is the link between the animation and the image. Unscaled time lets the curtain move
// even while game time is slowed or stopped.
Animator& BuildFader(Scene& scene, Transform& canvas) {
    GameObject& obj = scene.CreateObject("BlackScreen", &canvas);
    obj.AddComponent<RectTransform>().StretchToParent(-4.0f);
    auto& image = obj.AddComponent<Image>();
    image.color = vec4(0.0f, 0.0f, 0.0f, 1.0f);
    image.raycastTarget = false;  // a dark screen never eats the cards' presses
    obj.AddComponent<ScreenFade>().graphic = &image;
    auto& anim = obj.AddComponent<Animator>();
    anim.updateMode = AnimatorUpdateMode::UnscaledTime;
    anim.SetController(ScreenFade::Controller());
    return anim;
}

// Returns the hidden overlay and hands its GOT IT button back through close, which is set on every
// path. The dimmed root covers the whole canvas, and the panel with the text sits on it as a
// child, so switching the root on or off handles everything at once.
GameObject& BuildTutorial(Scene& scene, Transform& canvas, ChapterStartup& startup,
                          Button*& close) {
    GameObject& root = Hidden(scene, canvas, "Tutorial");
    root.AddComponent<RectTransform>().StretchToParent();
    root.AddComponent<Image>().color = kDim;  // takes every press: nothing behind reacts

    GameObject& panel = scene.CreateObject("Panel", &root.transform());
    PlaceRect(panel, vec2(0.0f), vec2(1300.0f, 820.0f));
    auto& back = panel.AddComponent<Image>();
    back.sprite = &SpriteFactory::RoundedRect(vec2(13.0f, 8.2f), 0.3f);
    back.color = kPanel;

    Transform& p = panel.transform();
    Label(scene, p, "Title", "HOW TO FLY", vec2(0, 320), vec2(1200, 110), 88, kNeon, true);
    const char* lines[] = {
        "TAP anywhere in the arena, or CLICK with the mouse:",
        "your ship turns to face the spot and dashes toward it.",
        "Every tap is a new dash: change course whenever you like.",
        "Your gun fires on its own. Keep moving, keep it on them.",
        "The fallen leave souls behind. Fly close to collect them.",
        "Grabbed? Tap fast, away from the grip, to tear free.",
    };
    // Six lines, 78 apart, run from 190 down to -200. The last one ends at -235 and the button's
    // top edge is at -270, so a seventh line would run into the button.
    float y = 190.0f;
    for (const char* line : lines) {
        // As wide as the panel allows: a wrapped line would crowd the next one.
        Label(scene, p, "Line", line, vec2(0, y), vec2(1260, 70), 40, kPlain);
        y -= 78.0f;
    }
    Ref<ChapterStartup> self(startup);
    Ref<GameObject> overlay(root);
    // The overlay is hidden before the startup is told, so CloseTutorial runs with the tutorial
    // already off the screen.
    close = &MakeButton(scene, p, "GOT IT", vec2(0, -325), kPink, [self, overlay] {
        if (GameObject* o = overlay.get()) o->SetActive(false);
        if (ChapterStartup* s = self.get()) s->CloseTutorial();
    });
    return root;
}

/// The banner, the souls tally and the buttons of one end screen, each hidden.
struct EndCard {
    // All four are references to parts of the scene, so the card owns nothing and is only a way to
    // pass them to a manager. soulsText is the Text component on souls.
    GameObject& banner;
    GameObject& souls;
    Text& soulsText;
    GameObject& buttons;
};

// Banner, tally and button row are separate siblings on the canvas rather than children of one
// root, so a manager can reveal them one after another. The prefix keeps the names of the two
// cards apart, as in DeathBanner and PurifiedBanner. The tally's text is left empty here for the
// manager to fill.
EndCard BuildEndCard(Scene& scene, Transform& canvas, const char* prefix, const std::string& title,
                     vec4 color, const std::vector<ButtonSpec>& buttons) {
    const std::string name(prefix);
    GameObject& banner = Hidden(scene, canvas, (name + "Banner").c_str());
    PlaceRect(banner, vec2(0, 170), vec2(1600, 200));
    auto& t = banner.AddComponent<Text>();
    t.text = title;
    t.fontSize = 150;
    t.fontStyle = FontStyle::Bold;
    t.color = color;
    GameObject& souls = Hidden(scene, canvas, (name + "Souls").c_str());
    PlaceRect(souls, vec2(0, 0), vec2(1400, 90));
    auto& st = souls.AddComponent<Text>();
    st.fontSize = 60;
    st.color = kGold;
    GameObject& row = Hidden(scene, canvas, (name + "Buttons").c_str());
    PlaceRect(row, vec2(0, -200), vec2(1600, 140));
    // Height 0 is relative to the row, which itself sits at -200 on the canvas.
    ButtonRow(scene, row.transform(), buttons, 0.0f);
    return {banner, souls, st, row};
}

/// The score screen's animation: the title drops in and the count starts ("StartScoring");
/// "highscore" pops the new-best banner, bounces the best score and keeps the banner pulsing.
std::shared_ptr<const AnimatorController> ScoreScreenController() {
    // Built on the first call and shared afterwards. The controller holds only the description of
    // the animation, and being const it cannot be altered by one screen for another.
    static const std::shared_ptr<const AnimatorController> made = [] {
        auto show = std::make_shared<AnimationClip>("score show", kScoreShowSeconds, false);
        // Each key begins with its time and value. The title shrinks from 1.6 to 0.95 and settles
        // at 1 after half a second, so it is at rest when the event at 0.6 starts the count.
        show->Curve("Title", AnimatedProperty::ScaleX,
                    AnimationCurve({{0, 1.6f, 0, 0}, {0.35f, 0.95f, 0, 0}, {0.5f, 1, 0, 0}}));
        show->Curve("Title", AnimatedProperty::ScaleY,
                    AnimationCurve({{0, 1.6f, 0, 0}, {0.35f, 0.95f, 0, 0}, {0.5f, 1, 0, 0}}));
        show->FloatCurve("Title", "alpha", AnimationCurve({{0, 0, 0, 0}, {0.3f, 1, 0, 0}}));
        show->Event(kScoreShowSeconds, "StartScoring");
        // Has no curves: the state exists to hold the screen still while the score is counted.
        auto idle = std::make_shared<AnimationClip>("score idle", 1.0f, true);

        auto pop = std::make_shared<AnimationClip>("new best", 0.9f, false);
        // The banner is created inactive, so the clip has to switch it on before its scale and
        // tilt can be seen.
        pop->ActiveKeys("NewBest", {{0.0f, true}});
        pop->Curve("NewBest", AnimatedProperty::ScaleX,
                   AnimationCurve({{0, 0, 0, 0}, {0.25f, 1.35f, 0, 0}, {0.45f, 1, 0, 0}}));
        pop->Curve("NewBest", AnimatedProperty::ScaleY,
                   AnimationCurve({{0, 0, 0, 0}, {0.25f, 1.35f, 0, 0}, {0.45f, 1, 0, 0}}));
        pop->Curve(
            "NewBest", AnimatedProperty::RotationZ,
            AnimationCurve({{0, -12, 0, 0}, {0.25f, 5, 0, 0}, {0.4f, -3, 0, 0}, {0.55f, 0, 0, 0}}));
        // Both axes get the same keys, which keeps the number's proportions while it swells to
        // 1.8, dips to 0.9 and returns to 1.
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            pop->Curve(
                "Best", axis,
                AnimationCurve(
                    {{0, 1, 0, 0}, {0.2f, 1.8f, 0, 0}, {0.45f, 0.9f, 0, 0}, {0.6f, 1, 0, 0}}));
        }
        auto glow = std::make_shared<AnimationClip>("new best glow", 0.8f, true);
        glow->ActiveKeys("NewBest", {{0.0f, true}});
        // First and last key are equal, so the loop has no jump. It starts at scale 1, exactly
        // where the pop clip leaves the banner.
        for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY}) {
            glow->Curve("NewBest", axis,
                        AnimationCurve({{0, 1, 0, 0}, {0.4f, 1.1f, 0, 0}, {0.8f, 1, 0, 0}}));
        }
        glow->FloatCurve("NewBest", "alpha",
                         AnimationCurve({{0, 1, 0, 0}, {0.4f, 0.65f, 0, 0}, {0.8f, 1, 0, 0}}));

        AnimatorControllerBuilder b;
        b.Trigger("highscore");
        b.State("Show", show);
        b.State("Counting", idle);
        b.State("NewBest", pop);
        b.State("Glow", glow);
        b.DefaultState("Show");
        b.Transition("Show", "Counting").AtExitTime(1.0f);
        // Taken from any state, so a new best is shown even if the trigger comes before Counting
        // is reached.
        b.AnyState("NewBest").WhenTrigger("highscore");
        // Glow has no timed way out, so the banner keeps pulsing for as long as the screen stays
        // up.
        b.Transition("NewBest", "Glow").AtExitTime(1.0f);
        return b.Build();
    }();
    return made;
}

/// The purgatory run's end: the run's score counted up, the device's best, a banner when the
/// run beat it, and the ways on once the count is done.
GameObject& BuildRunOver(Scene& scene, Transform& canvas, DeathManager& death) {
    GameObject& root = Hidden(scene, canvas, "ArcadeScreen");
    root.AddComponent<RectTransform>().StretchToParent();
    Transform& r = root.transform();
    // The names Title, Best and NewBest are the paths used by the clips of ScoreScreenController,
    // looked up below the root that carries the Animator. Renaming or reparenting one of them cuts
    // it off from its curves.
    Text& title =
        Label(scene, r, "Title", "RUN OVER", vec2(0, 330), vec2(1600, 180), 130, kBlood, true);
    // The clips animate a float called alpha, and the ScreenFade next to it applies that to the
    // text. NewBest needs one for the same reason.
    title.gameObject().AddComponent<ScreenFade>().graphic = &title;
    Label(scene, r, "ScoreCaption", "SCORE", vec2(0, 205), vec2(600, 60), 44, kPink, true);
    Text& total = Label(scene, r, "Score", "0", vec2(0, 100), vec2(1200, 170), 150, kNeon, true);
    Label(scene, r, "BestCaption", "HIGH SCORE", vec2(0, -20), vec2(600, 56), 40, kPlain, true);
    Text& best = Label(scene, r, "Best", "", vec2(0, -95), vec2(800, 100), 80, kGold, true);
    GameObject& newBest = Hidden(scene, r, "NewBest");
    PlaceRect(newBest, vec2(0, -205), vec2(1200, 90));
    newBest.AddComponent<ScreenFade>().graphic =
        &AddText(newBest, "NEW HIGH SCORE!", 72, kGold, true);

    // Hidden on its own inside the hidden root, so showing the screen does not show the buttons.
    // ScoreInput receives the row as afterScoring.
    GameObject& row = Hidden(scene, r, "ScoreButtons");
    PlaceRect(row, vec2(0, -360), vec2(1800, 140));
    Ref<DeathManager> dm(death);
    std::vector<ButtonSpec> ways = {{"PLAY AGAIN", kNeon,
                                     [dm] {
                                         if (DeathManager* d = dm.get()) d->resetScene();
                                     }},
                                    {"LEADERBOARD", kGold, nullptr}};
    // The optional entry goes last, so LEADERBOARD keeps index 1 whether or not the menu exists.
    // The code below relies on that index.
    if (Engine::Get().IsSceneRegistered(kMainMenu))
        ways.push_back({"MAIN MENU", kPlain, ToMainMenu});
    const std::vector<Button*> buttons = ButtonRow(scene, row.transform(), ways, 0.0f);
    // The leaderboard component sits on the button's own object, which does not exist until the
    // row is built. That is why its spec has no action and the listener is added here.
    auto& board = buttons[1]->gameObject().AddComponent<LeaderBoardButton>();
    Ref<LeaderBoardButton> boardRef(board);
    buttons[1]->onClick.AddListener([boardRef] {
        if (LeaderBoardButton* b = boardRef.get()) b->ShowBoard();
    });

    auto& score = root.AddComponent<ScoreInput>();
    score.totalScore = &total;
    score.highScore = &best;
    score.afterScoring = &row;
    auto& anim = root.AddComponent<Animator>();
    anim.updateMode = AnimatorUpdateMode::UnscaledTime;
    anim.SetController(ScoreScreenController());
    score.anim = &anim;
    return root;
}

}  // namespace

// Returns references to statics, which stay valid for the whole run of the program. An unknown
// name stops a build with asserts; without them it yields a card with two empty strings.
const ChapterTitle& ChapterTitleFor(const std::string& scene) {
    static const std::map<std::string, ChapterTitle> titles = {
        {"Section1", {"I. INSERT SOUL", "The cabinet hums awake. Something inside is hungry."}},
        {"Section2",
         {"II. THE WEB OF WIRES", "Every signal down here is caught by something patient."}},
        {"Section3", {"III. THE ENGINE ROOM", "Steel remembers every soul it ever burned."}},
        {"Section4", {"IV. HEARTBEAT", "Deeper in, the walls have started to pulse."}},
        {"Section5", {"V. THE STRINGS", "Someone has been moving you all along."}},
        {"Endless", {"ENDLESS", "No last wave. No way out. Only how long you last."}},
        {"ArcadeMode", {"PURGATORY", "Every run begins again."}},
    };
    static const ChapterTitle none{"", ""};
    auto it = titles.find(scene);
    assert(it != titles.end() && "every game scene has a title card");
    return it == titles.end() ? none : it->second;
}

ChapterScreens BuildChapterScreens(Scene& scene, const std::string& sceneName) {
    GameObject& canvasObj = scene.CreateObject("ChapterCanvas");
    canvasObj.AddComponent<Canvas>().sortingOrder = kCanvasOrder;
    Transform& canvas = canvasObj.transform();

    auto& startup = scene.CreateObject("ChapterStartup").AddComponent<ChapterStartup>();
    auto& death = scene.CreateObject("DeathManager").AddComponent<DeathManager>();
    auto& purification =
        scene.CreateObject("PurificationManager").AddComponent<PurificationManager>();

    // The curtain first: every card draws over it.
    Animator& fader = BuildFader(scene, canvas);
    startup.blackScreen = &fader;
    death.deathScreen = &fader;
    purification.deathScreen = &fader;

    const ChapterTitle& card = ChapterTitleFor(sceneName);
    GameObject& title = Hidden(scene, canvas, "ChapterTitle");
    // Above the ship, which waits in the middle of the arena.
    PlaceRect(title, vec2(0, 250), vec2(1800, 170));
    Text& titleText = title.AddComponent<Text>();
    titleText.text = card.title;
    titleText.fontSize = 130;
    titleText.fontStyle = FontStyle::Bold;
    titleText.color = kNeon;
    GameObject& subtitle = Hidden(scene, canvas, "Subtitle");
    PlaceRect(subtitle, vec2(0, 120), vec2(1600, 80));
    Text& subText = subtitle.AddComponent<Text>();
    subText.text = card.subtitle;
    subText.fontSize = 46;
    subText.color = kPink;
    startup.chapterTitle = &title;
    startup.subtitle = &subtitle;
    for (Text* t : {&titleText, &subText}) {
        auto& follow = t->gameObject().AddComponent<FadeWithCurtain>();
        follow.curtain = fader.gameObject().GetComponent<Image>();
        follow.graphic = t;
    }

    Button* close = nullptr;
    GameObject& tutorial = BuildTutorial(scene, canvas, startup, close);
    startup.tutorial = &tutorial;

    Ref<DeathManager> dm(death);
    std::vector<ButtonSpec> afterDeath = {{"RETRY", kNeon, [dm] {
                                               if (DeathManager* d = dm.get()) d->resetScene();
                                           }}};
    // Purgatory has no shop between runs; the menu's button is offered once it exists.
    if (sceneName != "ArcadeMode" && Engine::Get().IsSceneRegistered(kShopScene))
        afterDeath.push_back({"SHOP", kPink, ToShopAfterDeath});
    if (Engine::Get().IsSceneRegistered(kMainMenu))
        afterDeath.push_back({"MAIN MENU", kPlain, ToMainMenu});
    EndCard died = BuildEndCard(scene, canvas, "Death", "YOU DIED", kBlood, afterDeath);
    death.youDied = &died.banner;
    death.soulsC = &died.souls;
    death.soulsCollected = &died.soulsText;
    death.buttons = &died.buttons;
    PurgatoryEndMessage* purgatoryEnd = nullptr;
    if (sceneName == "ArcadeMode") {
        death.arcadeScreen = &BuildRunOver(scene, canvas, death);
        purgatoryEnd = &BuildPurgatoryEnd(scene, canvas);
    }

    Ref<PurificationManager> pm(purification);
    std::vector<ButtonSpec> afterPurify = {{"NEXT CHAPTER", kPink, [pm] {
                                                if (PurificationManager* p = pm.get())
                                                    p->NextChapter();
                                            }}};
    if (Engine::Get().IsSceneRegistered(kShopScene))
        afterPurify.push_back({"SHOP", kNeon, ToShopAfterPurification});
    EndCard purified =
        BuildEndCard(scene, canvas, "Purified", "PURIFIED", kNeon, std::move(afterPurify));
    purification.youDied = &purified.banner;
    purification.soulsC = &purified.souls;
    purification.soulsCollected = &purified.soulsText;
    purification.buttons = &purified.buttons;

    return {startup, death, purification, fader, tutorial, *close, purgatoryEnd};
}

}  // namespace soul
