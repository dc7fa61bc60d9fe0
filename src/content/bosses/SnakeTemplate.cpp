/*
 * Builds three prefabs in code: the snake's head, a body segment and a spit shot. Each builder
 * puts physics and behaviour on the root, draws under a "Look" child and adds an Animator whose
 * clips reach the drawn parts by path. Those strings tie the two halves together, so renaming a
 * part means changing its curves as well. On head and segment, clips drive alpha and scale while a
 * ColourEcho drives hue, which lets phase colours change without touching the clips. The head
 * carries the segment prefab as its tail template.
 */
#include "content/bosses/SnakeTemplate.h"

#include <memory>
#include <string>
#include <vector>

#include "bosses/snake/SnakeHead.h"
#include "bosses/snake/snakeTail.h"
#include "content/bosses/ColourEcho.h"
#include "content/bosses/SnakeValues.h"
#include "content/enemies/EyeTemplate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"
#include "ship/Projectile.h"

namespace soul {

using namespace platform;

namespace {

// The head is drawn in world units facing +y; a segment in units a quarter of that, since
// the first segment is made at scale 0.25 and the rest shrink from there.
constexpr float kHeadPpu = 96.0f;
// At scale 0.25 this comes to 24 / 0.25 = 96 pixels per world unit, the same density as the head.
constexpr float kSegmentPpu = 24.0f;
constexpr float kHeadRadius = 0.75f;
// In segment units: 3.4 * 0.25 = 0.85 world units for the first segment, a little more than the
// head's collider.
constexpr float kSegmentRadius = 3.4f;
// Less than the 6.8 diameter, so a segment centred on the anchor of the one before overlaps it and
// the body shows no gaps.
constexpr float kSegmentSpacing = 5.6f;
constexpr vec4 kFangColour{1.0f, 0.96f, 0.85f, 1.0f};
constexpr vec4 kTongueColour{1.0f, 0.3f, 0.55f, 1.0f};
constexpr float kSkinAlpha = 0.85f;
constexpr float kBareAlpha = 0.3f;

// Points on the centre line are not mirrored, since that would double them. The eight head points,
// two of them at x = 0, become 8 + 6 = 14. List the points from snout to tail, or the outline
// crosses itself.
std::vector<vec2> Mirrored(const std::vector<vec2>& rightSide) {
    // Right side from the snout back; the left side runs back up to close the outline.
    std::vector<vec2> out(rightSide);
    for (auto it = rightSide.rbegin(); it != rightSide.rend(); ++it) {
        if (it->x != 0.0f) out.push_back({-it->x, it->y});
    }
    return out;
}

// The dark fill and the bright outline both use these points, so they stay aligned when the shape
// is edited.
const std::vector<vec2>& HeadOutline() {
    static const std::vector<vec2> pts = Mirrored({{0.0f, 1.02f},
                                                   {0.3f, 0.95f},
                                                   {0.55f, 0.7f},
                                                   {0.74f, 0.25f},
                                                   {0.8f, -0.15f},
                                                   {0.68f, -0.55f},
                                                   {0.4f, -0.82f},
                                                   {0.0f, -0.9f}});
    return pts;
}

// The renderer is given only the sprite's address, so the sprite must outlive it. The name becomes
// part of the path that clips use, and parts under one parent need distinct names. Pass additive
// as false for parts that have to cover what lies behind them, as the skins do.
SpriteRenderer& Part(Transform& parent, const char* name, const Sprite& sprite, vec4 colour,
                     int order, bool additive = true) {
    GameObject& obj = parent.gameObject().scene().CreateObject(name, &parent);
    auto& r = obj.AddComponent<SpriteRenderer>();
    r.sprite = &sprite;
    r.color = colour;
    r.additive = additive;
    r.sortingOrder = order;
    return r;
}

// Pins a property that a state does not move. Without such curves a value left by an earlier clip
// could linger, such as the mouth glow from a spit carrying on into idle.
AnimationCurve Hold(float v) {
    return AnimationCurve::Constant(0.0f, 0.1f, v);
}

AnimationCurve Keys(std::vector<Keyframe> keys) {
    return AnimationCurve(std::move(keys));
}

std::shared_ptr<AudioClip const> Clip(const char* name) {
    return AudioClipLibrary::shared().Find(name);
}

// ---- head -------------------------------------------------------------------------------

/// The bones under the head's skin, each drawn apart.
constexpr const char* kSkullParts[] = {"Look/Teeth", "Look/SocketL", "Look/SocketR", "Look/CheekL",
                                       "Look/CheekR"};

// The base that the head's living states share: skull and skin opacity, with the flash off. The
// clip is returned unfinished so that the caller can add tongue, mouth and scale curves. The
// "dead" clip is built without it, because there the flash has to show.
std::shared_ptr<AnimationClip> HeadPose(const char* name, float length, bool loop, float skull,
                                        float skin) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (const char* part : kSkullParts) clip->Curve(part, AnimatedProperty::ColorA, Hold(skull));
    clip->Curve("Look/Skin", AnimatedProperty::ColorA, Hold(skin))
        .Curve("Look/Flash", AnimatedProperty::ColorA, Hold(0.0f));
    return clip;
}

// Idle and small spits alternate on a bool that game code holds, while the big spit, the shedding
// and death each start from a trigger in whatever state the head is in. The length of the small
// spit is passed in because it sets the rate of fire.
std::shared_ptr<const AnimatorController> HeadController(float lilSpitSeconds) {
    // The tongue stays at scale 0 for the first 1.35 seconds of each two-second loop, flicks twice
    // and is gone again by 1.75, so the loop joins without a jump.
    auto idle = HeadPose("idle", 2.0f, true, 0.0f, kSkinAlpha);
    // The tongue tastes the air now and then.
    idle->Curve("Look/Tongue", AnimatedProperty::ScaleY,
                Keys({{0.0f, 0.0f},
                      {1.35f, 0.0f},
                      {1.45f, 1.0f},
                      {1.52f, 0.4f},
                      {1.6f, 1.0f},
                      {1.75f, 0.0f},
                      {2.0f, 0.0f}}))
        .Curve("Look", AnimatedProperty::ScaleX, Hold(1.0f))
        .Curve("Look", AnimatedProperty::ScaleY, Hold(1.0f))
        .Curve("Look/Mouth", AnimatedProperty::ColorA, Hold(0.0f));

    // Each loop raises one "LilSpit", 30% of the way in, so the clip's length is the time between
    // shots. At 0.5 seconds the first comes at 0.15 and the next at 0.65. The mouth flares at the
    // start of each loop and dims towards the next.
    auto lil = HeadPose("lilSpit", lilSpitSeconds, true, 0.0f, kSkinAlpha);
    lil->Curve("Look/Mouth", AnimatedProperty::ColorA,
               Keys({{0.0f, 1.0f}, {lilSpitSeconds, 0.15f}}))
        .Curve("Look/Tongue", AnimatedProperty::ScaleY, Hold(0.0f))
        .Event(lilSpitSeconds * 0.3f, "LilSpit");

    // The head swells as it gathers the volley, then lets go.
    auto big = HeadPose("bigSpit", 1.25f, false, 0.0f, kSkinAlpha);
    // The peak at 0.95 seconds coincides with the brightest and widest mouth below, so move those
    // keys together. The clip raises no event of its own.
    const AnimationCurve swell =
        Keys({{0.0f, 1.0f}, {0.95f, 1.18f}, {1.05f, 0.92f}, {1.25f, 1.0f}});
    big->Curve("Look", AnimatedProperty::ScaleX, swell)
        .Curve("Look", AnimatedProperty::ScaleY, swell)
        .Curve("Look/Mouth", AnimatedProperty::ColorA,
               Keys({{0.0f, 0.0f}, {0.95f, 1.0f}, {1.25f, 0.0f}}))
        .Curve("Look/Mouth", AnimatedProperty::ScaleX,
               Keys({{0.0f, 0.5f}, {0.95f, 1.8f}, {1.25f, 1.0f}}))
        .Curve("Look/Mouth", AnimatedProperty::ScaleY,
               Keys({{0.0f, 0.5f}, {0.95f, 1.8f}, {1.25f, 1.0f}}))
        .Curve("Look/Tongue", AnimatedProperty::ScaleY, Hold(0.0f));

    // Every curve here is flat, so the length has no visible effect; the pose shows full bones
    // through a faint skin.
    auto bones = HeadPose("skeleton", 0.5f, true, 1.0f, kBareAlpha);
    bones->Curve("Look/Tongue", AnimatedProperty::ScaleY, Hold(0.0f))
        .Curve("Look/Mouth", AnimatedProperty::ColorA, Hold(0.0f));

    auto dead = std::make_shared<AnimationClip>("dead", 1.0f, false);
    // The look reaches scale 0 exactly when "Death" is raised at 1.0, so nothing visible is left
    // to vanish. The flash is a child of the look, so the two scales multiply: it starts at 0.5 *
    // 1 and ends at 3 * 0, however large its own curve grows.
    const AnimationCurve burst = Keys({{0.0f, 1.0f}, {0.2f, 1.35f}, {0.8f, 0.1f}, {1.0f, 0.0f}});
    dead->Curve("Look", AnimatedProperty::ScaleX, burst)
        .Curve("Look", AnimatedProperty::ScaleY, burst)
        .Curve("Look/Flash", AnimatedProperty::ColorA,
               Keys({{0.0f, 1.0f}, {0.3f, 0.7f}, {1.0f, 0.0f}}))
        .Curve("Look/Flash", AnimatedProperty::ScaleX, Keys({{0.0f, 0.5f}, {1.0f, 3.0f}}))
        .Curve("Look/Flash", AnimatedProperty::ScaleY, Keys({{0.0f, 0.5f}, {1.0f, 3.0f}}))
        .Event(1.0f, "Death");

    AnimatorControllerBuilder b;
    // "lilSpit" is a bool because spitting goes on for as long as it is set; the triggers mark
    // single moments.
    b.Bool("lilSpit").Trigger("bigSpit").Trigger("skinned").Trigger("dead");
    b.State("idle", idle);
    b.State("lilSpit", lil);
    b.State("bigSpit", big);
    b.State("skeleton", bones);
    b.State("dead", dead);
    b.AnyState("dead").WhenTrigger("dead");
    // The blend fades the skin from 0.85 to 0.3 while the bones rise from 0 to 1, so the head
    // sheds gradually instead of switching.
    b.AnyState("skeleton").WhenTrigger("skinned").Duration(0.3f);
    b.AnyState("bigSpit").WhenTrigger("bigSpit");
    b.Transition("idle", "lilSpit").WhenBool("lilSpit", true);
    b.Transition("lilSpit", "idle").WhenBool("lilSpit", false);
    // The way back leads through idle even if "lilSpit" is still set; the bool then takes the head
    // on from there.
    b.Transition("bigSpit", "idle").AtExitTime(1.0f);
    return b.Build();
}

// Draws the head from back to front by sorting order: halo 20, skin 21, mouth and tongue 22,
// outline and fangs 23, bones 24, eyes 26 and flash 30. Keep the gaps in mind when adding a part,
// since a bone below 21 would vanish behind the skin. It also hands the outline to the head as its
// main renderer.
void DrawHead(SnakeHead& head, const SnakeValues& v) {
    Transform& root = head.transform();
    GameObject& look = root.gameObject().scene().CreateObject("Look", &root);
    Transform& l = look.transform();
    const vec4 c = v.phaseOneColour;

    auto& halo = Part(l, "Halo", SpriteFactory::Glow(1.9f, 2.4f), vec4(vec3(c), 0.35f), 20);
    // Drawn without additive blending so that it darkens what lies behind. A colour channel of 1.0
    // gives 0.22 here, and the skin's echo below uses the same factor, so the two must change
    // together.
    auto& skin = Part(l, "Skin", SpriteFactory::Polygon(HeadOutline(), kHeadPpu),
                      vec4(vec3(c) * 0.22f, kSkinAlpha), 21, false);
    auto& mouth = Part(l, "Mouth", SpriteFactory::Glow(0.45f, 1.6f), vec4(vec3(c), 0.0f), 22);
    mouth.transform().SetLocalPosition(vec3(0.0f, 1.0f, 0.0f));
    // One stroke draws the fork: from the left tip down to the root and back up to the right tip.
    // The root lies at the sprite's origin, so the ScaleY curves push the tongue out from the
    // snout instead of stretching it about its middle.
    auto& tongue =
        Part(l, "Tongue",
             SpriteFactory::Stroke(
                 {{-0.12f, 0.62f}, {0.0f, 0.45f}, {0.0f, 0.0f}, {0.0f, 0.45f}, {0.12f, 0.62f}},
                 0.06f, false, kHeadPpu),
             kTongueColour, 22);
    tongue.transform().SetLocalPosition(vec3(0.0f, 0.95f, 0.0f));
    auto& body =
        Part(l, "Body", SpriteFactory::Stroke(HeadOutline(), 0.09f, true, kHeadPpu), c, 23);
    // Brows slanting down to the snout: the look that says this one bites.
    auto& brows = Part(
        l, "Brows",
        SpriteFactory::Stroke({{-0.66f, 0.5f}, {-0.16f, 0.64f}}, 0.08f, false, kHeadPpu), c, 23);
    auto& brows2 =
        Part(l, "Brows2",
             SpriteFactory::Stroke({{0.66f, 0.5f}, {0.16f, 0.64f}}, 0.08f, false, kHeadPpu), c, 23);
    auto& nostrils = Part(
        l, "Nostrils",
        SpriteFactory::Stroke({{-0.14f, 0.84f}, {-0.1f, 0.9f}}, 0.05f, false, kHeadPpu), c, 23);
    auto& nostrils2 =
        Part(l, "Nostrils2",
             SpriteFactory::Stroke({{0.14f, 0.84f}, {0.1f, 0.9f}}, 0.05f, false, kHeadPpu), c, 23);
    // Two fangs hooked forward past the snout.
    for (float side : {-1.0f, 1.0f}) {
        Part(l, side < 0 ? "LeftFangLook" : "RightFangLook",
             SpriteFactory::Stroke(
                 {{side * 0.3f, 0.82f}, {side * 0.34f, 1.08f}, {side * 0.27f, 1.32f}}, 0.075f,
                 false, kHeadPpu),
             kFangColour, 23);
    }
    // Under the skin: sockets, cheekbones and a row of teeth, shown once it is shed.
    std::vector<vec2> teeth;
    // Nine points make a zigzag that starts and ends on the upper row: i = 0 gives (-0.48, 0.6), i
    // = 1 gives (-0.36, 0.46) and i = 8 gives (0.48, 0.6).
    for (int i = 0; i <= 8; ++i) {
        const float x = -0.48f + 0.12f * static_cast<float>(i);
        teeth.push_back({x, i % 2 == 0 ? 0.6f : 0.46f});
    }
    // The bones start invisible but already in the right hue; the skeleton clip only has to raise
    // their alpha.
    const vec4 hidden(vec3(c), 0.0f);
    auto& teethRend =
        Part(l, "Teeth", SpriteFactory::Stroke(teeth, 0.05f, false, kHeadPpu), hidden, 24);
    std::vector<ColourEcho::Echo> bones{{&teethRend, 1.0f}};
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        auto& socket = Part(l, left ? "SocketL" : "SocketR",
                            SpriteFactory::Ring(0.27f, 0.06f, kHeadPpu), hidden, 24);
        socket.transform().SetLocalPosition(vec3(side * 0.36f, 0.2f, 0.0f));
        auto& cheek = Part(l, left ? "CheekL" : "CheekR",
                           SpriteFactory::Stroke(
                               {{side * 0.7f, -0.1f}, {side * 0.35f, -0.3f}, {side * 0.2f, -0.65f}},
                               0.05f, false, kHeadPpu),
                           hidden, 24);
        bones.push_back({&socket, 1.0f});
        bones.push_back({&cheek, 1.0f});
    }
    auto& flash =
        Part(l, "Flash", SpriteFactory::Glow(1.4f, 1.5f), vec4(1.0f, 1.0f, 1.0f, 0.0f), 30);
    (void)flash;

    // The outline is the source because it is also the renderer the head recolours. Tongue, fangs
    // and flash are left out and keep their own colours through every phase.
    auto& echo = root.gameObject().AddComponent<ColourEcho>();
    echo.source = &body;
    echo.echoes = {{&halo, 1.0f},   {&skin, 0.22f},    {&mouth, 1.0f},    {&brows, 1.0f},
                   {&brows2, 1.0f}, {&nostrils, 1.0f}, {&nostrils2, 1.0f}};
    echo.echoes.insert(echo.echoes.end(), bones.begin(), bones.end());
    head.myRend = &body;

    // The eyes sit at the centres of the sockets, and their radius of 0.19 fits inside the 0.27
    // rings. Order 26 puts them above the bones, so they stay visible once the skin is shed.
    EyeLook eyes;
    eyes.radius = 0.19f;
    eyes.sclera = vec4(1.0f, 0.95f, 0.55f, 1.0f);
    eyes.sortingOrder = 26;
    eyes.lookRate = 8.0f;
    WearEyes(head, l, {{-0.36f, 0.2f}, {0.36f, 0.2f}}, eyes);
}

// Assembles the boss: physics, behaviour and its values, fangs, tail anchor, drawing, animation
// and sound. The drawing comes before the animator so that the paths in the clips have parts to
// refer to. Tuning numbers come from SnakeValues; sizes and positions that must match the drawing
// are set here.
void BuildHead(GameObject& root) {
    const SnakeValues& v = SnakeValues::Shipped();
    SeparateSnakeLayers();
    root.tag = "ENEMY";
    root.SetLayer(LayerMask::NameToLayer("snakeboss"));

    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetFreezeRotation(true);
    // Heavy, so the ship bounces off it instead of shoving it about.
    body.SetMass(40.0f);
    // The circle is smaller than the drawn head, whose snout reaches 1.02; the fang boxes cover
    // the space in front.
    root.AddComponent<CircleCollider2D>().SetRadius(kHeadRadius);

    auto& head = root.AddComponent<SnakeHead>();
    head.rbe = &body;
    head.enemyType = "snake";
    head.maxHealth = v.maxHealth;
    head.turnRate = v.turnRate;
    head.boostSpeed = v.boostSpeed;
    head.number_of_segments = v.number_of_segments;
    head.coins = v.coins;
    head.gripStrength = v.gripStrength;
    head.gripFollowSpeed = v.gripFollowSpeed;
    head.gripDamage = v.gripDamage;
    head.gripRange = v.gripRange;
    head.dangerFactor = v.dangerFactor;
    head.spitAmount = v.spitAmount;
    head.phaseOneColour = v.phaseOneColour;
    head.phaseTwoColour = v.phaseTwoColour;
    head.phaseThreeColour = v.phaseThreeColour;
    // Only the prefab is handed over here; the segments themselves are created later from this
    // template.
    head.snake_tail_template = SnakeSegment();

    for (float side : {-1.0f, 1.0f}) {
        GameObject& fang =
            root.scene().CreateObject(side < 0 ? "LeftFang" : "RightFang", &root.transform());
        // Collision rules go by layer, so the fangs need the head's layer to pass through walls
        // and shots as it does.
        fang.SetLayer(root.layer());
        // The box spans y from 0.82 to 1.32, the full height of the drawn fang, and x from 0.22 to
        // 0.38 on the right. Move both if either changes.
        fang.transform().SetLocalPosition(vec3(side * 0.3f, 1.07f, 0.0f));
        auto& box = fang.AddComponent<BoxCollider2D>();
        box.SetSize(vec2(0.16f, 0.5f));
        (side < 0 ? head.leftFang : head.rightFang) = &box;
    }
    GameObject& anchor = root.scene().CreateObject("ChildReturnPos", &root.transform());
    // A first segment of radius 0.85 centred here reaches forward to -0.4, beneath the back of the
    // head at -0.9, which hides the joint.
    anchor.transform().SetLocalPosition(vec3(0.0f, -1.25f, 0.0f));
    head.childReturnPos = &anchor.transform();

    DrawHead(head, v);
    auto& anim = root.AddComponent<Animator>();
    anim.SetController(HeadController(v.lilSpitSeconds));
    head.myAnim = &anim;

    // One source plays both roles, so a setting changed through either field affects the other.
    auto& voice = root.AddComponent<AudioSource>();
    voice.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    head.excitePlayer = &voice;
    head.deathPlayer = &voice;
    head.screechSound = Clip("snakeScreech");
    head.chargeSound = Clip("snakeCharge");
    head.bigYakSound = Clip("snakeBigYak");
    // The stream never draws the first clip, so it repeats the second: every clip is heard.
    head.yakSounds = {Clip("snakeYak1"), Clip("snakeYak1"), Clip("snakeYak2"), Clip("snakeYak3")};
    head.skeletonSounds = {Clip("snakeSkeleton1"), Clip("snakeSkeleton2")};
}

// ---- segment ----------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> SegmentController() {
    // All three living states key the same properties, so entering one overwrites everything
    // another has set. Wings and spine are either 0 or 1, and the transitions supply the values in
    // between.
    auto pose = [](const char* name, float wings, float spine, float skin) {
        auto clip = std::make_shared<AnimationClip>(name, 0.1f, true);
        clip->Curve("Look/Wings", AnimatedProperty::ScaleX, Hold(wings))
            .Curve("Look/Spine", AnimatedProperty::ColorA, Hold(spine))
            .Curve("Look/RibA", AnimatedProperty::ColorA, Hold(spine))
            .Curve("Look/RibB", AnimatedProperty::ColorA, Hold(spine))
            .Curve("Look/Skin", AnimatedProperty::ColorA, Hold(skin))
            .Curve("Look/Flash", AnimatedProperty::ColorA, Hold(0.0f))
            .Curve("Look", AnimatedProperty::ScaleX, Hold(1.0f))
            .Curve("Look", AnimatedProperty::ScaleY, Hold(1.0f));
        return clip;
    };
    auto dead = std::make_shared<AnimationClip>("dead", 0.45f, false);
    // A quick pop to 1.45, then a collapse to nothing just as "Death" is raised. It takes less
    // than half as long as the head's burst.
    const AnimationCurve pop = Keys({{0.0f, 1.0f}, {0.08f, 1.45f}, {0.35f, 0.1f}, {0.45f, 0.0f}});
    dead->Curve("Look", AnimatedProperty::ScaleX, pop)
        .Curve("Look", AnimatedProperty::ScaleY, pop)
        .Curve("Look/Flash", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.45f, 0.0f}}))
        .Event(0.45f, "Death");

    AnimatorControllerBuilder b;
    b.Bool("wings").Trigger("skinned").Trigger("dead");
    b.State("idle", pose("idle", 0.0f, 0.0f, kSkinAlpha));
    b.State("wings", pose("wings", 1.0f, 0.0f, kSkinAlpha));
    b.State("skeleton", pose("skeleton", 0.0f, 1.0f, kBareAlpha));
    b.State("dead", dead);
    b.AnyState("dead").WhenTrigger("dead");
    b.AnyState("skeleton").WhenTrigger("skinned").Duration(0.2f);
    // Wings unfold faster than they fold. Only idle leads to them, so the bool has no effect once
    // the segment is a skeleton.
    b.Transition("idle", "wings").WhenBool("wings", true).Duration(0.15f);
    b.Transition("wings", "idle").WhenBool("wings", false).Duration(0.25f);
    return b.Build();
}

// Everything below is in segment units and shrinks with the root's scale, colliders and spacing
// included. The drawing uses orders 5 to 12, all below the head's, so the head covers the segment
// behind it.
void BuildSegment(GameObject& root) {
    const SnakeValues& v = SnakeValues::Shipped();
    SeparateSnakeLayers();
    root.tag = "ENEMY";
    root.SetLayer(LayerMask::NameToLayer("snakeboss"));
    auto& body = root.AddComponent<Rigidbody2D>();
    // Kinematic, so collisions and forces do not push the segment out of line; code has to move
    // it.
    body.SetBodyType(RigidbodyType2D::Kinematic);
    root.AddComponent<CircleCollider2D>().SetRadius(kSegmentRadius);
    GameObject& close = root.scene().CreateObject("Close", &root.transform());
    close.SetLayer(root.layer());
    auto& area = close.AddComponent<CircleCollider2D>();
    // A wider trigger around the solid circle: 3.4 * 1.8 = 6.12 units, or 1.53 in the world at
    // scale 0.25. It detects what comes near without blocking it.
    area.SetRadius(kSegmentRadius * 1.8f);
    area.SetIsTrigger(true);

    auto& tail = root.AddComponent<snakeTail>();
    GameObject& anchor = root.scene().CreateObject("ChildReturnPos", &root.transform());
    // The offset is local, so the distance shrinks with the segment: 1.4 world units at scale
    // 0.25, 1.12 at 0.2.
    anchor.transform().SetLocalPosition(vec3(0.0f, -kSegmentSpacing, 0.0f));
    tail.childReturnPos = &anchor.transform();

    GameObject& look = root.scene().CreateObject("Look", &root.transform());
    Transform& l = look.transform();
    const vec4 c = v.phaseOneColour;
    auto& halo = Part(l, "Halo", SpriteFactory::Glow(kSegmentRadius * 1.8f, 2.4f, kSegmentPpu),
                      vec4(vec3(c), 0.3f), 5);
    const std::vector<vec2> fin{{3.0f, 1.6f}, {7.6f, -1.4f}, {3.0f, -1.2f}};
    // The left fin lists its points in another order so that both fins run clockwise; flipping
    // only the signs of x would reverse the winding. The inner edges at 3.0 lie within the 3.4
    // radius, tucked under the skin.
    const std::vector<vec2> finLeft{{-3.0f, 1.6f}, {-3.0f, -1.2f}, {-7.6f, -1.4f}};
    GameObject& wingsObj = root.scene().CreateObject("Wings", &l);
    // Folded from the start, before any clip has run. Both fins hang from this one centred object,
    // so a single ScaleX curve spreads them to both sides.
    wingsObj.transform().SetLocalScale(vec3(0.0f, 1.0f, 1.0f));
    auto& wingR = Part(wingsObj.transform(), "Right", SpriteFactory::Polygon(fin, kSegmentPpu),
                       vec4(vec3(c), 0.8f), 6);
    auto& wingL = Part(wingsObj.transform(), "Left", SpriteFactory::Polygon(finLeft, kSegmentPpu),
                       vec4(vec3(c), 0.8f), 6);
    auto& skin = Part(l, "Skin", SpriteFactory::Circle(kSegmentRadius, kSegmentPpu),
                      vec4(vec3(c) * 0.22f, kSkinAlpha), 7, false);
    auto& chevron = Part(l, "Chevron",
                         SpriteFactory::Stroke({{-1.9f, 1.1f}, {0.0f, -0.7f}, {1.9f, 1.1f}}, 0.45f,
                                               false, kSegmentPpu),
                         vec4(vec3(c), 0.7f), 8);
    auto& ring = Part(l, "Body", SpriteFactory::Ring(kSegmentRadius, 0.42f, kSegmentPpu), c, 9);
    auto& spine = Part(
        l, "Spine", SpriteFactory::Stroke({{0.0f, 2.8f}, {0.0f, -2.8f}}, 0.8f, false, kSegmentPpu),
        vec4(vec3(c), 0.0f), 10);
    std::vector<ColourEcho::Echo> ribs;
    // The names have to match the "RibA" and "RibB" curves, which fade in together with the spine.
    for (float y : {0.9f, -0.9f}) {
        auto& rib =
            Part(l, y > 0 ? "RibA" : "RibB",
                 SpriteFactory::Stroke({{-2.7f, y + 0.5f}, {0.0f, y - 0.2f}, {2.7f, y + 0.5f}},
                                       0.5f, false, kSegmentPpu),
                 vec4(vec3(c), 0.0f), 10);
        ribs.push_back({&rib, 1.0f});
    }
    auto& flash = Part(l, "Flash", SpriteFactory::Glow(kSegmentRadius * 1.6f, 1.5f, kSegmentPpu),
                       vec4(1.0f, 1.0f, 1.0f, 0.0f), 12);
    (void)flash;
    // The flash is not echoed and stays white whatever the phase colour.
    auto& echo = root.AddComponent<ColourEcho>();
    echo.source = &ring;
    echo.echoes = {{&halo, 1.0f},  {&skin, 0.22f}, {&chevron, 1.0f},
                   {&wingR, 1.0f}, {&wingL, 1.0f}, {&spine, 1.0f}};
    echo.echoes.insert(echo.echoes.end(), ribs.begin(), ribs.end());
    tail.myRend = &ring;

    auto& anim = root.AddComponent<Animator>();
    anim.SetController(SegmentController());
    tail.myAnim = &anim;
}

// ---- spit -------------------------------------------------------------------------------

std::shared_ptr<const AnimatorController> SpitController() {
    // In flight the blob widens as it flattens: at 0.15 seconds x is 1.15 and y is 0.95. First and
    // last keys are equal, so the loop has no seam.
    auto fly = std::make_shared<AnimationClip>("fly", 0.3f, true);
    const AnimationCurve wobble = Keys({{0.0f, 1.0f}, {0.15f, 1.15f}, {0.3f, 1.0f}});
    fly->Curve("Look", AnimatedProperty::ScaleX, wobble)
        .Curve("Look", AnimatedProperty::ScaleY, Keys({{0.0f, 1.1f}, {0.15f, 0.95f}, {0.3f, 1.1f}}))
        .Curve("Look/Glow", AnimatedProperty::ColorA, Hold(0.6f));
    // The core is gone by 0.15 and the glow by 0.2, when "DestroyBullet" is raised; raising it
    // earlier would cut the splash short.
    auto splash = std::make_shared<AnimationClip>("splash", 0.2f, false);
    const AnimationCurve grow = Keys({{0.0f, 1.0f}, {0.2f, 2.4f}});
    splash->Curve("Look", AnimatedProperty::ScaleX, grow)
        .Curve("Look", AnimatedProperty::ScaleY, grow)
        .Curve("Look/Glow", AnimatedProperty::ColorA, Keys({{0.0f, 0.9f}, {0.2f, 0.0f}}))
        .Curve("Look/Core", AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.15f, 0.0f}}))
        .Event(0.2f, "DestroyBullet");
    AnimatorControllerBuilder b;
    b.Trigger("explode");
    b.State("fly", fly);
    b.State("splash", splash);
    // No transition leads back to "fly", so a reused shot depends on its animator being started
    // over.
    b.AnyState("splash").WhenTrigger("explode");
    return b.Build();
}

void BuildSpit(GameObject& root) {
    const SnakeValues& v = SnakeValues::Shipped();
    SeparateSnakeLayers();
    root.SetLayer(LayerMask::NameToLayer("enemybullet"));
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    auto& hit = root.AddComponent<CircleCollider2D>();
    // Slightly larger than the 0.15 core but well inside the 0.5 glow, so a graze of the faint
    // edge does not count as a hit.
    hit.SetRadius(0.2f);
    hit.SetIsTrigger(true);

    GameObject& look = root.scene().CreateObject("Look", &root.transform());
    Transform& l = look.transform();
    Part(l, "Glow", SpriteFactory::Glow(0.5f, 1.8f), vec4(vec3(v.spit.colour), 0.6f), 40);
    // Halfway between the spit colour and white: (0.2, 1, 0.4) becomes (0.6, 1, 0.7), a hot centre
    // in a coloured glow.
    auto& core = Part(l, "Core", SpriteFactory::Circle(0.15f, kHeadPpu),
                      glm::mix(v.spit.colour, vec4(1.0f), 0.5f), 41);
    auto& drip = Part(l, "Drip", SpriteFactory::Circle(0.08f, kHeadPpu), v.spit.colour, 41);
    drip.transform().SetLocalPosition(vec3(0.0f, -0.2f, 0.0f));

    auto& shot = root.AddComponent<Projectile>();
    shot.myRb = &body;
    shot.myRend = &core;
    shot.speed = v.spit.speed;
    shot.range = v.spit.range;
    shot.damage = v.spit.damage;
    shot.stunLength = v.spit.stunLength;
    auto& anim = root.AddComponent<Animator>();
    anim.SetController(SpitController());
    shot.myAnim = &anim;  // the shot starts it over each time it leaves the pool
}

}  // namespace

// Each builder calls this, so the rules hold whichever prefab is built first; repeated calls find
// the pairs already ignored and change nothing. The setting applies to whole layers, so anything
// else put on "snakeboss" also passes through walls and shots.
void SeparateSnakeLayers() {
    const int snake = LayerMask::NameToLayer("snakeboss");
    // The snake slides in and out through the walls: it enters from beyond the top one, and
    // a charge may carry it out of the arena (it attacks only from inside).
    for (const char* other : {"snakeboss", "enemybullet", "walls"}) {
        const int layer = LayerMask::NameToLayer(other);
        if (!Physics2D::GetIgnoreLayerCollision(snake, layer))
            Physics2D::IgnoreLayerCollision(snake, layer);
    }
}

// The prefab is a function static, so every caller gets the same object and the reference stays
// valid. It pairs a name with the function that fills a new root object.
const Prefab& SnakeBoss() {
    static const Prefab prefab{"snake", BuildHead};
    return prefab;
}

const Prefab& SnakeSegment() {
    static const Prefab prefab{"snake segment", BuildSegment};
    return prefab;
}

const Prefab& SnakeSpit() {
    static const Prefab prefab{"spit", BuildSpit};
    return prefab;
}

}  // namespace soul
