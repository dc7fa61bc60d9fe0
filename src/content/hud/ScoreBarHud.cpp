#include "content/hud/ScoreBarHud.h"

#include "content/UiLayout.h"
#include "economy/ScoreBar.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/SpriteFactory.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/HudPart.h"

namespace soul {
namespace {

using namespace platform;

constexpr vec2 kMeterSize{720.0f, 34.0f};
constexpr vec4 kFrameColor{0.35f, 0.9f, 1.0f, 0.9f};
constexpr vec4 kFillColor{1.0f, 0.25f, 0.75f, 1.0f};
constexpr vec4 kTextColor{0.95f, 0.95f, 1.0f, 1.0f};

// The pivot is the side of the 260 by 70 box that stays put. Callers pair it with the matching
// alignment, so numbers grow away from the meter.
Text& Label(GameObject& parent, const char* name, vec2 anchor, vec2 pivot, vec2 position,
            int fontSize, TextAnchor align) {
    GameObject& obj = CreateGameObject(name, &parent.transform());
    PlaceRect(obj, anchor, pivot, position, vec2(260.0f, 70.0f));
    auto& t = obj.AddComponent<Text>();
    t.fontSize = fontSize;
    t.color = kTextColor;
    t.alignment = align;
    t.fontStyle = FontStyle::Bold;
    return t;
}

// The curves use the path "", the Animator's own object. Idle has no curves, so both effects must
// end at the rest values, 1 for scale and 0 for rotation; otherwise the meter would stay deformed.
std::shared_ptr<const AnimatorController> MeterController() {
    auto idle = std::make_shared<AnimationClip>("meter idle", 1.0f, true);
    auto pulse = std::make_shared<AnimationClip>("meter add", 0.18f, false);
    pulse->Curve("", AnimatedProperty::ScaleX,
                 AnimationCurve({{0, 1, 0, 0}, {0.06f, 1.06f, 0, 0}, {0.18f, 1, 0, 0}}));
    pulse->Curve("", AnimatedProperty::ScaleY,
                 AnimationCurve({{0, 1, 0, 0}, {0.06f, 1.25f, 0, 0}, {0.18f, 1, 0, 0}}));
    auto shudder = std::make_shared<AnimationClip>("meter remove", 0.24f, false);
    shudder->Curve("", AnimatedProperty::RotationZ,
                   AnimationCurve({{0, 0, 0, 0},
                                   {0.04f, 2.5f, 0, 0},
                                   {0.1f, -2.0f, 0, 0},
                                   {0.16f, 1.0f, 0, 0},
                                   {0.24f, 0, 0, 0}}));
    AnimatorControllerBuilder b;
    b.Trigger("add").Trigger("remove");
    b.State("Idle", idle);
    b.State("Add", pulse);
    b.State("Remove", shudder);
    b.DefaultState("Idle");
    // Entered from whatever state is current, itself included, so a second gain within 0.18 s
    // starts the pulse again.
    b.AnyState("Add").WhenTrigger("add").ToSelf();
    b.AnyState("Remove").WhenTrigger("remove").ToSelf();
    b.Transition("Add", "Idle").AtExitTime(1.0f);
    b.Transition("Remove", "Idle").AtExitTime(1.0f);
    return b.Build();
}

}  // namespace

ScoreBar& BuildScoreBarHud(Transform& canvas) {
    // The bar wakes once its references are wired, also when built outside a scene builder.
    ConstructionScope scope;
    GameObject& root = CreateGameObject("ScoreBar", &canvas);
    PlaceRect(root, vec2(0.5f, 1.0f), vec2(0.5f, 1.0f), vec2(0.0f, -28.0f),
              vec2(kMeterSize.x + 40, 90));
    root.AddComponent<HudPart>();

    GameObject& meter = CreateGameObject("Meter", &root.transform());
    PlaceRect(meter, vec2(0.5f), vec2(0.5f), vec2(0.0f), kMeterSize + vec2(12.0f));
    auto& frame = meter.AddComponent<Image>();
    frame.sprite = &SpriteFactory::RoundedRect(vec2(3.0f, 0.3f), 0.06f);
    frame.color = kFrameColor;
    frame.raycastTarget = false;

    GameObject& track = CreateGameObject("Track", &meter.transform());
    PlaceRect(track, vec2(0.5f), vec2(0.5f), vec2(0.0f), kMeterSize);
    auto& trackImage = track.AddComponent<Image>();
    trackImage.color = vec4(0.04f, 0.02f, 0.1f, 1.0f);
    trackImage.raycastTarget = false;

    // Pivoted at its left edge, so scaling x empties the meter toward the left.
    GameObject& fill = CreateGameObject("Fill", &meter.transform());
    PlaceRect(fill, vec2(0.0f, 0.5f), vec2(0.0f, 0.5f), vec2(6.0f, 0.0f), kMeterSize);
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.color = kFillColor;
    fillImage.raycastTarget = false;

    Text& multiplier = Label(root, "Multiplier", vec2(0.0f, 0.5f), vec2(1.0f, 0.5f),
                             vec2(-24.0f, 0.0f), 56, TextAnchor::MiddleRight);
    Text& cross = Label(root, "Times", vec2(0.0f, 0.5f), vec2(1.0f, 0.5f), vec2(-2.0f, -6.0f), 34,
                        TextAnchor::MiddleRight);
    cross.text = "x";
    Text& score = Label(root, "Score", vec2(1.0f, 0.5f), vec2(0.0f, 0.5f), vec2(24.0f, 0.0f), 56,
                        TextAnchor::MiddleLeft);

    auto& anim = meter.AddComponent<Animator>();
    anim.SetController(MeterController());

    auto& bar = root.AddComponent<ScoreBar>();
    bar.scoreBar = fill.transform();
    bar.multiplierText = multiplier;
    bar.scoreText = score;
    bar.myAnim = anim;
    return bar;
}

}  // namespace soul
