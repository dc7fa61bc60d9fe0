#include "content/menu/MainMenuScene.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/CameraEffects.h"
#include "content/art/NeonArt.h"
#include "content/menu/BestScoreText.h"
#include "content/menu/MachineCaption.h"
#include "content/menu/MenuCameraTarget.h"
#include "content/menu/MenuEvents.h"
#include "content/menu/ReturnVisit.h"
#include "content/menu/SettingsScreen.h"
#include "content/menu/SlideArrows.h"
#include "content/sound/GameSounds.h"
#include "menus/AndroidExit.h"
#include "menus/CloseWindow.h"
#include "menus/LeaderBoardButton.h"
#include "menus/MachineSlider.h"
#include "menus/MoveScript.h"
#include "menus/OpenSettings.h"
#include "menus/OpenUrl.h"
#include "menus/OpeningScene.h"
#include "menus/ReturnToCabinet.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Errors.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ActivateBetaButtons.h"
#include "state/BloodActivator.h"
#include "state/ChampButtons.h"
#include "state/HardLock.h"
#include "state/NewGameBegin.h"
#include "state/PanicManager.h"
#include "state/SaveSlot.h"
#include "state/StatsHolder.h"
#include "state/WarningMessage.h"

namespace soul {
namespace {

using namespace platform;

constexpr const char* kMusicClip = "menuMusic";
constexpr const char* kStingerClip = "stinger";

// The room, in world units: the machines stand on the floor either side of the middle.
constexpr float kMachineX = 5.5f;
constexpr float kFloorY = -4.0f;
constexpr float kRoomSize = 5.0f;
constexpr float kRoomY = -0.3f;  // a little of the floor in view
// Used both as the screen's height in the cabinet and as the camera's height after the zoom. The
// two agree because the cabinets and the camera rig are placed at y = 0; moving either one means
// adjusting the other.
constexpr float kScreenY = 0.9f;
constexpr vec2 kScreenSize{4.2f, 2.3625f};  // 16:9, as the game picture
// An orthographic size is half a height, so at 1.18125 the screen, 2.3625 high, exactly fills a
// 16:9 picture.
constexpr float kScreenCamSize = kScreenSize.y / 2;
constexpr float kIntroY = 9.0f;
constexpr float kIntroSeconds = 4.0f;
constexpr float kZoomSeconds = 1.2f;
constexpr float kSlideSeconds = 0.6f;

constexpr vec4 kBackdrop{0.02f, 0.008f, 0.05f, 1.0f};
constexpr vec4 kStoryColor{0.2f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kPurgatoryColor{1.0f, 0.22f, 0.7f, 1.0f};
constexpr vec4 kTextColor{0.94f, 0.95f, 1.0f, 1.0f};
constexpr vec4 kDimText{0.6f, 0.62f, 0.78f, 1.0f};
constexpr vec4 kDanger{1.0f, 0.3f, 0.25f, 1.0f};
constexpr vec4 kScreenBack{0.015f, 0.02f, 0.07f, 1.0f};

// ---- the room ----

SpriteRenderer& Draw(GameObject& obj, const Sprite& sprite, vec4 color, int order,
                     bool additive = true) {
    auto& sr = obj.AddComponent<SpriteRenderer>();
    sr.sprite = &sprite;
    sr.color = color;
    // Light adds up by default, which suits the neon; the cabinet's body and the glass pass false
    // so that they cover what lies behind them.
    sr.additive = additive;
    sr.sortingOrder = order;
    return sr;
}

// The position is relative to the parent, so a cabinet's parts keep the same coordinates whichever
// side of the room it stands on.
GameObject& Piece(Scene& scene, const char* name, Transform& parent, vec2 at) {
    GameObject& obj = scene.CreateObject(name, &parent);
    obj.transform().SetLocalPosition(vec3(at, 0.0f));
    return obj;
}

void BuildCabinet(Scene& scene, Transform& room, const char* name, float x, vec4 color, int sides) {
    GameObject& cab = Piece(scene, name, room, vec2(x, 0.0f));
    Transform& t = cab.transform();
    const float w = 2.6f;  // half width of the body
    const float top = 3.6f;
    // One path: up the left side, across the top and down the right. The closed stroke adds the
    // last edge along the floor. Body, outline and glow are made from these same points, so a
    // change here moves them together.
    const std::vector<vec2> outline = {
        {-w, kFloorY}, {-w, -0.9f}, {-w - 0.35f, -0.5f}, {-w - 0.35f, 2.35f}, {-w, 2.6f},
        {-w, top},     {w, top},    {w, 2.6f},           {w + 0.35f, 2.35f},  {w + 0.35f, -0.5f},
        {w, -0.9f},    {w, kFloorY}};
    Draw(Piece(scene, "Body", t, vec2(0.0f)), SpriteFactory::Polygon(outline), kBackdrop * 1.6f, 0,
         false);
    Draw(Piece(scene, "Outline", t, vec2(0.0f)), SpriteFactory::Stroke(outline, 0.08f, true),
         color * 0.9f, 2);
    Draw(Piece(scene, "OutlineGlow", t, vec2(0.0f)), SpriteFactory::Stroke(outline, 0.3f, true),
         color * 0.25f, 1);

    // The marquee, lit from inside, with the machine's sign.
    GameObject& marquee = Piece(scene, "Marquee", t, vec2(0.0f, 3.1f));
    Draw(marquee, SpriteFactory::RoundedRect(vec2(2 * w - 0.4f, 0.75f), 0.12f), color * 0.55f, 1);
    Draw(Piece(scene, "Sign", marquee.transform(), vec2(0.0f)),
         SpriteFactory::RegularPolygonOutline(sides, 0.3f, 0.06f), vec4(1.0f), 3);
    Draw(Piece(scene, "SignGlow", marquee.transform(), vec2(0.0f)), SpriteFactory::Glow(0.9f, 2.5f),
         color * 0.6f, 2);

    // The screen the camera zooms into, glowing faintly through its bezel.
    GameObject& screen = Piece(scene, "Screen", t, vec2(0.0f, kScreenY));
    Draw(screen, SpriteFactory::RoundedRect(kScreenSize + vec2(0.3f), 0.15f), color * 0.35f, 1);
    Draw(Piece(scene, "Glass", screen.transform(), vec2(0.0f)),
         SpriteFactory::RoundedRect(kScreenSize, 0.08f), kScreenBack, 2, false);
    Draw(Piece(scene, "Glow", screen.transform(), vec2(0.0f)), SpriteFactory::Glow(1.6f, 1.5f),
         color * 0.35f, 3);
    for (int i = 0; i < 3; ++i) {
        GameObject& line = Piece(scene, "Scan", screen.transform(), vec2(0.0f, -0.5f + 0.5f * i));
        line.transform().SetLocalScale(vec3(kScreenSize.x * 0.8f, 0.03f, 1.0f));
        Draw(line, SpriteFactory::White(), color * 0.3f, 4);
    }

    // The control panel: a stick and two buttons.
    GameObject& panel = Piece(scene, "Panel", t, vec2(0.0f, -0.8f));
    Draw(panel,
         SpriteFactory::Polygon({{-w - 0.3f, -0.3f}, {w + 0.3f, -0.3f}, {w, 0.25f}, {-w, 0.25f}}),
         color * 0.3f, 1);
    Draw(Piece(scene, "Stick", panel.transform(), vec2(-1.2f, 0.0f)),
         SpriteFactory::Stroke({{0, -0.1f}, {0, 0.22f}}, 0.06f, false), vec4(0.9f), 3);
    Draw(Piece(scene, "Knob", panel.transform(), vec2(-1.2f, 0.26f)), SpriteFactory::Circle(0.11f),
         kDanger, 4);
    for (int i = 0; i < 2; ++i) {
        Draw(Piece(scene, "Button", panel.transform(), vec2(0.6f + 0.6f * i, 0.0f)),
             SpriteFactory::Circle(0.15f), i == 0 ? color : vec4(1.0f, 0.85f, 0.2f, 1.0f), 3);
    }
    // The coin door.
    GameObject& door = Piece(scene, "CoinDoor", t, vec2(0.0f, -2.4f));
    Draw(door,
         SpriteFactory::Stroke({{-0.5f, -0.6f}, {0.5f, -0.6f}, {0.5f, 0.6f}, {-0.5f, 0.6f}}, 0.05f,
                               true),
         color * 0.7f, 2);
    Draw(Piece(scene, "Slot", door.transform(), vec2(0.0f, 0.2f)),
         SpriteFactory::Stroke({{0, -0.15f}, {0, 0.15f}}, 0.06f, false), kDanger, 3);
}

void BuildRoom(Scene& scene, Transform& room) {
    // Stars drift slowly past the skylight the intro looks down from.
    GameObject& sky = Piece(scene, "Sky", room, vec2(0.0f, 8.0f));
    sky.AddComponent<MoveScript>().moveSpd = 0.05f;
    // Seven tiles across and two up, 12 units each: at the start they cover x from -42 to 42 and y
    // from -4 to 20. The intro's view tops out at 15.5, height 9 plus size 6.5, which leaves some
    // spare sky for the drift.
    for (int ix = -3; ix <= 3; ++ix) {
        for (int iy = 0; iy < 2; ++iy) {
            GameObject& tile =
                Piece(scene, "Stars", sky.transform(), vec2(ix * 12.0f, iy * 12.0f - 6.0f));
            // The seed depends on the row alone, so a row repeats one tile while the two rows
            // differ.
            SpriteRenderer& sr =
                Draw(tile, art::StarTile(12.0f, 7u + static_cast<uint32_t>(iy)), vec4(0.8f), -20);
            sr.sortingLayerName = "Background";
        }
    }
    // The back wall's neon bands and the floor's lines running to the horizon.
    for (int i = 0; i < 4; ++i) {
        // The bands sit at 4.4, 4.75, 5.1 and 5.45. The room view ends at 4.7, so the lowest stays
        // in sight after the intro and the others are passed on the way down.
        GameObject& band = Piece(scene, "Band", room, vec2(0.0f, 4.4f + 0.35f * i));
        band.transform().SetLocalScale(vec3(60.0f, 0.05f, 1.0f));
        Draw(band, SpriteFactory::White(), (i % 2 ? kPurgatoryColor : kStoryColor) * 0.4f, -5);
    }
    GameObject& floorLine = Piece(scene, "Floor", room, vec2(0.0f, kFloorY));
    floorLine.transform().SetLocalScale(vec3(60.0f, 0.06f, 1.0f));
    Draw(floorLine, SpriteFactory::White(), kStoryColor * 0.8f, -4);
    // Seventeen rays fan out from the floor line. The one for i = 8 starts at x 9.6 and ends at
    // 25.6, three units lower, while the middle one is vertical; the growing slant gives the floor
    // its depth.
    for (int i = -8; i <= 8; ++i) {
        const float x = i * 2.0f;
        Draw(Piece(scene, "FloorRay", room, vec2(0.0f)),
             SpriteFactory::Stroke({{x * 0.6f, kFloorY}, {x * 1.6f, kFloorY - 3.0f}}, 0.04f, false),
             kPurgatoryColor * 0.35f, -4);
    }
    GameObject& glowL = Piece(scene, "Pool", room, vec2(-kMachineX, kFloorY));
    Draw(glowL, SpriteFactory::Glow(4.0f, 2.0f), kStoryColor * 0.18f, -6);
    GameObject& glowR = Piece(scene, "Pool", room, vec2(kMachineX, kFloorY));
    Draw(glowR, SpriteFactory::Glow(4.0f, 2.0f), kPurgatoryColor * 0.18f, -6);

    BuildCabinet(scene, room, "StoryCabinet", -kMachineX, kStoryColor, 3);
    BuildCabinet(scene, room, "PurgatoryCabinet", kMachineX, kPurgatoryColor, 5);
}

// ---- animation ----

std::shared_ptr<AnimationClip> Hold(const char* name, float y, float size, float fade) {
    // The curves are constant yet needed: a resting state writes height, size and fade as well, so
    // the camera stands correctly even when "skip" cuts the intro short halfway through its own
    // curves.
    auto c = std::make_shared<AnimationClip>(name, 0.1f, false);
    c->Curve("", AnimatedProperty::PositionY, AnimationCurve::Linear(0, y, 0.1f, y));
    c->FloatCurve("", "size", AnimationCurve::Linear(0, size, 0.1f, size));
    c->FloatCurve("", "fade", AnimationCurve::Linear(0, fade, 0.1f, fade));
    return c;
}

// The vectors pack height, size and fade into x, y and z; they are not positions. The dive, for
// example, goes from (0.9, 1.18125, 0) to (0.9, 0.3, 1): same height, closer in, fading to black.
// A move has to start at the values of the state it leaves, or the camera jumps.
std::shared_ptr<AnimationClip> Move(const char* name, float seconds, vec3 from, vec3 to) {
    auto c = std::make_shared<AnimationClip>(name, seconds, false);
    c->Curve("", AnimatedProperty::PositionY, AnimationCurve::EaseInOut(0, from.x, seconds, to.x));
    c->FloatCurve("", "size", AnimationCurve::EaseInOut(0, from.y, seconds, to.y));
    c->FloatCurve("", "fade", AnimationCurve::Linear(0, from.z, seconds, to.z));
    return c;
}

/// The cabinet camera: the intro down from the skylight, the room, the zoom into a screen
/// and back, and the dive through the screen into play.
std::shared_ptr<const AnimatorController> CameraController() {
    auto intro = std::make_shared<AnimationClip>("intro", kIntroSeconds, false);
    intro->Curve("", AnimatedProperty::PositionY,
                 AnimationCurve::EaseInOut(0, kIntroY, kIntroSeconds, kRoomY));
    // "size" and "fade" are named floats, not transform properties. MenuCameraTarget sits on the
    // same object as the Animator and is given the camera and the black cover.
    intro->FloatCurve("", "size", AnimationCurve::EaseInOut(0, 6.5f, kIntroSeconds, kRoomSize));
    // The black clears within the first of the four seconds, while the descent is still under way.
    intro->FloatCurve("", "fade", AnimationCurve::Linear(0, 1.0f, 1.0f, 0.0f));
    auto room = Hold("room", kRoomY, kRoomSize, 0.0f);
    // Events at time 0 belong to entering the state, so finishing the intro, skipping it and
    // zooming back out share this one way of bringing up the UI.
    room->Event(0.0f, "EndCinematic");
    room->Event(0.0f, "ActivateUI");
    auto zoomIn = Move("zoom in", kZoomSeconds, vec3(kRoomY, kRoomSize, 0.0f),
                       vec3(kScreenY, kScreenCamSize, 0.0f));
    zoomIn->Event(0.0f, "DeActivateUI");
    // Placed at the clip's last moment, when the camera frames the machine's screen exactly.
    zoomIn->Event(kZoomSeconds, "EnterMachine");
    auto screen = Hold("screen", kScreenY, kScreenCamSize, 0.0f);
    auto zoomOut = Move("zoom out", kZoomSeconds, vec3(kScreenY, kScreenCamSize, 0.0f),
                        vec3(kRoomY, kRoomSize, 0.0f));
    auto dive = Move("dive", kZoomSeconds, vec3(kScreenY, kScreenCamSize, 0.0f),
                     vec3(kScreenY, 0.3f, 1.0f));
    // Loading starts at the end of the dive, when fade has reached 1, so the change of scene
    // happens behind black.
    dive->Event(kZoomSeconds, "StartLoad");

    AnimatorControllerBuilder b;
    // These names are plain strings that have to match what the components set; the compiler does
    // not catch a mismatch. "skip" is a bool, so it holds its value, while a trigger is spent by
    // the transition that takes it.
    b.Bool("skip").Trigger("zoom").Trigger("zoomOut");
    b.State("Intro", intro).State("Room", room).State("ZoomIn", zoomIn).State("Screen", screen);
    b.State("ZoomOut", zoomOut).State("Dive", dive);
    b.DefaultState("Intro");
    b.Transition("Intro", "Room").AtExitTime(1.0f);
    b.Transition("Intro", "Room").WhenBool("skip", true);
    b.Transition("Room", "ZoomIn").WhenTrigger("zoom");
    b.Transition("ZoomIn", "Screen").AtExitTime(1.0f);
    b.Transition("Screen", "ZoomOut").WhenTrigger("zoomOut");
    // "zoom" has a second meaning here: in Room it moves the camera to the screen, in Screen it
    // starts the dive. Dive has no transition out; it ends with StartLoad.
    b.Transition("Screen", "Dive").WhenTrigger("zoom");
    b.Transition("ZoomOut", "Room").AtExitTime(1.0f);
    return b.Build();
}

// Moves the camera rig between x -5.5 and 5.5 in 0.6 s. The resting clips are constant and hold
// the x at which a slide ended. "left" and "right" are taken from the two resting states only, so
// a slide under way runs to its end unless ForceRight cuts in.
std::shared_ptr<const AnimatorController> SliderController() {
    auto at = [](const char* name, float x) {
        auto c = std::make_shared<AnimationClip>(name, 0.1f, false);
        c->Curve("", AnimatedProperty::PositionX, AnimationCurve::Linear(0, x, 0.1f, x));
        return c;
    };
    auto slide = [](const char* name, float from, float to) {
        auto c = std::make_shared<AnimationClip>(name, kSlideSeconds, false);
        c->Curve("", AnimatedProperty::PositionX,
                 AnimationCurve::EaseInOut(0, from, kSlideSeconds, to));
        return c;
    };
    AnimatorControllerBuilder b;
    b.Trigger("left").Trigger("right").Trigger("ForceRight");
    b.State("Left", at("left", -kMachineX)).State("Right", at("right", kMachineX));
    b.State("SlideRight", slide("slide right", -kMachineX, kMachineX));
    b.State("SlideLeft", slide("slide left", kMachineX, -kMachineX));
    b.DefaultState("Left");
    // Puts the rig at the right-hand machine at once, without the slide.
    b.AnyState("Right").WhenTrigger("ForceRight");
    b.Transition("Left", "SlideRight").WhenTrigger("right");
    b.Transition("Right", "SlideLeft").WhenTrigger("left");
    // A press toward the machine already in front is spent, not kept for later.
    b.Transition("Left", "Left").WhenTrigger("left");
    b.Transition("Right", "Right").WhenTrigger("right");
    b.Transition("SlideRight", "Right").AtExitTime(1.0f);
    b.Transition("SlideLeft", "Left").AtExitTime(1.0f);
    return b.Build();
}

// ---- the user interface ----

RectTransform& Rect(GameObject& obj, vec2 anchor, vec2 position, vec2 size) {
    auto& rt = obj.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// The order decides which canvas draws on top: room UI 5, machine screens 10, skip hint 20, fade
// 100.
GameObject& CanvasRoot(Scene& scene, const char* name, int order) {
    GameObject& root = scene.CreateObject(name);
    root.AddComponent<Canvas>().sortingOrder = order;
    root.AddComponent<RectTransform>().StretchToParent();
    return root;
}

GameObject& Ui(GameObject& parent, const char* name, vec2 anchor, vec2 position, vec2 size) {
    GameObject& obj = CreateGameObject(name, &parent.transform());
    Rect(obj, anchor, position, size);
    return obj;
}

Text& Label(GameObject& parent, const char* name, const std::string& text, vec2 anchor,
            vec2 position, vec2 size, int fontSize, vec4 color = kTextColor,
            FontStyle style = FontStyle::Bold) {
    GameObject& obj = Ui(parent, name, anchor, position, size);
    auto& t = obj.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.fontStyle = style;
    return t;
}

Image& Fill(GameObject& obj, vec4 color, vec2 size, bool rounded = true) {
    auto& img = obj.AddComponent<Image>();
    // The rounded shape is generated at a hundredth of the size, so its radius of 0.12 comes to 12
    // canvas units however large the element is. With rounded false the size has no effect, and
    // callers pass a nominal one.
    img.sprite = rounded ? &SpriteFactory::RoundedRect(size / 100.0f, 0.12f) : nullptr;
    img.color = color;
    return img;
}

/// A neon button: a dark face in a coloured frame, a label, and `onClick`.
Button& MakeButton(GameObject& parent, const char* name, const std::string& label, vec2 anchor,
                   vec2 position, vec2 size, vec4 color, std::function<void()> onClick,
                   int fontSize = 44) {
    GameObject& obj = Ui(parent, name, anchor, position, size);
    // The frame is the pressable part and the button's target graphic. The face above it is 8
    // smaller, which leaves a rim of 4 on each side, and it ignores raycasts so that presses reach
    // the frame.
    Image& frame = Fill(obj, color * vec4(0.85f, 0.85f, 0.85f, 1.0f), size);
    GameObject& face = Ui(obj, "Face", vec2(0.5f), vec2(0.0f), size - vec2(8.0f));
    Fill(face, vec4(0.03f, 0.03f, 0.09f, 0.96f), size - vec2(8.0f)).raycastTarget = false;
    // An empty label makes no text object; the hard button and the save slots add their own
    // contents instead.
    if (!label.empty()) {
        Label(obj, "Label", label, vec2(0.5f), vec2(0.0f), size, fontSize, kTextColor);
    }
    auto& button = obj.AddComponent<Button>();
    button.targetGraphic = frame;
    button.onClick.AddListener(std::move(onClick));
    return button;
}

/// A dimmed cover over the whole screen with a framed box in the middle: the dialogs.
GameObject& Dialog(GameObject& parent, const char* name, vec2 boxSize, vec4 color,
                   GameObject*& box) {
    GameObject& cover = Ui(parent, name, vec2(0.5f), vec2(0.0f), vec2(0.0f));
    cover.GetComponent<RectTransform>()->StretchToParent();
    Fill(cover, vec4(0.0f, 0.0f, 0.02f, 0.82f), vec2(100.0f), false);  // blocks what is behind
    // An output for the caller, who adds texts and buttons to the box, while the returned cover is
    // the object to show and hide. Keeping the two apart lets the cover stretch over the screen
    // and the box stay at its own size.
    box = &Ui(cover, "Box", vec2(0.5f), vec2(0.0f), boxSize);
    Fill(*box, color, boxSize);
    Fill(Ui(*box, "Inside", vec2(0.5f), vec2(0.0f), boxSize - vec2(10.0f)),
         vec4(0.02f, 0.02f, 0.07f, 1.0f), boxSize - vec2(10.0f))
        .raycastTarget = false;
    // Hidden before the caller fills it, so a dialog stays out of sight until something opens it.
    cover.SetActive(false);
    return cover;
}

/// Everything behind a machine's screen: the glass, its frame and its scan lines.
GameObject& ScreenCanvas(Scene& scene, const char* name, vec4 color) {
    GameObject& root = CanvasRoot(scene, name, 10);
    Fill(root, kScreenBack, vec2(100.0f), false);
    GameObject& frame = Ui(root, "Frame", vec2(0.5f), vec2(0.0f), vec2(0.0f));
    frame.GetComponent<RectTransform>()->StretchToParent(18.0f);
    // The sizes follow from the insets on a 1920 by 1080 canvas: 18 on each side leaves 1884 by
    // 1044, and 6 more leaves 1872 by 1032. Change an inset and its size together, since the
    // rounded shape is made from the size.
    Fill(frame, color * vec4(1, 1, 1, 0.18f), vec2(1884.0f, 1044.0f)).raycastTarget = false;
    GameObject& inner = Ui(frame, "Inner", vec2(0.5f), vec2(0.0f), vec2(0.0f));
    inner.GetComponent<RectTransform>()->StretchToParent(6.0f);
    Fill(inner, kScreenBack, vec2(1872.0f, 1032.0f)).raycastTarget = false;
    // Anchored by fractions of the height, from 0.02 to about 0.96, so the lines stay evenly
    // spread whatever the canvas height.
    for (int i = 0; i < 18; ++i) {
        GameObject& line =
            Ui(root, "Scan", vec2(0.5f, i / 18.0f + 0.02f), vec2(0.0f), vec2(1860.0f, 2.0f));
        Fill(line, color * vec4(1, 1, 1, 0.06f), vec2(1.0f), false).raycastTarget = false;
    }
    root.SetActive(false);
    return root;
}

// Turns a component and one of its methods without arguments into a button listener. The Ref is
// tested at the press, so the listener does nothing once the Ref is empty.
template <class T>
std::function<void()> Call(T& component, void (T::*fn)()) {
    Ref<T> ref(&component);
    return [ref, fn] {
        if (ref) (ref.get()->*fn)();
    };
}

// Pointers the two machine screens need for the way back to the room. They own nothing, and
// AddBackButton copies them without testing, so they have to be filled before a screen is built.
struct Rig {
    Animator* camAnim = nullptr;
    Animator* slideAnim = nullptr;
    GameObject* cabinets = nullptr;
};

ReturnToCabinet& AddBackButton(GameObject& screen, const Rig& rig, vec4 color) {
    auto& back = screen.AddComponent<ReturnToCabinet>();
    back.cabinetScene = rig.cabinets;
    back.sceneAnim = rig.camAnim;
    back.slideAnim = rig.slideAnim;
    back.classicMode = &screen;
    MakeButton(screen, "BackButton", "BACK", vec2(0.0f, 0.0f), vec2(190.0f, 100.0f),
               vec2(260.0f, 96.0f), color, Call(back, &ReturnToCabinet::Return), 40);
    return back;
}

GameObject& BuildStoryScreen(Scene& scene, const Rig& rig) {
    GameObject& root = ScreenCanvas(scene, "StoryScreen", kStoryColor);
    Label(root, "Title", "STORY", vec2(0.5f, 1.0f), vec2(0.0f, -110.0f), vec2(1200.0f, 120.0f), 88,
          kStoryColor);
    Label(root, "Hint", "Choose a save", vec2(0.5f, 1.0f), vec2(0.0f, -190.0f),
          vec2(1200.0f, 60.0f), 34, kDimText, FontStyle::Normal);

    // Red streaks under the title once the game has been finished.
    GameObject& blood =
        Ui(root, "Blood", vec2(0.5f, 1.0f), vec2(0.0f, -40.0f), vec2(1400.0f, 20.0f));
    blood.AddComponent<BloodActivator>();
    for (int i = 0; i < 9; ++i) {
        const float h = 30.0f + 37.0f * static_cast<float>((i * 5) % 7);
        GameObject& drip =
            Ui(blood, "Drip", vec2(0.5f, 1.0f), vec2(-640.0f + 160.0f * i, -h / 2), vec2(14.0f, h));
        Fill(drip, vec4(0.75f, 0.02f, 0.05f, 0.9f), vec2(14.0f, h)).raycastTarget = false;
    }

    // The difficulty choice for an empty slot, with hard behind its lock.
    GameObject* box = nullptr;
    GameObject& chooser =
        Dialog(root, "DifficultySelector", vec2(1300.0f, 560.0f), kStoryColor, box);
    Label(*box, "Title", "CHOOSE DIFFICULTY", vec2(0.5f, 1.0f), vec2(0.0f, -80.0f),
          vec2(1200.0f, 90.0f), 60, kStoryColor);
    const char* levels[] = {"easy", "medium", "hard"};
    const char* captions[] = {"EASY", "MEDIUM", "HARD"};
    Button* hardButton = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject& holder = Ui(*box, levels[i], vec2(0.5f), vec2(-400.0f + 400.0f * i, 10.0f),
                                vec2(360.0f, 150.0f));
        auto& begin = holder.AddComponent<NewGameBegin>();
        begin.difficulty = levels[i];
        Button& b = MakeButton(holder, "Button", i == 2 ? "" : captions[i], vec2(0.5f), vec2(0.0f),
                               vec2(360.0f, 150.0f), i == 2 ? kDanger : kStoryColor,
                               Call(begin, &NewGameBegin::Begin), 54);
        if (i == 2) hardButton = &b;
    }
    GameObject& hardLabel = Label(hardButton->gameObject(), "Hard", "HARD", vec2(0.5f), vec2(0.0f),
                                  vec2(360.0f, 150.0f), 54, kTextColor)
                                .gameObject();
    GameObject& lockLabel =
        Ui(hardButton->gameObject(), "Lock", vec2(0.5f), vec2(0.0f), vec2(360.0f, 150.0f));
    Label(lockLabel, "Text", "LOCKED", vec2(0.5f), vec2(0.0f, 18.0f), vec2(360.0f, 60.0f), 44,
          kDimText);
    Label(lockLabel, "Why", "finish the purgatory", vec2(0.5f), vec2(0.0f, -34.0f),
          vec2(360.0f, 40.0f), 24, kDimText, FontStyle::Normal);
    auto& lock = box->AddComponent<HardLock>();
    lock.butt = hardButton;
    lock.hard = hardLabel;
    lock.lockey = lockLabel;
    auto& cancel = chooser.AddComponent<CloseWindow>();
    cancel.window = &chooser;
    MakeButton(*box, "Cancel", "CANCEL", vec2(0.5f, 0.0f), vec2(0.0f, 90.0f), vec2(300.0f, 90.0f),
               kDimText, Call(cancel, &CloseWindow::Close), 38);

    // The delete dialog.
    GameObject* warnBox = nullptr;
    GameObject& warning = Dialog(root, "DeleteWarning", vec2(1100.0f, 480.0f), kDanger, warnBox);
    Label(*warnBox, "Title", "DELETE THIS SAVE?", vec2(0.5f, 1.0f), vec2(0.0f, -90.0f),
          vec2(1000.0f, 90.0f), 60, kDanger);
    Label(*warnBox, "Text", "Its chapter, souls and weapons are gone for good.", vec2(0.5f),
          vec2(0.0f, 20.0f), vec2(1000.0f, 60.0f), 32, kDimText, FontStyle::Normal);
    auto& wipe = warning.AddComponent<WarningMessage>();
    auto& keep = warning.AddComponent<CloseWindow>();
    keep.window = &warning;
    MakeButton(*warnBox, "Delete", "DELETE", vec2(0.5f, 0.0f), vec2(-200.0f, 100.0f),
               vec2(320.0f, 100.0f), kDanger, Call(wipe, &WarningMessage::DeleteSave));
    MakeButton(*warnBox, "Keep", "KEEP", vec2(0.5f, 0.0f), vec2(200.0f, 100.0f),
               vec2(320.0f, 100.0f), kStoryColor, Call(keep, &CloseWindow::Close));

    // The three slots.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        GameObject& slotObj = Ui(root, ("Slot" + n).c_str(), vec2(0.5f),
                                 vec2(0.0f, 150.0f - 200.0f * i), vec2(1000.0f, 170.0f));
        auto& slot = slotObj.AddComponent<SaveSlot>();
        slot.statsTag = StatsHolder::kSlotFiles[i];
        slot.difficultySelector = &chooser;
        slot.warning = &warning;
        GameObject& button =
            MakeButton(slotObj, "Button", "", vec2(0.5f), vec2(0.0f), vec2(1000.0f, 170.0f),
                       kStoryColor, Call(slot, &SaveSlot::Tapped))
                .gameObject();
        Label(button, "Number", "SAVE " + n, vec2(0.0f, 0.5f), vec2(110.0f, 0.0f),
              vec2(180.0f, 60.0f), 30, kDimText);
        GameObject& fresh = Ui(button, "NewGame", vec2(0.5f), vec2(0.0f), vec2(1000.0f, 170.0f));
        Label(fresh, "Text", "NEW GAME", vec2(0.5f), vec2(0.0f), vec2(700.0f, 100.0f), 58,
              kStoryColor);
        GameObject& going = Ui(button, "Continue", vec2(0.5f), vec2(0.0f), vec2(1000.0f, 170.0f));
        slot.chapter = Label(going, "Chapter", "", vec2(0.5f), vec2(-60.0f, 22.0f),
                             vec2(500.0f, 80.0f), 58, kTextColor);
        slot.difficulty = Label(going, "Difficulty", "", vec2(0.5f), vec2(-60.0f, -42.0f),
                                vec2(500.0f, 50.0f), 34, kStoryColor, FontStyle::Normal);
        MakeButton(going, "Delete", "DELETE", vec2(1.0f, 0.5f), vec2(-120.0f, 0.0f),
                   vec2(190.0f, 80.0f), kDanger, Call(slot, &SaveSlot::OpenWarning), 32);
        slot.newGameElements = &fresh;
        slot.continueElements = &going;
        wipe.slots.push_back(&slot);
    }

    // Beta builds: straight into any chapter, the endless scene, and the panic wipe.
    GameObject& beta =
        Ui(root, "BetaButtons", vec2(0.5f, 0.0f), vec2(120.0f, 100.0f), vec2(1500.0f, 90.0f));
    auto& champ = beta.AddComponent<ChampButtons>();
    for (int c = 1; c <= 5; ++c) {
        Ref<ChampButtons> ref(&champ);
        MakeButton(
            beta, "Chapter", "C" + std::to_string(c), vec2(0.0f, 0.5f),
            vec2(60.0f + 130.0f * (c - 1), 0.0f), vec2(110.0f, 80.0f), kDimText,
            [ref, c] {
                if (ref) ref->LoadChapter(c);
            },
            34);
    }
    MakeButton(beta, "Endless", "ENDLESS", vec2(0.0f, 0.5f), vec2(820.0f, 0.0f),
               vec2(220.0f, 80.0f), kDimText, Call(champ, &ChampButtons::LoadEndless), 34);
    auto& panic = beta.AddComponent<PanicManager>();
    MakeButton(beta, "Panic", "PANIC", vec2(0.0f, 0.5f), vec2(1060.0f, 0.0f), vec2(220.0f, 80.0f),
               kDanger, Call(panic, &PanicManager::Panic), 34);
    root.AddComponent<ActivateBetaButtons>().betaButtons.push_back(&beta);

    ReturnToCabinet& back = AddBackButton(root, rig, kStoryColor);
    back.dialogs = {&chooser, &warning};
    // The dialogs cover the slots.
    chooser.transform().SetAsLastSibling();
    warning.transform().SetAsLastSibling();
    return root;
}

GameObject& BuildPurgatoryScreen(Scene& scene, const Rig& rig, OpeningScene& opening) {
    GameObject& root = ScreenCanvas(scene, "PurgatoryScreen", kPurgatoryColor);
    Label(root, "Title", "PURGATORY", vec2(0.5f, 1.0f), vec2(0.0f, -130.0f), vec2(1400.0f, 130.0f),
          96, kPurgatoryColor);
    Label(root, "Text", "One long run. A card between waves. Only the score stays.",
          vec2(0.5f, 1.0f), vec2(0.0f, -230.0f), vec2(1500.0f, 60.0f), 36, kDimText,
          FontStyle::Normal);
    MakeButton(root, "Start", "START", vec2(0.5f), vec2(0.0f, 40.0f), vec2(520.0f, 140.0f),
               kPurgatoryColor, Call(opening, &OpeningScene::OpenWarning), 60);
    MakeButton(root, "Continue", "CONTINUE", vec2(0.5f), vec2(0.0f, -150.0f), vec2(520.0f, 120.0f),
               kDimText, Call(opening, &OpeningScene::Continue), 48);
    // The board of the best runs, also between runs.
    auto& board = root.AddComponent<LeaderBoardButton>();
    Ref<LeaderBoardButton> boardRef(board);
    MakeButton(root, "Leaderboard", "LEADERBOARD", vec2(0.5f), vec2(0.0f, -290.0f),
               vec2(520.0f, 90.0f), kDimText, [boardRef] {
                   if (LeaderBoardButton* b = boardRef.get()) b->ShowBoard();
               });
    Text& best = Label(root, "Best", "", vec2(0.5f, 0.0f), vec2(0.0f, 150.0f), vec2(800.0f, 60.0f),
                       40, kPurgatoryColor);
    root.AddComponent<BestScoreText>().label = best;

    GameObject* box = nullptr;
    GameObject& warning = Dialog(root, "NewGameWarning", vec2(1100.0f, 480.0f), kDanger, box);
    Label(*box, "Title", "START OVER?", vec2(0.5f, 1.0f), vec2(0.0f, -90.0f), vec2(1000.0f, 90.0f),
          60, kDanger);
    Label(*box, "Text", "The run in progress will be lost.", vec2(0.5f), vec2(0.0f, 20.0f),
          vec2(1000.0f, 60.0f), 32, kDimText, FontStyle::Normal);
    MakeButton(*box, "Accept", "START", vec2(0.5f, 0.0f), vec2(-200.0f, 100.0f),
               vec2(320.0f, 100.0f), kDanger, Call(opening, &OpeningScene::NewGame));
    MakeButton(*box, "Keep", "BACK", vec2(0.5f, 0.0f), vec2(200.0f, 100.0f), vec2(320.0f, 100.0f),
               kPurgatoryColor, Call(opening, &OpeningScene::CloseWarning));
    opening.newGameWarning = &warning;

    AddBackButton(root, rig, kPurgatoryColor).dialogs = {&warning};
    warning.transform().SetAsLastSibling();
    return root;
}

GameObject& BuildRoomUi(Scene& scene, OpeningScene& opening, MachineSlider& slider,
                        AndroidExit& exit) {
    GameObject& root = CanvasRoot(scene, "MenuUI", 5);
    Label(root, "Title", "SOUL ARCADE", vec2(0.5f, 1.0f), vec2(0.0f, -62.0f), vec2(1400.0f, 100.0f),
          78, kTextColor);
    auto& arrows = root.AddComponent<SlideArrows>();
    arrows.left =
        MakeButton(root, "SlideLeft", "<", vec2(0.0f, 0.5f), vec2(110.0f, 60.0f),
                   vec2(130.0f, 170.0f), kStoryColor, Call(slider, &MachineSlider::slideLeft), 80);
    arrows.right = MakeButton(root, "SlideRight", ">", vec2(1.0f, 0.5f), vec2(-110.0f, 60.0f),
                              vec2(130.0f, 170.0f), kPurgatoryColor,
                              Call(slider, &MachineSlider::slideRight), 80);
    Text& caption = Label(root, "Caption", "STORY", vec2(0.5f, 0.0f), vec2(0.0f, 215.0f),
                          vec2(800.0f, 70.0f), 48, kDimText);
    root.AddComponent<MachineCaption>().caption = caption;
    MakeButton(root, "Play", "PLAY", vec2(0.5f, 0.0f), vec2(0.0f, 110.0f), vec2(380.0f, 120.0f),
               kStoryColor, Call(opening, &OpeningScene::ZoomToScreen), 60);
    MakeButton(root, "Quit", "QUIT", vec2(0.0f, 0.0f), vec2(170.0f, 80.0f), vec2(220.0f, 84.0f),
               kDimText, Call(opening, &OpeningScene::Exit), 36);
    auto& settings = root.AddComponent<OpenSettings>();
    settings.settings = BuildSettingsScreen(scene, 60);
    MakeButton(root, "Settings", "SETTINGS", vec2(0.0f, 0.0f), vec2(440.0f, 80.0f),
               vec2(280.0f, 84.0f), kDimText, Call(settings, &OpenSettings::OpenMenu), 36);
    GameObject& web =
        Ui(root, "Website", vec2(1.0f, 0.0f), vec2(-250.0f, 80.0f), vec2(420.0f, 84.0f));
    auto& url = web.AddComponent<OpenUrl>();
    Ref<OpenUrl> urlRef(&url);
    MakeButton(
        web, "Button", "soularcade.github.io", vec2(0.5f), vec2(0.0f), vec2(420.0f, 84.0f),
        kDimText,
        [urlRef] {
            if (urlRef) urlRef->OpenWebsite(kProjectPage);
        },
        28);
    Text& note = Label(web, "Note", "", vec2(0.5f), vec2(-170.0f, 100.0f), vec2(760.0f, 44.0f), 28,
                       kTextColor, FontStyle::Normal);
    note.gameObject().SetActive(false);
    url.note = note;

    GameObject* box = nullptr;
    GameObject& message =
        Dialog(root, "PurgatoryMessage", vec2(1000.0f, 400.0f), kPurgatoryColor, box);
    Label(*box, "Text", "This machine is out of order.", vec2(0.5f), vec2(0.0f, 50.0f),
          vec2(900.0f, 80.0f), 44, kTextColor);
    auto& close = message.AddComponent<CloseWindow>();
    close.window = &message;
    MakeButton(*box, "Ok", "OK", vec2(0.5f, 0.0f), vec2(0.0f, 90.0f), vec2(260.0f, 90.0f),
               kPurgatoryColor, Call(close, &CloseWindow::Close));
    opening.purgatoryMessage = &message;
    exit.dialogs = {&message};

    GameObject* quitBox = nullptr;
    GameObject& question = Dialog(root, "QuitQuestion", vec2(900.0f, 440.0f), kDimText, quitBox);
    Label(*quitBox, "Text", "Quit the game?", vec2(0.5f), vec2(0.0f, 80.0f), vec2(800.0f, 90.0f),
          56, kTextColor);
    MakeButton(*quitBox, "Quit", "QUIT", vec2(0.5f, 0.0f), vec2(-170.0f, 140.0f),
               vec2(280.0f, 96.0f), kDanger, Call(exit, &AndroidExit::Quit));
    MakeButton(*quitBox, "Stay", "STAY", vec2(0.5f, 0.0f), vec2(170.0f, 140.0f),
               vec2(280.0f, 96.0f), kStoryColor, Call(exit, &AndroidExit::Stay));
    Label(*quitBox, "Keys", "Enter quits, Esc stays", vec2(0.5f, 0.0f), vec2(0.0f, 50.0f),
          vec2(800.0f, 36.0f), 26, kDimText, FontStyle::Normal);
    exit.quitQuestion = &question;
    return root;
}

}  // namespace

// Loads the sounds, then throws a ContentError naming the first clip it cannot find.
// BuildMainMenuScene assigns the results of the same lookups without testing them, so running this
// first gives a clear error in place of a menu that lacks its sound.
void CheckMainMenuContent() {
    GameSounds::LoadShipped();
    for (const char* clip : {kMusicClip, kStingerClip}) {
        if (!AudioClipLibrary::shared().Find(clip)) {
            throw ContentError(std::string("MainMenu: no sound clip named ") + clip);
        }
    }
}

void BuildMainMenuScene(Scene& scene) {
    // The persistent state lives from here on; a later visit's copy destroys itself.
    const StatsHolder* earlier = StatsHolder::instance.get();
    const bool rightMachine = earlier && earlier->Arcade;
    scene.CreateObject("StatsHolder").AddComponent<StatsHolder>();

    GameObject& cabinets = scene.CreateObject("Cabinets");
    auto& opening = cabinets.AddComponent<OpeningScene>();
    opening.allowPurgatory = true;
    auto& exit = cabinets.AddComponent<AndroidExit>();
    BuildRoom(scene, cabinets.transform());

    GameObject& rigObj = scene.CreateObject("CameraRig");
    rigObj.transform().SetPosition(vec3(-kMachineX, 0.0f, -10.0f));
    auto& slideAnim = rigObj.AddComponent<Animator>();
    slideAnim.SetController(SliderController());
    auto& slider = rigObj.AddComponent<MachineSlider>();
    slider.myAnim = slideAnim;

    GameObject& camObj = scene.CreateObject("Main Camera", &rigObj.transform());
    camObj.tag = "MainCamera";
    camObj.transform().SetLocalPosition(vec3(0.0f, kIntroY, 0.0f));
    auto& cam = camObj.AddComponent<Camera>();
    cam.orthographicSize = kRoomSize;
    cam.backgroundColor = kBackdrop;
    auto& zoomAnim = camObj.AddComponent<Animator>();
    zoomAnim.SetController(CameraController());
    auto& target = camObj.AddComponent<MenuCameraTarget>();
    target.cam = cam;
    camObj.AddComponent<MenuEvents>().opening = opening;
    opening.zoomAnim = zoomAnim;
    AddCameraEffects(scene, cam);
    if (earlier) {
        auto& visit = camObj.AddComponent<ReturnVisit>();
        visit.zoomAnim = zoomAnim;
        visit.slideAnim = slideAnim;
        visit.rightMachine = rightMachine;
    }

    GameObject& audio = scene.CreateObject("MenuAudio");
    auto& music = audio.AddComponent<AudioSource>();
    music.clip = AudioClipLibrary::shared().Find(kMusicClip);
    music.loop = true;
    music.volume = 0.6f;
    music.outputAudioMixerGroup = AudioMixer::main().FindGroup("music");
    music.playOnAwake = true;
    auto& stinger = audio.AddComponent<AudioSource>();
    stinger.clip = AudioClipLibrary::shared().Find(kStingerClip);
    stinger.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    opening.music = music;
    opening.stinger = stinger;

    const Rig rig{&zoomAnim, &slideAnim, &cabinets};
    opening.UI = BuildRoomUi(scene, opening, slider, exit);
    opening.arcadeScreen = BuildStoryScreen(scene, rig);
    opening.purgatoryScreen = BuildPurgatoryScreen(scene, rig, opening);

    GameObject& hint = CanvasRoot(scene, "SkipHint", 20);
    Label(hint, "Text", "Hold to skip", vec2(0.5f, 0.0f), vec2(0.0f, 70.0f), vec2(600.0f, 60.0f),
          34, kDimText, FontStyle::Normal);
    hint.SetActive(false);
    opening.skiptext = hint;

    GameObject& fade = CanvasRoot(scene, "Fade", 100);
    Image& cover = Fill(fade, vec4(0.0f, 0.0f, 0.0f, 1.0f), vec2(100.0f), false);
    cover.raycastTarget = false;
    target.cover = cover;
}

}  // namespace soul
