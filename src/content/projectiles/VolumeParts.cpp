/*
 * Small builders that put ready-set components on an object a template is assembling and return a
 * reference, so the caller can keep adjusting the part. Drawn looks and sparks go on a new child
 * of the given object, while bodies and animators go on the object itself.
 */
#include "content/projectiles/VolumeParts.h"

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteFactory.h"

namespace soul::volumes {

using namespace platform;

// The renderer is given the sprite's address, so the sprite must outlive the child.
SpriteRenderer& Look(GameObject& parent, const char* name, const Sprite& sprite, vec4 colour,
                     int order, bool additive) {
    GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    auto& rend = child.AddComponent<SpriteRenderer>();
    rend.sprite = &sprite;
    rend.color = colour;
    rend.additive = additive;
    rend.sortingOrder = order;
    return rend;
}

Rigidbody2D& KinematicBody(GameObject& root) {
    auto& body = root.AddComponent<Rigidbody2D>();
    body.SetIsKinematic(true);
    body.SetFreezeRotation(true);
    return body;
}

ParticleSystem& Sparks(GameObject& root, const char* name, int count, MinMaxFloat speed,
                       MinMaxFloat size, MinMaxFloat lifetime, vec4 colour) {
    GameObject& child = root.scene().CreateObject(name, &root.transform());
    auto& ps = child.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    ps.duration = 0.1f;
    // With no steady rate, the single burst at time 0 set below supplies the particles.
    ps.rateOverTime = 0.0f;
    ps.shape = ParticleShape::Circle;
    ps.shapeRadius = 0.2f;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.startLifetime = lifetime;
    ps.startColor = colour;
    ps.colorOverLifetime = true;
    ps.colorOverLifetimeStart = vec4(1.0f);
    ps.colorOverLifetimeEnd = vec4(1.0f, 1.0f, 1.0f, 0.0f);
    ps.sizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.1f);
    // In world space the sparks stay where they were thrown even when the root moves on.
    ps.simulationSpace = ParticleSimulationSpace::World;
    ps.sortingOrder = 22;
    ps.bursts = {{0.0f, count}};
    return ps;
}

// No transition leads out of Explode, so once triggered the object cannot return to Fly through
// this graph.
Animator& FlyThenBurst(GameObject& obj, std::shared_ptr<const AnimationClip> fly,
                       std::shared_ptr<const AnimationClip> burst) {
    auto& anim = obj.AddComponent<Animator>();
    AnimatorControllerBuilder b;
    b.Trigger("explode");
    b.State("Fly", std::move(fly));
    b.State("Explode", std::move(burst));
    b.Transition("Fly", "Explode").WhenTrigger("explode");
    anim.SetController(b.Build());
    return anim;
}

Animator& PlayOnce(GameObject& obj, std::shared_ptr<const AnimationClip> clip) {
    auto& anim = obj.AddComponent<Animator>();
    AnimatorControllerBuilder b;
    b.State("Play", std::move(clip));
    anim.SetController(b.Build());
    return anim;
}

const Sprite& BurstRing() {
    return SpriteFactory::Ring(0.46f, 0.08f, 96.0f);
}

}  // namespace soul::volumes
