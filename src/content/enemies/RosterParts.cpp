/*
 * Supplies the parts that enemy templates are put together from. RosterEnemy prepares the root
 * with physics, sounds and values, and ends by passing the body sprite and controller to WearBody;
 * the parts it returns let the caller hang more on the body. The stroke, decal and clip helpers do
 * not depend on it and can be called in any order.
 */
#include "content/enemies/RosterParts.h"

#include <cmath>

#include "enemies/BaseEnemy.h"
#include "platform/anim/AnimationClip.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"
#include "platform/render/SpriteRenderer.h"

namespace soul {

using namespace platform;

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
    return AudioClipLibrary::shared().Find(name);
}

// Each call adds another AudioSource, so the excite and death sounds get separate players.
AudioSource& Source(GameObject& root) {
    auto& src = root.AddComponent<AudioSource>();
    src.outputAudioMixerGroup = AudioMixer::main().FindGroup("sfx");
    return src;
}

}  // namespace

// A template that starts to play another clip needs its name added here too, or the start-up check
// will not cover it.
const std::vector<std::string>& RosterClipNames() {
    static const std::vector<std::string> names{"Crunch", "shock", "spin", "Laser", "kick"};
    return names;
}

EnemyBodyParts RosterEnemy(BaseEnemy& enemy, const EnemyValues& values, const EnemyLook& look,
                           const Sprite& body, std::shared_ptr<const AnimatorController> controller,
                           const std::vector<std::string>& excited) {
    GameObject& root = enemy.gameObject();
    // MaceHead compares this tag before it strikes, so an enemy without it would not be hit by the
    // mace.
    root.tag = "ENEMY";
    // Where the ship's time shield and other queries look for enemies.
    root.SetLayer(LayerMask::NameToLayer("enemies"));
    auto& rb = root.AddComponent<Rigidbody2D>();
    rb.SetFreezeRotation(true);
    rb.SetDrag(values.drag);
    root.AddComponent<CircleCollider2D>().SetRadius(look.radius);
    enemy.rbe = &rb;
    enemy.excitePlayer = &Source(root);
    enemy.deathPlayer = &Source(root);
    for (const std::string& name : excited) {
        // A name that is not found adds no entry, so the list never receives a null from here.
        if (auto c = Clip(name)) enemy.excitedSounds.push_back(std::move(c));
    }
    if (auto c = Clip("Crunch")) enemy.deathSounds.push_back(std::move(c));
    enemy.enemyType = values.type;
    // Sets both, so the enemy starts at full health.
    enemy.maxHealth = enemy.health = values.maxHealth;
    enemy.turnRate = values.turnRate;
    enemy.excitementRange = values.excitementRange;
    enemy.dangerFactor = values.dangerFactor;
    enemy.innactiveTime = values.innactiveTime;
    enemy.freezeTime = values.freezeTime;
    enemy.coins = values.coins;
    // The same radius goes to the collider and to WearBody, so one value changes both.
    return WearBody(enemy, body, look.colour, look.radius, std::move(controller));
}

const Sprite& Outline(const std::vector<vec2>& points, float width) {
    // The final flag joins the last point to the first; Line passes false to leave the stroke
    // open.
    return SpriteFactory::Stroke(points, width, true);
}

const Sprite& Line(const std::vector<vec2>& points, float width) {
    return SpriteFactory::Stroke(points, width, false);
}

// Steps by half a tip: 6 points give 12 vertices 30 degrees apart, the even ones at `outer` and
// the odd ones at `inner`. The first is at 90 degrees, straight up, and the rest follow
// counterclockwise; `turn` is in degrees. With 0 points the loop does not run and the list is
// empty.
std::vector<vec2> StarPoints(int points, float inner, float outer, float turn) {
    std::vector<vec2> out;
    const float step = 3.14159265f / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        const float a = 1.5707963f + static_cast<float>(i) * step + turn * 0.017453293f;
        const float r = i % 2 == 0 ? outer : inner;
        out.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return out;
}

SpriteRenderer& Decal(Transform& parent, const char* name, const Sprite& sprite, vec4 colour,
                      vec2 at, int order) {
    GameObject& obj = parent.gameObject().scene().CreateObject(name, &parent);
    obj.transform().SetLocalPosition(vec3(at, 0.0f));
    auto& rend = obj.AddComponent<SpriteRenderer>();
    // Keeps the address only, so the sprite must outlive the decal; never pass a temporary.
    rend.sprite = &sprite;
    rend.color = colour;
    rend.additive = true;
    // The default of 11 lies just under the default 12 of the eyes, so decals do not cover them.
    rend.sortingOrder = order;
    return rend;
}

// A loop joins smoothly only if `degrees` is a full turn or matches the sprite's symmetry, such as
// 45 for a shape with eight equal teeth.
std::shared_ptr<AnimationClip> SpinClip(const char* name, const std::string& path, float seconds,
                                        float degrees, bool loop) {
    auto clip = std::make_shared<AnimationClip>(name, seconds, loop);
    clip->Curve(path, AnimatedProperty::RotationZ,
                AnimationCurve::Linear(0.0f, 0.0f, seconds, degrees));
    return clip;
}

std::shared_ptr<AnimationClip> PulseClip(const char* name, const std::string& path, float seconds,
                                         float peakX, float peakY) {
    auto clip = std::make_shared<AnimationClip>(name, seconds, true);
    // The peak falls halfway: with 0.5 s and peakX 1.2 the scale is 1 at 0, 1.2 at 0.25 and 1 at
    // 0.5. The zero tangents ease each turn, so the loop has no kink.
    const float half = seconds * 0.5f;
    clip->Curve(path, AnimatedProperty::ScaleX,
                AnimationCurve({{0.0f, 1.0f, 0, 0}, {half, peakX, 0, 0}, {seconds, 1.0f, 0, 0}}))
        .Curve(path, AnimatedProperty::ScaleY,
               AnimationCurve({{0.0f, 1.0f, 0, 0}, {half, peakY, 0, 0}, {seconds, 1.0f, 0, 0}}));
    return clip;
}

}  // namespace soul
