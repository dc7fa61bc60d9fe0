#pragma once

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Core.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
class Animator;
class Rigidbody2D;
}  // namespace platform

namespace soul::volumes {

/// The building blocks the damage-volume templates share.

/// A drawn child of `parent`, additive unless told.
platform::SpriteRenderer& Look(platform::GameObject& parent, const char* name,
                               const platform::Sprite& sprite, platform::vec4 colour, int order,
                               bool additive = true);
/// A kinematic body: goes exactly where it is sent, at any speed.
platform::Rigidbody2D& KinematicBody(platform::GameObject& root);
/// A one-shot burst of `count` particles on a child of `root`, played each time it comes out.
platform::ParticleSystem& Sparks(platform::GameObject& root, const char* name, int count,
                                 platform::MinMaxFloat speed, platform::MinMaxFloat size,
                                 platform::MinMaxFloat lifetime, platform::vec4 colour);
/// An animator on `obj` that flies in `fly` (looping) until "explode", then plays `burst`.
platform::Animator& FlyThenBurst(platform::GameObject& obj,
                                 std::shared_ptr<const platform::AnimationClip> fly,
                                 std::shared_ptr<const platform::AnimationClip> burst);
/// An animator on `obj` that plays `clip` once each time it comes out.
platform::Animator& PlayOnce(platform::GameObject& obj,
                             std::shared_ptr<const platform::AnimationClip> clip);
/// A ring sprite of the shared burst look, radius 0.5 at scale 1 (tint it).
const platform::Sprite& BurstRing();

}  // namespace soul::volumes
